// The whole game in-process on Qt's offscreen platform, with virtual time: a timeline of input
// events, run through the game's own message loop (nested modal loops included), then assertions.
#pragma once

#include <Qt>
#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Launcher.h"
#include "platform/MPlayer.h"
#include "platform/Shell.h"

class QWidget;

// What the media devices of a run were asked, one line per call ("Open <file>", "Rewind", "Play",
// "Stop", "Close"); the next Open fails with failNextOpen's text when it is set.
struct MediaLog {
    std::vector<String> calls;
    String failNextOpen;
};

class Scenario {
public:
    // A fresh application whose clock starts at the given UTC time of day, with recording help viewer,
    // process launcher, address opener and media device; the game's windows are created as at start.
    explicit Scenario(std::uint32_t timeOfDayMs = 12 * 3600 * 1000 + 12);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Runs the action when the virtual clock reaches ms, in whatever loop is running then.
    void At(std::int64_t ms, std::function<void()> action);
    // Runs the message loop until the virtual clock reaches ms (every loop, nested ones too, stops then).
    void RunUntil(std::int64_t ms);
    std::int64_t Now() const;

    RecordingHelpViewer& Help() { return *help_; }
    RecordingProcessLauncher& Launcher() { return *launcher_; }
    RecordingAddressOpener& Opener() { return *opener_; }
    MediaLog& Media() { return media_; }
    // Message boxes opened since the scenario began.
    std::vector<MessageBoxRecord> Messages() const;
    // The registry's store file of this run: "quorvane/HKEY_CURRENT_USER.reg" in a fresh folder of its
    // own, removed with the scenario. There is no file at first; the main window's showing reads it.
    const String& StoreFile() const { return storeFile_; }
    const String& StoreHome() const { return storeHome_; }

private:
    RecordingHelpViewer* help_ = nullptr;
    RecordingProcessLauncher* launcher_ = nullptr;
    RecordingAddressOpener* opener_ = nullptr;
    MediaLog media_;
    std::size_t messagesBefore_ = 0;
    String storeHome_, storeFile_;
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
// Chooses a menu entry with the mouse.
void Choose(TMenuItem* item);
// The window's close box.
void CloseBox(TForm* form);
// OK in the newest message box.
void PressOk();
} // namespace input

// The widget behind a control, for geometry checks.
QWidget* WidgetOf(TControl* c);
