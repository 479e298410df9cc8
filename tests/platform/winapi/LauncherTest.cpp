// The system launcher against real programs: stand-ins that report through a named pipe.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Launcher.h"
#include "platform/Windows.h"
#include "tests/platform/winapi/TempDir.h"

namespace {

// A folder whose name a shell would take apart.
const char kAwkwardFolder[] = "calc dir 'q' \"d\" $(touch pwned); `x` & y";

// Lines written into a named pipe by the programs we start. We hold a writer ourselves, so the pipe
// never reports its end between two programs; the wait is bounded so a program that never starts
// fails the test instead of hanging it.
class Reports {
public:
    // The order matters: opening a pipe for writing blocks until it has a reader, while the
    // non-blocking open for reading returns at once. O_CLOEXEC keeps both ends out of the started
    // programs. The folder must exist already, so the tests write their program there first.
    explicit Reports(const std::filesystem::path& fifo) {
        mkfifo(fifo.c_str(), 0600);
        reader_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_ = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    }
    ~Reports() {
        close(reader_);
        close(writer_);
    }
    // Waits until count lines have arrived since construction, not since the last call, and
    // returns all text so far. After 20 seconds it returns what there is, so callers must check
    // the size.
    std::vector<std::string> Lines(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Counts line ends, so half a line from a partial read keeps the loop waiting.
        while (static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{reader_, POLLIN, 0};
            // The time left is worked out anew for each poll, which keeps the limit for the whole
            // call. It must be tested first, because poll takes a negative timeout as no limit.
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[256];
            const ssize_t n = read(reader_, buf, sizeof buf);
            if (n > 0) text_.append(buf, static_cast<std::size_t>(n));
        }
        std::vector<std::string> lines;
        std::istringstream in(text_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    int reader_ = -1;
    int writer_ = -1;
    std::string text_;
};

class SystemLauncherTest : public ::testing::Test {
protected:
    // These tests need WinExec to start real processes, so no launcher set by a test may stay in
    // place.
    void SetUp() override { SetProcessLauncher(nullptr); }
    TempDir tmp_;
    ScopedEnv env_;
};

TEST_F(SystemLauncherTest, FindsTheFirstExecutableInAbsolutePathFolders) {
    tmp_.Write("a/tool", "#!/bin/sh\n");
    const auto found = tmp_.Write("b/tool", "#!/bin/sh\n", true);
    tmp_.Write("c/tool", "#!/bin/sh\n", true);
    std::filesystem::create_directories(tmp_.Path() / "d" / "tool");
    // The entries before b must be passed over: a relative one, an empty one, d where tool is a
    // folder, and a where it is not executable. The slash after b must not show up doubled in the
    // result.
    env_.Set("PATH", "relative::" + (tmp_.Path() / "d").string() + ":" + (tmp_.Path() / "a").string() + ":" +
                         (tmp_.Path() / "b").string() + "/:" + (tmp_.Path() / "c").string());
    SystemProcessLauncher launcher;
    EXPECT_EQ(launcher.FindProgram("tool"), found.string());
    EXPECT_EQ(launcher.FindProgram("b/tool"), "");
    EXPECT_EQ(launcher.FindProgram("missing"), "");
}

TEST_F(SystemLauncherTest, EachCalculatorUseStartsOneDetachedProcess) {
    const auto folder = tmp_.Path() / kAwkwardFolder;
    tmp_.Write(folder / "galculator", "#!/bin/sh\necho \"$$ $PPID\" > \"${0%/*}/reports\"\n", true);
    Reports reports(folder / "reports");
    env_.Set("PATH", folder.string());

    // A child of the program's own, which the launcher must leave for the program to reap.
    const pid_t own = fork();
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    if (own == 0) _exit(7);

    // WinExec reports success with a value above 31.
    EXPECT_GT(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), 31u);
    EXPECT_GT(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), 31u);
    const auto lines = reports.Lines(2);
    ASSERT_EQ(lines.size(), 2u);
    pid_t pid[2], parent[2];
    for (int i = 0; i < 2; ++i) {
        std::istringstream(lines[static_cast<std::size_t>(i)]) >> pid[i] >> parent[i];
        EXPECT_NE(parent[i], getpid()) << "the calculator is not our child";
    }
    EXPECT_NE(pid[0], pid[1]);

    int status = 0;
    // If the launcher had waited for just any child, it could have taken this one, and waitpid
    // would fail here.
    ASSERT_EQ(waitpid(own, &status, 0), own);
    EXPECT_EQ(WEXITSTATUS(status), 7);
    // Nothing else of ours is left to reap: no zombie can build up.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(SystemLauncherTest, ArgumentsReachTheProgramUninterpreted) {
    const auto folder = tmp_.Path() / kAwkwardFolder;
    // Prints the program path and each argument on a line of its own. The six entries of argv give
    // six lines, and the empty last argument shows as an empty line.
    const auto program = tmp_.Write(folder / "echo args",
                                    "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"${0%/*}/reports\"\n", true);
    Reports reports(folder / "reports");
    const std::vector<String> argv{program.string(), "$(touch pwned)", "a b", "'q' \"d\"", "*", ""};
    EXPECT_EQ(SystemProcessLauncher().StartDetached(argv), 0);
    EXPECT_EQ(reports.Lines(argv.size()), std::vector<std::string>(argv.begin(), argv.end()));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

// A program called calc is on the path, but that is not one of the names looked for. 2 is the
// Windows code for file not found.
TEST_F(SystemLauncherTest, NoCalculatorOnPathIsFileNotFound) {
    tmp_.Write("bin/calc", "#!/bin/sh\n", true);
    env_.Set("PATH", (tmp_.Path() / "bin").string());
    EXPECT_EQ(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), 2u);
}

// The process is detached, yet the error from starting it must still come back as an errno value.
// The garbage file has its execute bit set but no known format; ENOEXEC shows that it was not
// handed to a shell instead, as execvp would do.
TEST_F(SystemLauncherTest, StartFailuresComeBackAsErrors) {
    const auto plain = tmp_.Write("plain", "not a program");
    const auto garbage = tmp_.Write("garbage", "neither a script nor a binary", true);
    SystemProcessLauncher launcher;
    EXPECT_EQ(launcher.StartDetached({(tmp_.Path() / "missing").string()}), ENOENT);
    EXPECT_EQ(launcher.StartDetached({plain.string()}), EACCES);
    EXPECT_EQ(launcher.StartDetached({garbage.string()}), ENOEXEC);
    EXPECT_EQ(launcher.StartDetached({}), ENOENT);
}

} // namespace
