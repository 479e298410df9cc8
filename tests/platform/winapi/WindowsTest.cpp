/*
 * Checks the Windows calls the program uses against their host versions: mapping paths to drive
 * folders, the Windows directory, starting programs and opening addresses. Most tests share a
 * fixture that puts the drives in a temporary folder and swaps in a launcher that records. Such a
 * test fills the launcher's programs or its result, calls WinExec, then compares the return code
 * and the recorded starts. The address test has a recording opener of its own.
 */
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/Launcher.h"
#include "platform/Shell.h"
#include "platform/Windows.h"
#include "tests/platform/winapi/TempDir.h"
#include "tests/support/Edge.h"

namespace {

// Drives live in a temporary data folder; the launcher records instead of starting.
class WinApiTest : public ::testing::Test {
protected:
    void SetUp() override { env_.Set("XDG_DATA_HOME", tmp_.Path().string()); }

    std::string Drives() const { return (tmp_.Path() / "quorvane" / "drives").string(); }

    TempDir tmp_;
    ScopedEnv env_;
    ScopedLauncher launcher_;
};

// Both kinds of slash separate names, and a path without a drive letter belongs to C. In the third
// row the four ".." steps remove b and a, and the other two stop at the drive, leaving
// /c/etc/passwd. Network paths, relative paths, a digit as drive and characters not allowed in
// Windows names have no host path.
TEST_F(WinApiTest, WindowsPathsMapUnderTheDriveFolders) {
    const struct {
        const char* windows;
        const char* host; // below the drives folder; nullptr: no place
    } cases[] = {
        {R"(D:\Projets de Tarveno\Quorvane\QUORVANE.HLP)", "/d/Projets de Tarveno/Quorvane/QUORVANE.HLP"},
        {R"(c:/Games\x.exe)", "/c/Games/x.exe"},
        {R"(C:\a\.\b\..\..\..\..\etc\passwd)", "/c/etc/passwd"},
        {R"(C:\a\\b\)", "/c/a/b"},
        {R"(\Temp\f)", "/c/Temp/f"},
        {"E:", "/e"},
        {"C:x", "/c/x"},
        {R"(\\server\share\f)", nullptr},
        {R"(relative\f)", nullptr},
        {"", nullptr},
        {R"(1:\f)", nullptr},
        {R"(C:\a|b)", nullptr},
        {R"(C:\a\b:c)", nullptr},
        {"C:\\a\tb", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        // A path with no place gives an empty string, not an error.
        EXPECT_EQ(HostPathOfWindowsPath(c.windows), c.host ? Drives() + c.host : String());
    }
}

TEST_F(WinApiTest, NamesMatchExistingEntriesWithoutRegardToCase) {
    tmp_.Write("quorvane/drives/d/projets de tarveno/quorvane/quorvane.hlp", "help");
    // Two names that differ only in case. An exact match wins; "readme" matches neither exactly
    // and is expected to give README, the first of the two in byte order.
    tmp_.Write("quorvane/drives/d/Readme", "");
    tmp_.Write("quorvane/drives/d/README", "");
    EXPECT_EQ(HostPathOfWindowsPath(R"(D:\Projets de Tarveno\Quorvane\QUORVANE.HLP)"),
              Drives() + "/d/projets de tarveno/quorvane/quorvane.hlp");
    EXPECT_EQ(HostPathOfWindowsPath(R"(D:\Readme)"), Drives() + "/d/Readme");
    EXPECT_EQ(HostPathOfWindowsPath(R"(D:\readme)"), Drives() + "/d/README");
    // The part that does not exist keeps its spelling.
    EXPECT_EQ(HostPathOfWindowsPath(R"(D:\PROJETS DE TARVENO\New\File)"),
              Drives() + "/d/projets de tarveno/New/File");
}

TEST_F(WinApiTest, DataFolderDefaultsToHomeWhenNotAbsolute) {
    // A relative folder is not accepted, so the default below HOME is used.
    env_.Set("XDG_DATA_HOME", "relative/data");
    env_.Set("HOME", tmp_.Path().string());
    EXPECT_EQ(HostPathOfWindowsPath(R"(C:\x)"), tmp_.Path().string() + "/.local/share/quorvane/drives/c/x");
}

// On success the result is the length without the terminator, 10 for C:\WINDOWS. If the buffer is
// too small, it is the size needed with the terminator, 11.
TEST(WindowsDirectory, FollowsTheBufferRules) {
    char buffer[212];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowsDirectoryA(buffer, 210), 10u);
    EXPECT_STREQ(buffer, "C:\\WINDOWS");
    // StrCat appends in place and returns its first argument; the buffer must have room for both
    // texts.
    EXPECT_EQ(StrCat(buffer, "\\calc.exe"), buffer);
    EXPECT_STREQ(buffer, "C:\\WINDOWS\\calc.exe");

    // Exactly ten characters and the terminator, the smallest buffer that works.
    char exact[11];
    EXPECT_EQ(GetWindowsDirectoryA(exact, 11), 10u);
    EXPECT_STREQ(exact, "C:\\WINDOWS");

    char small[10];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(GetWindowsDirectoryA(small, 10), 11u);
    // The fill character is still there: a buffer that is too small is left alone.
    EXPECT_EQ(small[0], '#');
    EXPECT_EQ(GetWindowsDirectoryA(nullptr, 0), 11u);
}

// In order of preference; the test below depends on that order.
const char* const kCalculators[] = {"gnome-calculator", "kcalc",     "galculator",
                                    "qalculate-gtk",    "mate-calc", "xcalc"};

TEST_F(WinApiTest, CalculatorIsTheFirstDesktopCalculatorFound) {
    for (int first = 0; first < 6; ++first) {
        SCOPED_TRACE(kCalculators[first]);
        launcher_->programs.clear();
        launcher_->starts.clear();
        // Installs the calculators from first to the end of the list. With first = 2 the two best
        // ones are missing and galculator must be chosen.
        for (int i = first; i < 6; ++i)
            launcher_->programs[kCalculators[i]] = String("/opt/") + kCalculators[i];
        EXPECT_EQ(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), 33u);
        ASSERT_EQ(launcher_->starts.size(), 1u);
        EXPECT_EQ(launcher_->starts[0], std::vector<String>{String("/opt/") + kCalculators[first]});
    }
}

