// The help viewer: what the application's help requests (contents, a context, F1) reach.
#pragma once

#include <functional>
#include <memory>

#include "platform/SysUtils.h"

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // helpFile is the Windows path the program set; command is HELP_CONTENTS or HELP_CONTEXT, data
    // the context for the latter. True when the viewer took the request.
    virtual bool Request(const String& helpFile, unsigned command, unsigned long data) = 0;
};

// Finds the help file under the drive rule of Windows.h and hands it to the desktop, which shows it
// from its start whatever the context. When it cannot, it says so itself through report (a message
// box unless told otherwise), naming the file as the program gave it.
class DesktopHelpViewer : public HelpViewer {
public:
    using Report = std::function<void(const String& text)>;
    using Open = std::function<bool(const String& hostPath)>;
    // Reports through the default report.
    DesktopHelpViewer();
    DesktopHelpViewer(Report report, Open open);
    bool Request(const String& helpFile, unsigned command, unsigned long data) override;

private:
    Report report_;
    Open open_;
};

// What the desktop viewer made without a report of its own says through: the message boxes install a
// message box at start-up; until then it says nothing. Returns the report it replaces.
DesktopHelpViewer::Report SetDefaultHelpReport(DesktopHelpViewer::Report report);

// The viewer in use; the desktop one unless a test set another. Setting one returns the one it
// replaces; setting nullptr restores the desktop one.
HelpViewer& CurrentHelpViewer();
std::unique_ptr<HelpViewer> SetHelpViewer(std::unique_ptr<HelpViewer> viewer);
