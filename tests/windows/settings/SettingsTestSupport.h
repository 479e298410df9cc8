// Helpers for the settings window's scenarios: opening it, real input on its controls, the settings as
// Play reads them.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <tuple>

#include "game/windows/MainUnit.h"
#include "settings/SetupUnit.h"
#include "tests/support/Scenario.h"

namespace settings_test {

// "&New settings..." from the main menu: the window opens modally, so later steps go on the timeline.
inline void OpenSettings() { input::Choose(MainForm->Settings1); }

// Runs the steps 100 ms apart inside the settings window, opened at `from`; closes it with the close box
// after the last one and runs the scenario until then.
inline void WithSettingsOpen(Scenario& s, std::int64_t from,
                             const std::vector<std::function<void()>>& steps) {
    s.At(from, [] { OpenSettings(); });
    std::int64_t t = from;
    for (const auto& step : steps) s.At(t += 100, step);
    s.At(t += 100, [] { input::CloseBox(SettingsForm); });
    s.RunUntil(t + 100);
}

inline void ClickAt(QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }
inline void ClickWidget(QWidget* w) { ClickAt(w, w->rect().center()); }

inline QRect Thumb(TTrackBar* bar) {
    int x, y, w, h;
    bar->ThumbRect(x, y, w, h);
    return QRect(x, y, w, h);
}

// A key pressed and released on the control's widget.
inline void KeyOn(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
inline void KeyOn(TControl* c, Qt::Key key) { KeyOn(c->Widget(), key); }

// Typing into a box after selecting all of its text.
inline void TypeOver(TEdit* e, const String& text) {
    auto* line = static_cast<QLineEdit*>(e->Widget());
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QString::fromStdString(text));
}

// The settings as Play reads them: range, propositions, use all, tip, rounded, delay.
using SettingsTuple = std::tuple<int, int, bool, bool, bool, String>;
inline SettingsTuple PlaySettings() {
    GameSettings g = MainForm->Game().Settings().Read();
    return {g.Range, g.NPropositions, g.UseAllPropos, g.ShowHowMany, g.Rounded, g.Delay};
}

inline void PressPlay() { input::Key(MainForm, Qt::Key_Return); }

} // namespace settings_test
