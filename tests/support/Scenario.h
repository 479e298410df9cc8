// The whole game in-process on Qt's offscreen platform, with virtual time: a timeline of input
// events, run through the game's own message loop (nested modal loops included), then assertions.
#pragma once

#include <Qt>
#include <cstdint>
#include <functional>

#include "game/GameSettings.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "tests/support/Edge.h"
#include "tests/support/TestEnvironment.h"

class QWidget;
class TMainForm;

// What the media devices of a run were asked ("Open <file>", "Rewind", "Play", "Stop", "Close"); the
// next Open fails with failNextOpen's text when it is set.
using MediaLog = RecordingMedia;

// Tag for a scenario that begins at the program's start instead of at the main window's showing.
struct AtProcessStartTag {};
inline constexpr AtProcessStartTag AtProcessStart{};

// The store file's bytes as the game finds them at its start.
struct WithStore {
    std::string bytes;
};

class Scenario : public TestEnvironment {
public:
    // A fresh application with recording help viewer, process launcher, address opener, media devices
    // and message boxes, started as the game starts: its windows are created, and the start-up runs on
    // until the splash window has revealed the main window. The timeline (At, RunUntil, Now) counts from
    // that moment, at which the clock shows the given UTC time of day. A message box that the start-up
    // opens is ended unanswered; script such a start-up with AtProcessStart.
    explicit Scenario(std::uint32_t timeOfDayMs = 12 * 3600 * 1000 + 12);
    // The same, but nothing runs after the windows' creation: the timeline counts from the program's
    // start, where the clock shows the given time of day.
    explicit Scenario(AtProcessStartTag, std::uint32_t timeOfDayMs = 12 * 3600 * 1000 + 12);
    // A start on this store file: the windows are created and nothing runs yet; the timeline counts from
    // the moment the main window comes up in an undisturbed start (the time of day given there), so the
    // start-up load, and a message box it opens, run within the first RunUntil.
    explicit Scenario(WithStore store, std::uint32_t timeOfDayMs = 12 * 3600 * 1000 + 12);
    ~Scenario() override;

    RecordingHelpViewer& Help() { return *help_; }
    RecordingProcessLauncher& Launcher() { return *launcher_; }
    RecordingAddressOpener& Opener() { return *opener_; }
    MediaLog& Media() { return *media_; }
    // Message boxes opened since the scenario began.
    std::vector<MessageBoxRecord> Messages() const { return messages_->boxes; }
    // The registry's store file of this run, in a fresh folder of its own, removed with the scenario.
    // There is no file at first; the main window's showing reads it.
    const String& StoreFile() const { return store_.File(); }
    const String& StoreHome() const { return store_.Home(); }

private:
    ScopedStoreFile store_;
    ScopedHelpViewer help_;
    ScopedLauncher launcher_;
    ScopedOpener opener_;
    ScopedMedia media_;
    ScopedMessageBoxes messages_;
};

// Settings whose first candidate passes at once at most times of day: six shown, all used, "100 - 5000".
inline GameSettings QuickSettings(const String& delay = "30") {
    GameSettings s;
    s.Range = 5;
    s.NPropositions = 2;
    s.UseAllPropos = true;
    s.Delay = delay;
    return s;
}

// Play reads these settings in place of the settings window's controls while this lives: the settings
// given, or a port of the test's own. Made after the scenario's windows; the port before comes back at
// the end, unless the main window has gone first.
class ScopedSettings {
public:
    explicit ScopedSettings(GameSettings settings);
    explicit ScopedSettings(SettingsPort& port);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    InitialSettingsPort port;

private:
    TMainForm* form_;
    SettingsPort* previous_;
};

// Input as a user gives it, through Qt's events.
namespace input {
void Click(TControl* c, Qt::MouseButton button = Qt::LeftButton);
void Press(TControl* c, Qt::MouseButton button = Qt::LeftButton);
// Releases the button at a point of the form's client area (form-file pixels are not used here:
// screen pixels of the client widget).
void ReleaseAt(TForm* form, int x, int y, Qt::MouseButton button = Qt::LeftButton);
void Key(TForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Type(TForm* form, const String& text);
// Chooses a menu entry: triggers its action, as choosing it in its open menu does. No menu opens and no
// mouse event is sent, so what would stop the mouse (a disabled window, for one) does not stop this.
void Choose(TMenuItem* item);
// The window's close box.
void CloseBox(TForm* form);
// OK in the newest message box.
void PressOk();
} // namespace input

// The widget behind a control, for geometry checks.
QWidget* WidgetOf(TControl* c);
