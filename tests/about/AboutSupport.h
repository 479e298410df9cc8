// Helpers for the about box and link label scenarios: the box opened from the menu, the pointer moved
// over a control, cursor checks.
#pragma once

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include "about/InfoUnit.h"
#include "game/windows/MainUnit.h"
#include "platform/qt/QtForms.h"
#include "tests/support/Scenario.h"

namespace about_test {

// "&About..." from the main menu: the box opens modally, so later steps go on the timeline.
inline void OpenAbout() { input::Choose(MainForm->About1); }

// Runs the steps 100 ms apart inside the about box, opened at `from`, then OK; runs until then.
inline void WithAboutOpen(Scenario& s, std::int64_t from, const std::vector<std::function<void()>>& steps) {
    s.At(from, [] { OpenAbout(); });
    std::int64_t t = from;
    for (const auto& step : steps) s.At(t += 100, step);
    s.At(t += 100, [] { input::Click(InfoForm->BitBtn3); });
    s.RunUntil(t + 100);
}

// The mouse pointer moved onto the middle of a control, or to a corner of its window off every control,
// as the window system reports it to the control's window.
inline void MovePointer(QWidget* w, QPoint p) {
    QWidget* window = w->window();
    QTest::mouseMove(window->windowHandle(), w->mapTo(window, p));
}
inline void PointAt(TControl* c) { MovePointer(c->Widget(), c->Widget()->rect().center()); }
inline void PointAway(TForm* f) { MovePointer(f->ClientWidget(), QPoint(1, 1)); }

// The control whose widget (or a widget inside it) has the keyboard focus.
inline String FocusedControl() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (TControl* c = ControlOfWidget(w)) return c->Name;
    return "(none)";
}

// The pointing hand: 32 x 32, black and white, the fingertip on the top row at x 5 the hotspot.
inline bool ShowsHand(const QWidget* w) {
    QCursor c = w->cursor();
    if (c.shape() != Qt::BitmapCursor || c.hotSpot() != QPoint(5, 0)) return false;
    QImage bits = c.bitmap().toImage(), mask = c.mask().toImage();
    return bits.size() == QSize(32, 32) && mask.pixelIndex(5, 0) == 1 && bits.pixelIndex(5, 0) == 1 &&
           mask.pixelIndex(0, 0) == 0;
}

} // namespace about_test
