// Message boxes. Each runs a nested message loop, in which timers and the other windows keep being
// served, and disables only the windows that were shown and enabled when it opened.
#pragma once

#include <vector>

#include "SysUtils.h"

// One OK button, the application title as caption, no icon.
void ShowMessage(const String& text);

// Every message box the program opened in this run, oldest first (also those still open).
struct MessageBoxRecord {
    enum class Icon { None, Error };
    Icon icon = Icon::None;
    String caption;
    String text;
};
const std::vector<MessageBoxRecord>& MessageBoxLog();

// For automation: how many boxes are open, and pressing OK on the newest one.
int OpenMessageBoxCount();
void PressMessageBoxOk();
