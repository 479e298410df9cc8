// The link label: the address a click opens, the colours under the pointer, the hand cursor in the
// screen's cursor table, and the properties its form files may set.
#include <gtest/gtest.h>

#include "tests/about/AboutSupport.h"

using namespace about_test;

namespace {

// A label of its own on the about box's panel, made and destroyed with the test.
struct OwnLabel {
    TURLLabel* label = new TURLLabel(nullptr);
    OwnLabel() { label->SetParent(InfoForm->Panel1); }
    // The label has a null owner, so the helper deletes it itself. Tests declare the helper after
    // the Scenario, which makes the label go first.
    ~OwnLabel() { delete label; }
};

// The program's hand cursor resource replaced for the test's length.
struct CursorResource {
    String saved;
    // What SetModuleResource returns is kept and passed back on destruction, so the replacement
    // ends with the enclosing scope, however that scope is left.
    explicit CursorResource(const String& path) : saved(SetModuleResource("URLCURSOR_1", path)) {}
    ~CursorResource() { SetModuleResource("URLCURSOR_1", saved); }
};

// A window whose form file the test gives.
class TTestForm : public TForm {
public:
    TTestForm(const String& text) : TForm(Application), text_(text) {
        // Registered so that "OnClick = Clicked" names a handler the form knows; a refusal then
        // comes from the property and not from a missing handler.
        Handler("Clicked", [](TObject*) {});
    }
    String ClassName() const override { return "TTestForm"; }

protected:
    String FormText() const override { return text_; }

private:
    String text_;
};

// The property goes in as a raw line of the Link object, so a string value must bring its own
// quotes.
String FormWithLabel(const String& property) {
    return "object TestForm: TTestForm\n  object Link: TURLLabel\n    " + property + "\n  end\nend\n";
}

} // namespace

TEST(LinkLabel, ClickOpensTheCaptionOrThePrefixedCaption) {
    Scenario s;
    struct Case {
        TURLType type;
        const char* caption;
        const char* opened;
    };
    const Case cases[] = {
        {TURLType::utHTTP, "www.example.org", "http://www.example.org"},
        {TURLType::utHTTP, "HTTP://WWW.Example.org/", "HTTP://WWW.Example.org/"},
        {TURLType::utHTTP, "Hi: Http://example.org", "Hi: Http://example.org"},
        {TURLType::utHTTP, "see http://example.org/a", "see http://example.org/a"},
        {TURLType::utFTP, "http://example.org/file", "ftp://http://example.org/file"},
        {TURLType::utFTP, "FTP://example.org/file", "FTP://example.org/file"},
        {TURLType::utMailTo, "someone@example.org", "mailto:someone@example.org"},
        {TURLType::utMailTo, "MailTo:someone@example.org", "MailTo:someone@example.org"},
        {TURLType::utMailTo, "http://example.org", "mailto:http://example.org"},
        {TURLType::utHTTP, "", "http://"},
        {TURLType::utFTP, "", "ftp://"},
        {TURLType::utMailTo, "", "mailto:"},
    };
    OwnLabel own;
    for (const Case& c : cases) {
        own.label->URLType = c.type;
        own.label->SetCaption(c.caption);
        // Cleared for each case, so the comparison with a one-element list also proves that one
        // click opens exactly one address.
        s.Opener().opened.clear();
        own.label->Click();
        EXPECT_EQ(s.Opener().opened, std::vector<String>{c.opened}) << c.caption;
        // The prefix goes only into the opened address; the caption on screen must stay as it was
        // set.
        EXPECT_EQ(own.label->Caption(), c.caption);
    }
}

