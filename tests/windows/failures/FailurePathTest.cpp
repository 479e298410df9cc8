// Play and the calculator when something fails: what the window shows and the cursor afterwards, run
// through the game's own loop on virtual time with recording media device and process launcher.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cerrno>

#include "game/windows/MainUnit.h"
#include "tests/support/Scenario.h"

namespace {

const String kWelcome = " Welcome to Quorvane";

void Play() { input::Click(MainForm->PlayButton); }

// The normal cursor: ours and the one the toolkit shows.
bool NormalCursor() { return Screen->Cursor() == crDefault && QGuiApplication::overrideCursor() == nullptr; }

// Empty means that boxes 1 to 6 are each hidden and without text, and both labels are blank; a
// hidden box that still holds text fails the check.
bool BoardEmpty() {
    for (int k = 1; k <= 6; ++k)
        if (MainForm->Box(k)->Visible() || !MainForm->Box(k)->Text().empty()) return false;
    return MainForm->LeNombreATrouver->Caption().empty() && MainForm->TIP->Caption().empty();
}

// What the window shows at one moment.
struct Seen {
    String panel;
    bool normalCursor, playEnabled, timer, boardEmpty;
    int openBoxes;
};

// Takes all the values at one moment of the timeline, since the window goes on changing before the
// tests compare them after RunUntil.
Seen Look() {
    Seen seen;
    seen.panel = MainForm->StatusBar1->PanelText(0);
    seen.normalCursor = NormalCursor();
    seen.playEnabled = MainForm->PlayButton->Enabled();
    seen.timer = MainForm->Timer->Enabled();
    seen.boardEmpty = BoardEmpty();
    seen.openBoxes = OpenMessageBoxCount();
    return seen;
}

} // namespace

// Play fails at 2000 while opening the music, the box is examined and dismissed at 2100, and a
// second Play at 3000 succeeds.
TEST(FailurePath, MusicThatCannotOpenEndsPlayWithNothingChanged) {
    // "100 - 500" with six propositions: the adjustment before the search would take five.
    GameSettings settings;
    settings.Range = 0;
    settings.NPropositions = 2;
    Scenario s;
    // Made after the scenario because it needs the main window, and so destroyed before it, while
    // that window can still take its earlier port back.
    ScopedSettings play(settings);
    std::size_t callsBefore = 0;
    Seen underBox{}, afterBox{};
    int nPropositionsAfterFailure = 0;
    s.At(1000, [] { input::Choose(MainForm->Musique); });
    s.At(2000, [&] {
        // A failed ASSERT leaves only this lambda: Play is not clicked here, but the later actions
        // still run.
        ASSERT_TRUE(FileExists(MainForm->Game().MusicFile)) << MainForm->Game().MusicFile;
        // Marks where the log stands, so that the comparison below covers only the two Plays.
        callsBefore = s.Media().calls.size();
        // The first Open uses this text up, so the Play at 3000 opens normally.
        s.Media().failNextOpen = "no MIDI output";
        Play();
    });
    s.At(2100, [&] {
        underBox = Look();
        // Copied now because the second Play lowers the setting from 2 to 1 before the checks run.
        nPropositionsAfterFailure = play.port.Settings.NPropositions;
        input::PressOk();
    });
    s.At(2200, [&] { afterBox = Look(); });
    s.At(3000, Play); // Play can be clicked again, and the music opens again
    s.RunUntil(3500);

    for (const Seen& seen : {underBox, afterBox}) {
        EXPECT_EQ(seen.panel, kWelcome);
        EXPECT_TRUE(seen.normalCursor);
        EXPECT_TRUE(seen.playEnabled);
        EXPECT_FALSE(seen.timer);
        EXPECT_TRUE(seen.boardEmpty);
    }
    EXPECT_EQ(underBox.openBoxes, 1);
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::Error);
    EXPECT_EQ(s.Messages()[0].caption, "Quorvane");
    // The box shows the armed text with a full stop added.
    EXPECT_EQ(s.Messages()[0].text, "no MIDI output.");
    EXPECT_TRUE(MainForm->Musique->Checked());

    const std::vector<String> calls(s.Media().calls.begin() + static_cast<long>(callsBefore),
                                    s.Media().calls.end());
    const String open = "Open " + MainForm->Game().MusicFile;
    // Close shows that a device was still open at the first Play. The failed open leaves it
    // closed, so no second Close precedes the next open, which goes on to Rewind and Play.
    EXPECT_EQ(calls, (std::vector<String>{"Close", open, open, "Rewind", "Play"}));
    // The failed Play did not adjust the settings; the next one did, and ran.
    EXPECT_EQ(nPropositionsAfterFailure, 2);
    EXPECT_EQ(play.port.Settings.NPropositions, 1);
    EXPECT_EQ(MainForm->Game().CurrentPuzzle().ShownCount, 5);
    EXPECT_TRUE(MainForm->Timer->Enabled());
    EXPECT_TRUE(NormalCursor());
}

