// The widgets of the panel, the bevel and the picture.
#include <QLabel>
#include <QPainter>

#include "platform/ExtCtrls.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

using qtbridge::DrawBevelRect;

class PanelWidget : public QWidget {
public:
    PanelWidget(QWidget* parent, TPanel* panel) : QWidget(parent), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect().adjusted(0, 0, -1, -1);
        if (panel_->BevelOuter != TBevelCut::bvNone) {
            DrawBevelRect(p, r, panel_->BevelOuter == TBevelCut::bvLowered);
            // The inner bevel moves in by a pixel only when an outer one was drawn; alone, it
            // takes the panel's edge.
            r.adjust(1, 1, -1, -1);
        }
        if (panel_->BevelInner != TBevelCut::bvNone)
            DrawBevelRect(p, r, panel_->BevelInner == TBevelCut::bvLowered);
        // The caption is centred in the whole panel, not in what the bevels leave, and is drawn
        // last so that it lies over them.
        if (!panel_->Caption().empty()) p.drawText(rect(), Qt::AlignCenter, Q(panel_->Caption()));
    }

private:
    TPanel* panel_;
};

class BevelWidget : public QWidget {
public:
    BevelWidget(QWidget* parent, TBevel* bevel) : QWidget(parent), bevel_(bevel) {
        // Mouse input goes to whatever lies under the bevel, as if the bevel were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        bool lowered = bevel_->Style == TBevelStyle::bsLowered;
        // The first colour is for the upper or left line, the second for the one beside it: grey
        // then white looks sunken, white then grey raised.
        QColor first = lowered ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
        QColor second = lowered ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
        QRect r = rect();
        switch (bevel_->Shape) {
        case TBevelShape::bsBox: DrawBevelRect(p, r.adjusted(0, 0, -1, -1), lowered); break;
        case TBevelShape::bsFrame:
            p.setPen(first);
            // Two outlines, a pixel apart diagonally, make the groove or ridge. An outline drawn
            // with a one-pixel pen reaches one pixel past the rectangle's size: at a width of 100
            // both rectangles are 98 wide, the first covering columns 0 to 98 and the second 1 to
            // 99, so the pair just fills the widget.
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(second);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        case TBevelShape::bsLeftLine:
            p.setPen(first);
            p.drawLine(0, 0, 0, r.height() - 1);
            p.setPen(second);
            p.drawLine(1, 0, 1, r.height() - 1);
            break;
        case TBevelShape::bsRightLine:
            p.setPen(first);
            // The pair takes the last two columns: at a width of 50, those are 48 and 49.
            p.drawLine(r.width() - 2, 0, r.width() - 2, r.height() - 1);
            p.setPen(second);
            p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
            break;
        case TBevelShape::bsTopLine:
            p.setPen(first);
            p.drawLine(0, 0, r.width() - 1, 0);
            p.setPen(second);
            p.drawLine(0, 1, r.width() - 1, 1);
            break;
        case TBevelShape::bsBottomLine:
            p.setPen(first);
            p.drawLine(0, r.height() - 2, r.width() - 1, r.height() - 2);
            p.setPen(second);
            p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
            break;
        // A spacer takes up room and draws nothing.
        case TBevelShape::bsSpacer: break;
        }
    }

private:
    TBevel* bevel_;
};

} // namespace

// ---- TPanel, TBevel, TImage -------------------------------------------------------------------------

QWidget* TPanel::MakeWidget(QWidget* parent) {
    auto* w = new PanelWidget(parent, this);
    BindWidget(w, this);
    return w;
}

void TPanel::PushAll() {
    TControl::PushAll();
    // The bevels and the caption are read from the panel only when it paints, so a change to them
    // shows only after a repaint is asked for.
    Widget()->update();
}

void TPanel::PushColor() {
    QWidget* w = Widget();
    // A panel with its parent's colour does not fill its background, so the parent shows through;
    // the palette gets the panel's colour in either case.
    w->setAutoFillBackground(!parentColor_);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, qtbridge::ToQColor(Color()));
    w->setPalette(p);
}

QWidget* TBevel::MakeWidget(QWidget* parent) {
    auto* w = new BevelWidget(parent, this);
    BindWidget(w, this);
    return w;
}

QWidget* TImage::MakeWidget(QWidget* parent) {
    auto* l = new QLabel(parent);
    BindWidget(l, this);
    return l;
}

void TImage::PushAll() {
    auto* l = static_cast<QLabel*>(Widget());
    // The picture and its scaling are set before the common properties, because those end with the
    // visibility.
    l->setPixmap(qtbridge::LoadPicture(Picture));
    l->setScaledContents(Stretch);
    TControl::PushAll();
}
