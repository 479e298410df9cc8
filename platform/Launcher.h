// Starting other programs: the seam under WinExec. Tests put in a launcher that records what was asked.
#pragma once

#include <memory>
#include <vector>

#include "platform/SysUtils.h"

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // The full path of the first executable file called name in the absolute folders of PATH; empty
    // when there is none.
    virtual String FindProgram(const String& name) = 0;
    // Starts the program argv[0] (a full path) with argv as its argument vector, in a session of its
    // own, never through a shell. Returns once it runs or failed: 0, or the errno of the failure.
    virtual int StartDetached(const std::vector<String>& argv) = 0;
};

// Looks on the real PATH and starts real processes. Nothing is left to reap: the program is started
// by a short-lived intermediate process that is waited for at once.
class SystemProcessLauncher : public ProcessLauncher {
public:
    String FindProgram(const String& name) override;
    int StartDetached(const std::vector<String>& argv) override;
};

// Whether path names a regular file that we may execute.
bool IsExecutableFile(const String& path);

// The launcher in use; the system one unless a test set another. Setting one returns the one it
// replaces; setting nullptr restores the system one.
ProcessLauncher& CurrentProcessLauncher();
std::unique_ptr<ProcessLauncher> SetProcessLauncher(std::unique_ptr<ProcessLauncher> launcher);