// The calculator is recognised in any case, in quotes, with either slash, without .exe and after
// leading blanks. Arguments are dropped: the five lines give five starts with nothing but the
// program path.
TEST_F(WinApiTest, CalculatorPathIsCaseInsensitiveAndEachUseStartsOneMore) {
    launcher_->programs["xcalc"] = "/usr/bin/xcalc";
    for (const char* line : {"C:\\WINDOWS\\calc.exe", "c:\\windows\\CALC.EXE", "\"C:\\Windows\\calc.exe\"",
                             "C:/WINDOWS/calc", "  C:\\WINDOWS\\calc.exe /ignored"})
        EXPECT_GT(WinExec(line, SW_SHOW), 31u) << line;
    EXPECT_EQ(launcher_->starts, std::vector<std::vector<String>>(5, {"/usr/bin/xcalc"}));
}

TEST_F(WinApiTest, NoCalculatorOrNoProgramIsFileNotFound) {
    // Must come before a calculator is registered. The lines tested after that fail for other
    // reasons: another folder, no execute right, a folder instead of a program, no folder at all,
    // or nothing but blanks.
    EXPECT_EQ(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), 2u);
    launcher_->programs["kcalc"] = "/usr/bin/kcalc";
    tmp_.Write("quorvane/drives/c/WINDOWS/notes.exe", "not executable");
    for (const char* line :
         {"C:\\WINDOWS\\system32\\calc.exe", "C:\\WINDOWS\\notes.exe", "C:\\WINDOWS", "calc.exe", "", "   "})
        EXPECT_EQ(WinExec(line, SW_SHOW), 2u) << line;
    EXPECT_EQ(WinExec(nullptr, SW_SHOW), 2u);
    EXPECT_TRUE(launcher_->starts.empty());
}

