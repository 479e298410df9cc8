// Message boxes. Each runs a nested message loop, in which timers and the other windows keep being
// served, and disables only the windows that were shown and enabled when it opened.
#pragma once

#include <functional>

#include "platform/SysUtils.h"

// One OK button, the application title as caption, no icon.
void ShowMessage(const String& text);

// What a message box shows.
struct MessageBoxRecord {
    enum class Icon { None, Error };
    Icon icon = Icon::None;
    String caption;
    String text;
};
// Told of each message box as it opens (tests keep a log of them). Returns the observer it replaces.
using MessageBoxObserver = std::function<void(const MessageBoxRecord&)>;
MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

// For automation: how many boxes are open, and pressing OK on the newest one.
int OpenMessageBoxCount();
void PressMessageBoxOk();
