// The push button's widget.
#include <QIcon>
#include <QPushButton>

#include "platform/Buttons.h"
#include "platform/qt/QtWidgets.h"

namespace {

QString Q(const String& s) { return QString::fromStdString(s); }

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(QWidget* parent, TBitBtn* b) : QPushButton(parent) {
        // Keeps Qt from making a focused button the default by itself; the input filter decides
        // what Return presses.
        setAutoDefault(false);
        // Comes for the mouse, the keyboard and a click() from the input filter alike.
        connect(this, &QPushButton::clicked, [b] { b->NotifyClick(); });
    }
};

} // namespace

// ---- TBitBtn ----------------------------------------------------------------------------------------

QWidget* TBitBtn::MakeWidget(QWidget* parent) {
    auto* b = new ButtonWidget(parent, this);
    BindWidget(b, this);
    return b;
}

void TBitBtn::PushAll() {
    auto* b = static_cast<QPushButton*>(Widget());
    if (!Glyph.empty()) {
        QPixmap all = qtbridge::LoadPicture(Glyph);
        // The glyphs lie side by side: a strip 40 wide with two glyphs gives w = 20, the left half
        // for the normal button and the right for the disabled one. With a single glyph, Qt makes
        // the disabled look itself.
        int w = NumGlyphs > 1 ? all.width() / NumGlyphs : all.width();
        QIcon icon;
        icon.addPixmap(all.copy(0, 0, w, all.height()), QIcon::Normal);
        if (NumGlyphs > 1) icon.addPixmap(all.copy(w, 0, w, all.height()), QIcon::Disabled);
        b->setIcon(icon);
        b->setIconSize(QSize(ScaleToScreen(w), ScaleToScreen(all.height())));
    }
    TControl::PushAll();
}

void TBitBtn::PushCaption() { static_cast<QPushButton*>(Widget())->setText(Q(Caption())); }