// The launcher returns an errno value, which WinExec turns into a Windows code: 2 file not found,
// 3 path not found, 11 bad program format, 0 out of memory or resources.
TEST_F(WinApiTest, LaunchFailuresGiveWindowsCodes) {
    launcher_->programs["kcalc"] = "/usr/bin/kcalc";
    const struct {
        int error;
        UINT result;
    } cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EACCES, 11}, {ENOEXEC, 11}, {ENOMEM, 0}, {EAGAIN, 0}};
    for (const auto& c : cases) {
        launcher_->result = c.error;
        EXPECT_EQ(WinExec("C:\\WINDOWS\\calc.exe", SW_SHOW), c.result) << std::strerror(c.error);
    }
}

TEST_F(WinApiTest, OtherProgramsStartFromTheirDriveFolderWithWindowsArguments) {
    // The name holds blanks and characters a shell would act on. It also ends in calc.exe, but
    // must be started itself and not be replaced by a desktop calculator.
    const String program = tmp_.Write("quorvane/drives/d/My Games; $(x)/it's & calc.exe", "", true).string();
    // The last row follows the Windows rules for arguments. Backslashes count in pairs only before
    // a quote: c\\\"d gives one backslash and a plain quote, while g\\h keeps both. Inside quotes,
    // "" stands for one quote. The third row leaves out .exe, which is added.
    const struct {
        const char* line;
        std::vector<String> args;
    } cases[] = {
        {R"("D:\My Games; $(x)\it's & calc.exe" one "two three" $HOME)", {"one", "two three", "$HOME"}},
        {R"(d:\my games; $(X)\IT'S & CALC.EXE one)", {"one"}}, // found by trying each blank in turn
        {R"("D:\My Games; $(x)\it's & calc")", {}},
        {R"("D:\My Games; $(x)\it's & calc.exe" a\"b c\\\"d "e""f" g\\h "\\")",
         {"a\"b", "c\\\"d", "e\"f", "g\\\\h", "\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        launcher_->starts.clear();
        EXPECT_EQ(WinExec(c.line, SW_SHOW), 33u);
        // The first entry is the host path as spelled on disk, whatever case the command line
        // used.
        std::vector<String> argv{program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(launcher_->starts, std::vector<std::vector<String>>{argv});
    }
}

TEST(ShellExecute, OpenHandsTheAddressToTheOpener) {
    ScopedOpener recorder;
    // HINSTANCE is a pointer type that carries a number here, and values above 32 mean success.
    const auto code = [](HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h); };
    HWND desktop = GetDesktopWindow();
    EXPECT_NE(desktop, nullptr);
    EXPECT_EQ(GetDesktopWindow(), desktop);

    EXPECT_GT(code(ShellExecuteA(desktop, "open", "http://example.org/a b", nullptr, nullptr, SW_SHOWNORMAL)),
              32u);
    EXPECT_GT(code(ShellExecuteA(desktop, "Open", "mailto:someone@example.org", nullptr, nullptr, 1)), 32u);
    // Without a verb the call means open, and it needs no window.
    EXPECT_GT(code(ShellExecuteA(nullptr, nullptr, "ftp://example.org", nullptr, nullptr, 1)), 32u);
    // Another verb is refused and must not reach the opener, so only three addresses are recorded.
    // The blank in the first one is passed on unchanged.
    EXPECT_LE(code(ShellExecuteA(desktop, "print", "http://example.org", nullptr, nullptr, 1)), 32u);
    EXPECT_EQ(recorder->opened, (std::vector<String>{"http://example.org/a b", "mailto:someone@example.org",
                                                     "ftp://example.org"}));
}

} // namespace