TEST(LinkLabel, StartsWithTheDefaultAddressUnderlinedInTheDefaultFont) {
    Scenario s;
    OwnLabel own;
    TURLLabel* l = own.label;
    EXPECT_EQ(l->Caption(), DefaultLinkAddress);
    EXPECT_TRUE(l->AutoSize);
    EXPECT_EQ(l->URLType, TURLType::utHTTP);
    EXPECT_EQ(l->Cursor(), crLinkHand);
    EXPECT_FALSE(l->ShowHint());
    // On the white-lettered panel it keeps a font of its own.
    EXPECT_FALSE(l->ParentFont());
    EXPECT_EQ(l->Font(), (TFont{"MS Sans Serif", -11, clWindowText, {TFontStyle::fsUnderline}}));
    EXPECT_EQ(InfoForm->Panel1->Font().Color, clWhite);
    // The font has to reach the Qt widget too, where clWindowText is painted black.
    EXPECT_TRUE(l->Widget()->font().underline());
    EXPECT_EQ(l->Widget()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The pointer over the about box's label and off it again, enabled and disabled; a click between.
TEST(LinkLabel, BlueUnderThePointerBlackAfterItLeft) {
    Scenario s;
    TURLLabel* l = nullptr;
    std::vector<TColor> colours;
    std::vector<QColor> shown;
    // Takes the label's own colour and the one its widget paints with. The Active group is named
    // because a widget's palette otherwise answers for its present state, which would give the
    // disabled colour while the label is disabled.
    auto record = [&] {
        colours.push_back(l->Font().Color);
        shown.push_back(l->Widget()->palette().color(QPalette::Active, QPalette::WindowText));
    };
    WithAboutOpen(s, 100,
                  {[&] {
                       l = InfoForm->URLLabel1;
                       // The pointer is parked off the label first, so that the next step is a
                       // real entry.
                       PointAway(InfoForm);
                       record();
                   },
                   [&] {
                       PointAt(l);
                       record();
                   },
                   [&] {
                       input::Click(l);
                       record();
                   },
                   [&] {
                       PointAway(InfoForm);
                       record();
                       // Disabled only after the recording, so the next two steps show that a
                       // disabled label still changes colour. The last step enables it again,
                       // leaving the box as it was.
                       l->SetEnabled(false);
                   },
                   [&] {
                       PointAt(l);
                       record();
                   },
                   [&] {
                       PointAway(InfoForm);
                       record();
                       l->SetEnabled(true);
                   }});
    // The first and fourth entries differ although both look black: leaving the label sets clBlack
    // and does not bring back the clWindowText it started with.
    EXPECT_EQ(colours, (std::vector<TColor>{clWindowText, clBlue, clBlue, clBlack, clBlue, clBlack}));
    const QColor blue(0, 0, 255), black(0, 0, 0);
    EXPECT_EQ(shown, (std::vector<QColor>{black, blue, blue, black, blue, black}));
    // The single opening belongs to the click in the third step; moving the pointer on and off
    // opens nothing.
    EXPECT_EQ(s.Opener().opened.size(), 1u);
}

TEST(LinkLabel, EachNewLabelLoadsTheHandAfreshUnderCursor512) {
    Scenario s;
    HCURSOR first = Screen->Cursors(crLinkHand);
    // A failed load would leave the arrow's handle in this entry, so the difference shows that the
    // hand was really loaded.
    EXPECT_NE(first, Screen->Cursors(crArrow));
    EXPECT_TRUE(ShowsHand(InfoForm->URLLabel1->Widget()));
    HCURSOR second = nullptr;
    {
        OwnLabel own;
        // Constructing a label is enough to put a new handle into the shared table entry. Labels
        // made earlier must go on showing the hand after the swap.
        second = Screen->Cursors(crLinkHand);
        EXPECT_NE(second, first);
        EXPECT_TRUE(ShowsHand(own.label->Widget()));
        EXPECT_TRUE(ShowsHand(InfoForm->URLLabel1->Widget()));
    }
    // The entry outlives the label.
    EXPECT_EQ(Screen->Cursors(crLinkHand), second);
    EXPECT_TRUE(ShowsHand(InfoForm->URLLabel1->Widget()));
}

TEST(LinkLabel, AHandThatCannotBeLoadedLeavesTheArrow) {
    Scenario s;
    // Besides an empty path and a path to a missing picture, a form file is tried: a resource that
    // exists but holds no image must end in the same fallback.
    for (const char* resource : {"", ":/images/missing.xpm", ":/forms/TInfoForm.form"}) {
        {
            // The order matters: the resource must be replaced before the label is constructed,
            // because construction loads the hand. On leaving the block the label goes first and
            // then the resource is put back.
            CursorResource broken(resource);
            OwnLabel own;
            EXPECT_EQ(Screen->Cursors(crLinkHand), Screen->Cursors(crArrow)) << resource;
            EXPECT_EQ(own.label->Cursor(), crLinkHand);
            EXPECT_EQ(own.label->Widget()->cursor().shape(), Qt::ArrowCursor) << resource;
            // The box's label was made while the resource was good, yet it loses its hand too,
            // since both labels use the same table entry.
            EXPECT_EQ(InfoForm->URLLabel1->Widget()->cursor().shape(), Qt::ArrowCursor) << resource;
        }
        // With the resource back in place, constructing one more label loads the hand again, and
        // the older label recovers with it.
        OwnLabel again;
        EXPECT_TRUE(ShowsHand(again.label->Widget())) << resource;
        EXPECT_TRUE(ShowsHand(InfoForm->URLLabel1->Widget())) << resource;
    }
}

TEST(LinkLabel, FormFilesSetOnlyWhatItPublishes) {
    Scenario s;
    const char* refused[] = {"Font.Color = clRed", "Font.Name = 'Arial'",   "Font.Style = [fsBold]",
                             "ParentFont = True",  "Color = clRed",         "ParentColor = False",
                             "OnClick = Clicked",  "OnMouseDown = Clicked", "Alignment = taCenter"};
    for (const char* property : refused) {
        auto* f = new TTestForm(FormWithLabel(property));
        // The name is the text before the first space, so "Font.Color = clRed" gives "Font.Color",
        // which the error message must contain.
        String name = String(property).substr(0, String(property).find(' '));
        try {
            f->Create();
            // Reached only if Create returns. It records the failure without leaving the loop, so
            // the form is still deleted and the remaining properties are tried.
            ADD_FAILURE() << "accepted: " << property;
        } catch (const EFormError& e) {
            EXPECT_NE(e.Message().find(name), String::npos) << e.Message();
            EXPECT_NE(e.Message().find("does not publish"), String::npos) << e.Message();
        }
        delete f;
    }

    // Create throws on a property that is not published, so its return shows that every line here
    // was accepted; the checks after it read back only some of the values.
    auto* f = new TTestForm(R"(object TestForm: TTestForm
  object Link: TURLLabel
    Tag = 7
    Left = 10
    Top = 20
    Width = 100
    Height = 13
    Cursor = 512
    HelpType = htKeyword
    HelpKeyword = 'link'
    HelpContext = 5
    AutoSize = False
    Caption = 'someone@example.org'
    Enabled = False
    Hint = 'mail us'
    ParentShowHint = False
    ShowHint = True
    Transparent = True
    URLType = utMailTo
    Visible = False
  end
end
)");
    f->Create();
    auto* l = f->Find<TURLLabel>("Link");
    EXPECT_EQ(l->URLType, TURLType::utMailTo);
    EXPECT_EQ(l->Caption(), "someone@example.org");
    EXPECT_EQ(l->HelpKeyword, "link");
    EXPECT_FALSE(l->Enabled());
    EXPECT_TRUE(l->Transparent);
    // The file says nothing about the font, so the underline from the constructor must survive the
    // loading.
    EXPECT_EQ(l->Font().Style, std::set<TFontStyle>{TFontStyle::fsUnderline});
    delete f;

    // Here the property is published but the value is not one of its names, which must fail as
    // well.
    auto* bad = new TTestForm(FormWithLabel("URLType = utGopher"));
    EXPECT_THROW(bad->Create(), EFormError);
    delete bad;
}
