// The about box: what its form file gives, "&About..." opening it on the About page in the middle of
// the screen, OK, and the keys and clicks that must do nothing.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/Windows.h"
#include "tests/about/AboutSupport.h"

using namespace about_test;

namespace {

QPoint WindowCentreFromScreenCentre() {
    QWidget* w = InfoForm->Window();
    return w->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
}

} // namespace

TEST(AboutBox, FormFileGivesTheBox) {
    Scenario s;
    TInfoForm* f = InfoForm;
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->Caption(), "Info...");
    EXPECT_EQ(f->BorderStyle, TFormBorderStyle::bsSingle);
    EXPECT_EQ(f->BorderIcons, 0u);
    Qt::WindowFlags flags = f->Window()->windowFlags();
    EXPECT_FALSE(flags &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(f->ClientWidth(), 373);
    EXPECT_EQ(f->ClientHeight(), 204);
    EXPECT_EQ(f->Position, TPosition::poScreenCenter);
    EXPECT_EQ(f->HelpContext, 1);
    EXPECT_EQ(f->ActiveControl(), f->Panel1);
    EXPECT_EQ(f->DefaultButton(), nullptr);

    EXPECT_EQ(f->PageControl1->Style, TTabStyle::tsFlatButtons);
    EXPECT_EQ(f->PageControl1->Images, f->ImageList1);
    ASSERT_EQ(f->PageControl1->PageCount(), 1);
    EXPECT_EQ(f->PageControl1->Pages(0), f->AboutTabSheet);
    EXPECT_EQ(f->AboutTabSheet->Caption(), "About");
    EXPECT_EQ(f->AboutTabSheet->ImageIndex, 0);
    EXPECT_EQ(f->ImageList1->Width, 16);
    EXPECT_EQ(f->ImageList1->Height, 16);
    EXPECT_EQ(QImage(QString::fromStdString(f->ImageList1->Bitmap)).size(), QSize(16, 16));
    // The page fills the page control below its tabs; the panel fills the page.
    EXPECT_EQ(f->AboutTabSheet->Width(), f->Panel1->Width());
    EXPECT_EQ(f->AboutTabSheet->Height(), f->Panel1->Height());

    EXPECT_EQ(f->Panel1->Color(), clWhite);
    EXPECT_EQ(f->Panel1->BevelOuter, TBevelCut::bvLowered);
    EXPECT_EQ(f->Panel1->Caption(), "");
    EXPECT_EQ(f->Label4->Caption(), "Version 1.0");
    const String notice = f->Label7->Caption();
    const String visit = "Please visit website for info and update:";
    ASSERT_GT(notice.size(), visit.size());
    EXPECT_EQ(notice.substr(notice.size() - visit.size()), visit);
    EXPECT_EQ(QImage(QString::fromStdString(f->Image1->Picture)).size(), QSize(285, 85));
    EXPECT_TRUE(f->Image1->Stretch);

    // The product website: a full address under a domain kept for examples.
    const String site = f->URLLabel1->Caption();
    EXPECT_EQ(site.rfind("http://", 0), 0u) << site;
    const String host = site.substr(7, site.find('/', 7) - 7);
    EXPECT_TRUE(host == "example.org" || host.ends_with(".example.org")) << site;
    EXPECT_EQ(f->URLLabel1->URLType, TURLType::utHTTP);
    EXPECT_EQ(f->URLLabel1->Cursor(), 512);
    EXPECT_EQ(f->URLLabel1->Font().Color, clWindowText);
}

// Each opening: the About page, the middle of the screen, the panel focused; OK ends it with mrOk and
// the same box comes back next time.
TEST(AboutBox, OpensOnTheAboutPageCentredAndOkClosesIt) {
    Scenario s;
    struct Opening {
        bool visible = false;
        bool modal = false;
        int page = -2;
        bool pageShown = false;
        QPoint offCentre;
        String focus;
        bool mainEnabled = true;
    };
    std::vector<Opening> openings;
    std::vector<TModalResult> results;
    auto look = [&] {
        openings.push_back({InfoForm->Visible(), InfoForm->Modal(), InfoForm->PageControl1->ActivePageIndex(),
                            InfoForm->AboutTabSheet->Visible(), WindowCentreFromScreenCentre(),
                            FocusedControl(), MainForm->WindowEnabled()});
        // Leave the box turned away from its page and focused elsewhere.
        InfoForm->PageControl1->SetActivePageIndex(-1);
        InfoForm->BitBtn3->Widget()->setFocus();
    };
    TInfoForm* box = InfoForm;
    WithAboutOpen(s, 100, {look});
    results.push_back(InfoForm->ModalResult());
    EXPECT_FALSE(InfoForm->Visible());
    WithAboutOpen(s, 1000, {look});
    results.push_back(InfoForm->ModalResult());

    EXPECT_EQ(InfoForm, box);
    EXPECT_FALSE(InfoForm->Visible());
    EXPECT_TRUE(MainForm->WindowEnabled());
    EXPECT_EQ(results, (std::vector<TModalResult>{mrOk, mrOk}));
    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& o : openings) {
        EXPECT_TRUE(o.visible);
        EXPECT_TRUE(o.modal);
        EXPECT_EQ(o.page, 0);
        EXPECT_TRUE(o.pageShown);
        EXPECT_LE(std::abs(o.offCentre.x()), 2) << o.offCentre.x();
        EXPECT_LE(std::abs(o.offCentre.y()), 2) << o.offCentre.y();
        EXPECT_EQ(o.focus, "Panel1");
        EXPECT_FALSE(o.mainEnabled);
    }
}

// Esc and Enter leave the box open, as do clicks on the logo and the notice, which show hints; F1 asks
// for help context 1; only the address opens something.
TEST(AboutBox, KeysAndClicksThatDoNothing) {
    Scenario s;
    std::vector<bool> open;
    std::vector<std::size_t> opened;
    auto still = [&] {
        open.push_back(InfoForm->Visible() && InfoForm->ModalResult() == mrNone);
        opened.push_back(s.Opener().opened.size());
    };
    WithAboutOpen(s, 100,
                  {[&] { input::Key(InfoForm, Qt::Key_Escape); }, still,
                   [&] { input::Key(InfoForm, Qt::Key_Return); }, still,
                   [&] { input::Click(InfoForm->Image1); }, still, [&] { input::Click(InfoForm->Label7); },
                   still, [&] { input::Key(InfoForm, Qt::Key_F1); }, still,
                   [&] { input::Click(InfoForm->URLLabel1); }, still});
    EXPECT_EQ(open, std::vector<bool>(6, true));
    EXPECT_EQ(opened, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(s.Opener().opened, std::vector<String>{InfoForm->URLLabel1->Caption()});
    EXPECT_TRUE(s.Messages().empty());
    ASSERT_EQ(s.Help().calls.size(), 1u);
    EXPECT_EQ(s.Help().calls[0].command, HELP_CONTEXT);
    EXPECT_EQ(s.Help().calls[0].data, 1u);

    EXPECT_EQ(InfoForm->Image1->Widget()->toolTip().toStdString(), " Click here to visit Quorvane Website ");
    EXPECT_EQ(InfoForm->Label7->Widget()->toolTip().toStdString(), "Click here to visit Quorvane Website");
    EXPECT_TRUE(InfoForm->URLLabel1->Widget()->toolTip().isEmpty());
    EXPECT_EQ(InfoForm->Image1->Widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(InfoForm->Label7->Widget()->cursor().shape(), Qt::ArrowCursor);
}
