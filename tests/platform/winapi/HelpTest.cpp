/*
 * Checks how help requests turn a Windows path into a host file and pass it to the desktop. The
 * viewer under test gets two callbacks, one for messages to the user and one for opening a file,
 * and both only record here. The drive folders are looked up below XDG_DATA_HOME, so the fixture
 * points that variable at a temporary folder before a viewer is used. The last test checks the
 * replaceable global viewer instead.
 */
#include <gtest/gtest.h>

#include "platform/Help.h"
#include "platform/Windows.h"
#include "tests/platform/winapi/TempDir.h"
#include "tests/support/Edge.h"

namespace {

const char kHelpFile[] = R"(D:\Projets de Tarveno\Quorvane\QUORVANE.HLP)";

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override { env_.Set("XDG_DATA_HOME", tmp_.Path().string()); }

    // The callbacks capture this, so the viewer must not outlive the fixture. The flag opens is
    // what the desktop answers: false plays a system with no program for the file.
    DesktopHelpViewer Viewer(bool opens = true) {
        return DesktopHelpViewer([this](const String& text) { reports_.push_back(text); },
                                 [this, opens](const String& host) {
                                     opened_.push_back(host);
                                     return opens;
                                 });
    }

    // Declared before env_, so the variable is restored before the folder it names is removed.
    TempDir tmp_;
    ScopedEnv env_;
    std::vector<String> reports_;
    std::vector<String> opened_;
};

TEST_F(HelpTest, MissingFileIsReportedByItsWindowsName) {
    auto viewer = Viewer();
    EXPECT_FALSE(viewer.Request(kHelpFile, HELP_CONTENTS, 0));
    // A folder where the file should be is no help file either.
    std::filesystem::create_directories(tmp_.Path() /
                                        "quorvane/drives/d/Projets de Tarveno/Quorvane/QUORVANE.HLP");
    EXPECT_FALSE(viewer.Request(kHelpFile, HELP_CONTEXT, 3));
    // Each failed request reports again, and the user sees the Windows path, not the host path.
    EXPECT_EQ(reports_,
              std::vector<String>(2, "The help file \"D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP\" "
                                     "was not found."));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(HelpTest, PresentFileGoesToTheDesktopForContentsAndContexts) {
    // Spelled in another case than kHelpFile. The file is still found, and the desktop must get
    // the name as it is on disk.
    const auto file = tmp_.Write("quorvane/drives/d/projets de tarveno/quorvane/Quorvane.hlp", "help");
    auto viewer = Viewer();
    EXPECT_TRUE(viewer.Request(kHelpFile, HELP_CONTENTS, 0));
    EXPECT_TRUE(viewer.Request(kHelpFile, HELP_CONTEXT, 4));
    EXPECT_FALSE(viewer.Request(kHelpFile, 2, 0)); // a command it has no use for
    EXPECT_EQ(opened_, std::vector<String>(2, file.string()));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(HelpTest, FileNoViewerTakesIsReported) {
    tmp_.Write("quorvane/drives/d/Projets de Tarveno/Quorvane/QUORVANE.HLP", "help");
    auto viewer = Viewer(false);
    EXPECT_FALSE(viewer.Request(kHelpFile, HELP_CONTENTS, 0));
    EXPECT_EQ(reports_, std::vector<String>{"No program on this computer can show the help file "
                                            "\"D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP\"."});
}

TEST(HelpSeam, RequestsReachTheViewerSet) {
    {
        ScopedHelpViewer recorder;
        EXPECT_TRUE(CurrentHelpViewer().Request(kHelpFile, HELP_CONTEXT, 3));
        ASSERT_EQ(recorder->calls.size(), 1u);
        EXPECT_EQ(recorder->calls[0].helpFile, kHelpFile);
        EXPECT_EQ(recorder->calls[0].command, HELP_CONTEXT);
        EXPECT_EQ(recorder->calls[0].data, 3u);
    }
    // Once the recorder is gone, the desktop viewer is in place again.
    EXPECT_NE(dynamic_cast<DesktopHelpViewer*>(&CurrentHelpViewer()), nullptr);
}

} // namespace