// Here Play fails later than in the test above: the board is already filled, the panel announces
// the start and the Play button is disabled, but the timer is not running.
TEST(FailurePath, BadDelayTextLeavesTheNormalCursor) {
    GameSettings settings;
    // The trailing space is what makes the text an invalid integer; the message quotes it
    // unchanged.
    settings.Delay = "30 ";
    Scenario s;
    ScopedSettings play(settings);
    Seen underBox{}, afterBox{};
    s.At(1000, Play);
    s.At(1100, [&] {
        underBox = Look();
        input::PressOk();
    });
    s.At(1200, [&] { afterBox = Look(); });
    s.RunUntil(1500);
    for (const Seen& seen : {underBox, afterBox}) {
        EXPECT_TRUE(seen.normalCursor);
        EXPECT_EQ(seen.panel, "  OK, you can start playing now !");
        EXPECT_FALSE(seen.playEnabled);
        EXPECT_FALSE(seen.timer);
        EXPECT_FALSE(seen.boardEmpty);
    }
    EXPECT_EQ(underBox.openBoxes, 1);
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].text, "'30 ' is not a valid integer value.");
}

TEST(FailurePath, CalculatorSaysNotFoundOnlyWhenTheProgramIsNotThere) {
    // The program is found on PATH; its start fails with the error given.
    struct Case {
        // The name labels a failing case in the output, error is what the launcher returns, and
        // message tells whether a box is expected.
        const char* name;
        int error;
        bool message;
    };
    const Case cases[] = {
        {"started", 0, false},
        {"gone before it could start (not found)", ENOENT, true},
        {"not executable (bad format)", EACCES, false},
        {"a folder in its path is a file (path not found)", ENOTDIR, false},
        {"out of memory", ENOMEM, false},
    };
    for (const Case& c : cases) {
        // A fresh scenario for each case keeps its starts and messages apart from those of the
        // case before.
        Scenario s;
        // FindProgram succeeds in every case, so ENOENT can come only from the start itself.
        s.Launcher().programs["xcalc"] = "/usr/bin/xcalc";
        s.Launcher().result = c.error;
        s.At(1000, [] { input::Choose(MainForm->Calculator1); });
        s.At(1500, [] {
            // Only the ENOENT case should have a box to dismiss.
            if (OpenMessageBoxCount() > 0) input::PressOk();
        });
        s.RunUntil(2000);
        // One start with the path as its sole argument is expected even when it fails, so there is
        // no retry.
        EXPECT_EQ(s.Launcher().starts, (std::vector<std::vector<String>>{{"/usr/bin/xcalc"}})) << c.name;
        // Stops the whole test on a wrong count, before the first message is read.
        ASSERT_EQ(s.Messages().size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::None);
            EXPECT_EQ(s.Messages()[0].caption, "Quorvane");
            EXPECT_EQ(s.Messages()[0].text, "Unfortunately, your calculator 'calc.exe' has not been found.");
        }
    }
}
