/*
 * Serves help requests by turning the program's Windows path into a host path, checking that file
 * and handing it to the desktop. Each failure after the path is known to be non-empty is reported
 * and returns false. One shared slot holds the viewer in use, and one shared report serves viewers
 * made without their own.
 */
#include "platform/Help.h"

#include "platform/EdgeSlot.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Shell.h"
#include "platform/Windows.h"

namespace {

EdgeSlot<HelpViewer, DesktopHelpViewer>& Slot() {
    static EdgeSlot<HelpViewer, DesktopHelpViewer> slot;
    return slot;
}

String Quoted(const String& file) { return "\"" + file + "\""; }

DesktopHelpViewer::Report& DefaultReport() {
    static DesktopHelpViewer::Report report;
    return report;
}

} // namespace

DesktopHelpViewer::Report SetDefaultHelpReport(DesktopHelpViewer::Report report) {
    // After the swap the parameter holds the previous report, which is returned.
    std::swap(DefaultReport(), report);
    return report;
}

DesktopHelpViewer::DesktopHelpViewer()
    : DesktopHelpViewer(
          [](const String& text) {
              // Looked up at each call, so a report installed after the viewer was made is still
              // used; calling an empty std::function would throw.
              if (DefaultReport()) DefaultReport()(text);
          },
          OpenFileOnDesktop) {}

DesktopHelpViewer::DesktopHelpViewer(Report report, Open open)
    : report_(std::move(report)), open_(std::move(open)) {}

bool DesktopHelpViewer::Request(const String& helpFile, unsigned command, unsigned long) {
    if (command != HELP_CONTENTS && command != HELP_CONTEXT) return false;
    if (helpFile.empty()) return false;
    const String host = HostPathOfWindowsPath(helpFile);
    struct stat st;
    // stat follows symbolic links, so a link to a regular file passes, while a folder counts as
    // not found.
    if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        report_("The help file " + Quoted(helpFile) + " was not found.");
        return false;
    }
    if (access(host.c_str(), R_OK) != 0) {
        report_("The help file " + Quoted(helpFile) + " cannot be read.");
        return false;
    }
    if (!open_(host)) {
        report_("No program on this computer can show the help file " + Quoted(helpFile) + ".");
        return false;
    }
    return true;
}

HelpViewer& CurrentHelpViewer() { return Slot().Current(); }

std::unique_ptr<HelpViewer> SetHelpViewer(std::unique_ptr<HelpViewer> viewer) {
    return Slot().Set(std::move(viewer));
}
