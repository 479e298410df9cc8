// The page control's widget: its row of tabs, drawn by us, above the pages, which are child widgets.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <vector>

#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

using qtbridge::DrawBevelRect;

class StatusWidget : public QWidget {
public:
    StatusWidget(QWidget* parent, TStatusBar* bar) : QWidget(parent), bar_(bar) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        int x = 0;
        const auto& panels = bar_->Panels();
        for (std::size_t i = 0; i < panels.size(); ++i) {
            // The last panel runs to the right edge, but is not made narrower than its own width.
            // At scale 1, in a bar 400 wide with panels of 100 and 50, the second starts at 100
            // and gets 300.
            int w = i + 1 == panels.size() ? std::max(width() - x, ScaleToScreen(panels[i].Width))
                                           : ScaleToScreen(panels[i].Width);
            QRect r(x, 2, w - 2, height() - 3);
            DrawBevelRect(p, r, true);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       Q(panels[i].Text));
            x += w;
        }
    }

private:
    TStatusBar* bar_;
};

// Inside a tab, in form pixels: the space before the picture, between picture and caption, after it.
constexpr int kTabTop = 2, kTabHeight = 24, kTabPadding = 6, kTabGap = 4, kTabSpacing = 3;

// Draws the tabs and turns clicks and arrow keys into a chosen page. Painting and hit testing both
// measure with tabRects, so a click meets the tab that is seen. The widget keeps no choice of its
// own: it tells the control and reads the active page back when painting.
class PageControlWidget : public QWidget {
public:
    PageControlWidget(QWidget* parent, TPageControl* control) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::StrongFocus);
    }

    // The tabs' rectangles, left to right, in screen pixels.
    std::vector<QRect> tabRects() const {
        std::vector<QRect> rects;
        QFontMetrics m(font());
        int x = ScaleToScreen(kTabSpacing);
        for (int i = 0; i < control_->PageCount(); ++i) {
            TTabSheet* page = control_->Pages(i);
            // At scale 1 a caption 50 wide gives a tab of 12 + 50 = 62 from x = 3, and the next
            // one starts at 3 + 62 + 3 = 68.
            int w =
                ScaleToScreen(2 * kTabPadding) + m.horizontalAdvance(QString::fromStdString(page->Caption()));
            // The image list is read below only when it gave a picture, so a control without a
            // list is not followed through a null pointer.
            if (!qtbridge::ImageListPicture(control_->Images, page->ImageIndex).isNull())
                w += ScaleToScreen(control_->Images->Width + kTabGap);
            rects.emplace_back(x, ScaleToScreen(kTabTop), w, ScaleToScreen(kTabHeight));
            x += w + ScaleToScreen(kTabSpacing);
        }
        return rects;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        std::vector<QRect> rects = tabRects();
        bool flat = control_->Style == TTabStyle::tsFlatButtons;
        // Only real tabs have a raised frame round the page; it begins 2 pixels above the page
        // area. The button styles go without.
        if (control_->Style == TTabStyle::tsTabs) {
            int l, t, w, h;
            control_->PageBounds(l, t, w, h);
            qtbridge::DrawBevelRect(
                p, QRect(0, ScaleToScreen(t) - 2, width() - 1, height() - ScaleToScreen(t) + 1), false);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            TTabSheet* page = control_->Pages(static_cast<int>(i));
            QRect r = rects[i].adjusted(0, 0, -1, -1);
            bool active = page == control_->ActivePage();
            // In the button styles the active tab looks pressed: its bevel is lowered and its
            // contents move by one pixel. Flat buttons have a bevel only when active.
            bool down = active && control_->Style != TTabStyle::tsTabs;
            if (!flat || active) qtbridge::DrawBevelRect(p, r, down);
            QRect inside = r.adjusted(ScaleToScreen(kTabPadding), 0, 0, 0);
            if (down) inside.translate(1, 1);
            QPixmap picture = qtbridge::ImageListPicture(control_->Images, page->ImageIndex);
            if (!picture.isNull()) {
                QSize size(ScaleToScreen(picture.width()), ScaleToScreen(picture.height()));
                p.drawPixmap(QRect(QPoint(inside.left(), inside.center().y() - size.height() / 2 + 1), size),
                             picture);
                inside.setLeft(inside.left() + size.width() + ScaleToScreen(kTabGap));
            }
            p.setPen(
                palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            // Measures where the text really falls, so that the dotted focus frame below fits the
            // caption and not the whole tab.
            QRect text = p.boundingRect(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                        QString::fromStdString(page->Caption()));
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QString::fromStdString(page->Caption()));
            if (active && hasFocus()) {
                p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                p.drawRect(text.adjusted(-1, 0, 0, -1));
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        std::vector<QRect> rects = tabRects();
        // The tabs do not overlap, so at most one is chosen; a click in the space between them
        // chooses none.
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(e->position().toPoint())) control_->NotifyTabChosen(static_cast<int>(i));
    }

    // The arrow keys choose the tab before or after the active one.
    void keyPressEvent(QKeyEvent* e) override {
        int step = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0) {
            // Other keys go to the base class, which leaves them unhandled so that they can pass
            // on to the parent.
            QWidget::keyPressEvent(e);
            return;
        }
        int next = control_->ActivePageIndex() + step;
        // There is no wrapping round: Left on the first page and Right on the last do nothing, but
        // the key is still used up.
        if (next >= 0 && next < control_->PageCount()) control_->NotifyTabChosen(next);
    }

    // The dotted frame depends on the focus, so gaining or losing it needs a repaint.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    TPageControl* control_;
};

} // namespace

QWidget* TPageControl::MakeWidget(QWidget* parent) {
    auto* w = new PageControlWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TPageControl::PushAll() {
    TControl::PushAll();
    // Captions, pictures and the active page are drawn by hand, so no setter of Qt's would repaint
    // them.
    Widget()->update();
}

QWidget* TTabSheet::MakeWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    BindWidget(w, this);
    return w;
}

void TTabSheet::PushCaption() {
    // The caption shows on the page control's tab and not on the page's own widget. A page without
    // a control, or whose control has no widget yet, has nothing to repaint.
    if (TPageControl* pc = PageControl(); pc && pc->Widget()) pc->Widget()->update();
}

// ---- TStatusBar -------------------------------------------------------------------------------------

QWidget* TStatusBar::MakeWidget(QWidget* parent) {
    auto* w = new StatusWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TStatusBar::SetPanelText(int i, const String& text) {
    // An index out of range raises std::out_of_range; a negative one becomes a huge number in the
    // cast and is caught the same way.
    panels_.at(static_cast<std::size_t>(i)).Text = text;
    // Before the widget exists the text is just kept, and the first painting reads it from the
    // panels.
    if (Widget()) Widget()->update();
}
