#include "platform/Launcher.h"

#include "platform/EdgeSlot.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

EdgeSlot<ProcessLauncher, SystemProcessLauncher>& Slot() {
    static EdgeSlot<ProcessLauncher, SystemProcessLauncher> slot;
    return slot;
}

// Between fork and exec only async-signal-safe calls are allowed: the other threads' locks may be held.
[[noreturn]] void FailInChild(int reportFd, int error) {
    while (write(reportFd, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// The program starts with default signal handling, nothing blocked, and none of our descriptors.
void CleanStateInChild() {
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
}

} // namespace

bool IsExecutableFile(const String& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

String SystemProcessLauncher::FindProgram(const String& name) {
    if (name.empty() || name.find('/') != String::npos) return {};
    const char* env = std::getenv("PATH");
    const String path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == String::npos) end = path.size();
        String folder = path.substr(start, end - start);
        // Only absolute folders: an empty or relative entry would depend on the working folder.
        if (!folder.empty() && folder[0] == '/') {
            if (folder.back() != '/') folder += '/';
            if (IsExecutableFile(folder + name)) return folder + name;
        }
        start = end + 1;
    }
    return {};
}

int SystemProcessLauncher::StartDetached(const std::vector<String>& argv) {
    if (argv.empty() || argv[0].empty()) return ENOENT;
    std::vector<char*> args;
    for (const String& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The program's start is reported through this pipe: closed by a successful exec, an errno else.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;

    // No handler of ours may run in the children.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) FailInChild(report[1], errno);
        if (grandchild > 0) _exit(0);
        setsid();
        CleanStateInChild();
        execv(args[0], args.data());
        FailInChild(report[1], errno);
    }
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return forkError;
    }

    // The intermediate process ends at once; the program is then nobody's child of ours. Waiting for
    // this one pid leaves the program's other children alone.
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

ProcessLauncher& CurrentProcessLauncher() { return Slot().Current(); }

std::unique_ptr<ProcessLauncher> SetProcessLauncher(std::unique_ptr<ProcessLauncher> launcher) {
    return Slot().Set(std::move(launcher));
}
