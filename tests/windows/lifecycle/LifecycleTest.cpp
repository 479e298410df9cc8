// The puzzle lifecycle: Play, the countdown, the solution request, Abort and the erase button, run
// through the game's own loop on virtual time.
#include <gtest/gtest.h>

#include "tests/windows/lifecycle/Board.h"

using namespace life;

namespace {

// Both texts are compared whole, leading spaces included. This one stands from the end of a Play
// through SolutionShown. kAgain replaces it after Abort or erase, even when no puzzle was on the
// board at the time.
const String kOk = "  OK, you can start playing now !";
const String kAgain = " Click PLAY to start again";

// One action and its virtual time in ms, handed to Scenario::At. The std::function lets a row mix
// the plain helpers, such as Play, with a lambda such as the close box one.
struct Step {
    std::int64_t at;
    std::function<void()> action;
};

// One transition: the steps that lead there from the start, and what the window shows at 5500 ms.
struct Transition {
    const char* name;
    // The delay is text, as in the settings, so a row can hold "abc", which is no number. The loop
    // below also takes that very text as the sign that one message box is expected.
    String delay;
    std::vector<Step> steps;
    State state;
    // Kept apart from state because the two vary on their own: a request in Idle brings the window
    // up over an empty board, and the close box hides it while the state stays SolutionShown.
    bool solutionShown;
    // The countdown caption tells the two ways back to Idle apart: Abort sets it to "0", while
    // erase leaves the text of the last tick, such as "29 sec".
    String temps;
    String panel;
};

} // namespace

// Runs each row from a new Scenario and compares the window at 5500 ms. With delay 30 and nothing
// to stop it, the ticks at 4000 and 5000 bring the caption to "27 sec"; a request or erase at 3500
// freezes it at "29 sec". Rows that erase first make a request, either during the game or in Idle
// before Play, because the erase button sits on the solution window.
TEST(Lifecycle, EachTransitionLeadsToItsState) {
    // Play at 1000 with delay 30: the ticks at 2000 and 3000 show 30 sec and 29 sec.
    const Transition rows[] = {
        {"Idle, Play: Running", "30", {{1000, Play}}, State::Running, false, "27 sec", kOk},
        {"Generating, bad delay: SolutionShown without the window",
         "abc",
         {{1000, Play}, {1100, input::PressOk}},
         State::SolutionShown,
         false,
         "0",
         kOk},
        {"Running, tick at zero (delay 0): SolutionShown",
         "0",
         {{1000, Play}},
         State::SolutionShown,
         true,
         "0 sec",
         kOk},
        {"Running, request: SolutionShown",
         "30",
         {{1000, Play}, {3500, Request}},
         State::SolutionShown,
         true,
         "29 sec",
         kOk},
        {"Running, Abort: Idle", "30", {{1000, Play}, {3500, Abort}}, State::Idle, false, "0", kAgain},
        {"Running under a window left shown, erase: Idle, window hidden",
         "30",
         {{500, Request}, {1000, Play}, {3500, Erase}},
         State::Idle,
         false,
         "29 sec",
         kAgain},
        {"SolutionShown, Abort: Idle, window unchanged",
         "30",
         {{1000, Play}, {3500, Request}, {4000, Abort}},
         State::Idle,
         true,
         "0",
         kAgain},
        {"SolutionShown, erase: Idle, window hidden",
         "30",
         {{1000, Play}, {3500, Request}, {4000, Erase}},
         State::Idle,
         false,
         "29 sec",
         kAgain},
        {"SolutionShown, request: SolutionShown",
         "30",
         {{1000, Play}, {3500, Request}, {4000, Request}},
         State::SolutionShown,
         true,
         "29 sec",
         kOk},
        {"SolutionShown, close box: SolutionShown, window hidden",
         "30",
         {{1000, Play}, {3500, Request}, {4000, [] { input::CloseBox(SolutionForm); }}},
         State::SolutionShown,
         false,
         "29 sec",
         kOk},
        {"Idle, request: Idle, window up",
         "30",
         {{500, Request}},
         State::Idle,
         true,
         "0",
         " Welcome to Quorvane"},
        {"Idle, Abort: Idle", "30", {{500, Abort}}, State::Idle, false, "0", kAgain},
        {"Idle, erase: Idle, window hidden",
         "30",
         {{500, Request}, {1000, Erase}},
         State::Idle,
         false,
         "0",
         kAgain},
    };
    for (const Transition& row : rows) {
        // Declared inside the loop so that no row sees the puzzle, window or messages of the row
        // before. The settings come after it and so are released first.
        Scenario s;
        ScopedSettings play(QuickSettings(row.delay));
        for (const Step& step : row.steps) s.At(step.at, step.action);
        // Play at 1000 puts the ticks on whole seconds, so 5500 lies midway between two of them
        // and the caption doesn't depend on which event of the same millisecond runs first.
        s.RunUntil(5500);
        ExpectState(row.state, row.name);
        EXPECT_EQ(SolutionForm->Visible(), row.solutionShown) << row.name;
        EXPECT_EQ(MainForm->temps->Caption(), row.temps) << row.name;
        EXPECT_EQ(MainForm->StatusBar1->PanelText(0), row.panel) << row.name;
        // Only the delay that is no number raises a message; this also catches an unexpected box
        // in the other rows.
        EXPECT_EQ(s.Messages().size(), row.delay == "abc" ? 1u : 0u) << row.name;
    }
}

// Looks inside Play, which runs the search before it returns, so a step on the clock is not needed
// to see the state: a settings port takes a snapshot of the window whenever the settings are read.
TEST(Lifecycle, PlayPassesThroughGenerating) {
    // The search reads the settings once Play is disabled: what the window shows at that moment is the
    // Generating state.
    struct Watching : InitialSettingsPort {
        using InitialSettingsPort::InitialSettingsPort;
        // Returns the same settings as the base port holds, so the watching doesn't alter the
        // search. The braces fill Seen in the order of its fields, so the two must be changed
        // together.
        GameSettings Read() const override {
            seen.push_back({MainForm->PlayButton->Enabled(), Screen->Cursor(),
                            MainForm->StatusBar1->PanelText(0), MainForm->LeNombreATrouver->Caption(),
                            MainForm->Timer->Enabled()});
            return Settings;
        }
        struct Seen {
            bool play;
            TCursor cursor;
            String panel, target;
            bool timer;
        };
        // Mutable because Read is const but has to add its snapshot.
        mutable std::vector<Seen> seen;
    };
    Scenario s;
    Watching port(QuickSettings());
    // The port is passed by name and read back after the run, so it is declared before the guard
    // that installs it and outlives it.
    ScopedSettings watched(port);
    s.At(1000, Play);
    // Stops before the first tick at 2000, when the countdown has been started but has not yet
    // changed the caption.
    s.RunUntil(1500);
    // Fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(port.seen.empty());
    // The last reading is the one taken with Play disabled; an earlier one, if there is any, may
    // show the window before that. The reference points into the vector, so it holds only while no
    // further Read adds to it.
    const auto& generating = port.seen.back();
    EXPECT_FALSE(generating.play);
    EXPECT_EQ(generating.cursor, crHourGlass);
    EXPECT_EQ(generating.panel, " Calculating ...Please wait...");
    EXPECT_EQ(generating.target, "");
    // The countdown starts only after the search, so time spent searching is not taken from the
    // player's delay.
    EXPECT_FALSE(generating.timer);
    ExpectState(State::Running, "after Play");
    // The hourglass must be gone again once Play is done.
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Samples the window halfway between ticks. Tick k comes at 1000 + 1000 * k and shows 31 - k,
// since the first tick shows the full delay: k = 1 gives "30 sec" and k = 31, at 32000, gives "0
// sec". So a delay of 30 takes 31 seconds to open the solution.
TEST(Lifecycle, Delay30CountsDownAndOpensTheSolutionAt31Seconds) {
    Scenario s;
    ScopedSettings play(QuickSettings("30"));
    std::vector<String> temps;
    std::vector<bool> shown;
    s.At(1000, Play);
    // Gives 33 samples, from 1500 to 33500. The lambdas capture by reference and run after the
    // loop has ended, so they must not use k.
    for (int k = 0; k <= 32; ++k)
        s.At(1500 + 1000 * k, [&] {
            temps.push_back(MainForm->temps->Caption());
            shown.push_back(SolutionForm->Visible());
        });
    // Leaves 6.5 seconds after the last sample, so that a timer still running would change the
    // caption checked below.
    s.RunUntil(40000);
    // Fatal, because the loop below indexes both vectors up to 31 and they are filled together.
    ASSERT_EQ(temps.size(), 33u);
    EXPECT_EQ(temps[0], "0"); // before the first tick
    for (int k = 1; k <= 31; ++k) {
        EXPECT_EQ(temps[static_cast<std::size_t>(k)], IntToStr(31 - k) + " sec") << k << " s after Play";
        // Checks both sides of the moment: the window is hidden up to k = 30 and up at k = 31.
        EXPECT_EQ(shown[static_cast<std::size_t>(k)], k == 31) << k << " s after Play";
    }
    // One second after the tick at zero the caption has not gone on to "-1 sec".
    EXPECT_EQ(temps[32], "0 sec");
    EXPECT_EQ(MainForm->Timer->Tag, 0);
    EXPECT_FALSE(MainForm->Timer->Enabled());
    EXPECT_EQ(MainForm->temps->Caption(), "0 sec");
    ExpectState(State::SolutionShown, "after the countdown");
}

// The countdown ends at zero, and a count that starts below zero moves away from it, so only a
// request ends this one. The first tick at 2000 shows -5; the one at 60000 is the 59th and shows
// -5 - 58 = -63.
TEST(Lifecycle, NegativeDelayCountsOnUntilTheRequest) {
    Scenario s;
    ScopedSettings play(QuickSettings("-5"));
    std::vector<String> temps;
    s.At(1000, Play);
    for (int k = 1; k <= 3; ++k) s.At(1500 + 1000 * k, [&] { temps.push_back(MainForm->temps->Caption()); });
    // Starts as true so that the check fails if the step at 60500 doesn't run.
    bool shownBeforeRequest = true;
    s.At(60500, [&] {
        temps.push_back(MainForm->temps->Caption());
        shownBeforeRequest = SolutionForm->Visible();
        Request();
    });
    // The 9.5 seconds after the request show that the caption stays at -63, hence that the request
    // stopped the timer.
    s.RunUntil(70000);
    EXPECT_EQ(temps, (std::vector<String>{"-5 sec", "-6 sec", "-7 sec", "-63 sec"}));
    EXPECT_FALSE(shownBeforeRequest);
    EXPECT_TRUE(SolutionForm->Visible());
    EXPECT_EQ(MainForm->temps->Caption(), "-63 sec");
    ExpectState(State::SolutionShown, "after the request");
}

// The count is not reset by the request, by erase or by the next Play; only that Play's first
// tick, at 6000, writes the new delay. The samples at 5900 and 6100 stand on either side of it.
TEST(Lifecycle, RequestDuringRunningKeepsTheCountThroughEraseAndTheNextPlay) {
    Scenario s;
    ScopedSettings play(QuickSettings("30"));
    String afterErase, afterNextPlay, afterFirstTick;
    s.At(1000, Play);
    s.At(3500, Request);
    s.At(4000, Erase);
    s.At(4100, [&] { afterErase = MainForm->temps->Caption(); });
    s.At(5000, Play);
    s.At(5900, [&] { afterNextPlay = MainForm->temps->Caption(); });
    s.At(6100, [&] { afterFirstTick = MainForm->temps->Caption(); });
    s.RunUntil(6200);
    EXPECT_EQ(afterErase, "29 sec");
    EXPECT_EQ(afterNextPlay, "29 sec");
    EXPECT_EQ(afterFirstTick, "30 sec");
}

// No Play means no search, so neither settings nor a time of day are given. The empty puzzle still
// fills three lines, and the other two labels are hidden, as ShownLines collects visible labels
// only.
TEST(Lifecycle, RequestBeforeTheFirstPlayShowsTheEmptyPuzzle) {
    Scenario s;
    s.At(500, Request);
    s.RunUntil(1000);
    EXPECT_TRUE(SolutionForm->Visible());
    EXPECT_EQ(ShownLines(), (std::vector<String>{" ", "0 ", "0 "}));
    ExpectState(State::Idle, "after the request");
}

// Abort clears the board but not the game's current puzzle, so a later request can still write its
// chain. Each line starts with the result of the line before: 4 x 7 gives 28, then 28 x 12 gives
// 336, up to the target 420.
TEST(Lifecycle, RequestInIdleShowsTheLastPuzzleOverAnEmptyBoard) {
    // Play at 12:00:01.001: the search's first candidate passes.
    const std::vector<String> chain{"4 x 7 =  28", "28 x 12 =  336", "336 + 23 =  359", "359 + 58 =  417",
                                    "417 + 3 =  420"};
    // Compares the literal lines with the reference search before the game runs, so a failure here
    // points at the expected data and not at the window.
    ASSERT_EQ(ChainLines(FirstCandidate(QuickSettings(), kNoon + 1001)), chain);
    // Virtual time 0 is noon, so Play at 1001 seeds the search with 43,201,001, the same value
    // that FirstCandidate was given.
    Scenario s(kNoon);
    ScopedSettings play(QuickSettings());
    s.At(1001, Play);
    s.At(2000, Abort);
    s.At(2500, Request);
    s.RunUntil(3000);
    EXPECT_TRUE(SolutionForm->Visible());
    EXPECT_EQ(ShownLines(), chain);
    // Requires empty boxes and an empty target, which shows that the lines above don't come from
    // the board.
    ExpectState(State::Idle, "after the request");
}

// The window's lines are written when a solution is shown, by the request or the countdown's end,
// and not when a puzzle is drawn. So the first chain survives both Abort and the second Play, and
// gives way only at 6003.
TEST(Lifecycle, AbortLeavesTheWindowAndTheNextPuzzleReplacesItsLines) {
    // Play at 12:00:01.001 and at 12:00:03.003: the searches' first candidates pass.
    const std::vector<String> first{"4 x 7 =  28", "28 x 12 =  336", "336 + 23 =  359", "359 + 58 =  417",
                                    "417 + 3 =  420"};
    const std::vector<String> second{"3 + 7 =  10", "10 x 9 =  90", "90 + 20 =  110", "110 + 76 =  186",
                                     "186 + 6 =  192"};
    ASSERT_EQ(ChainLines(FirstCandidate(QuickSettings(), kNoon + 1001)), first);
    ASSERT_EQ(ChainLines(FirstCandidate(QuickSettings(), kNoon + 3003)), second);
    Scenario s(kNoon);
    // The delay differs from that of the settings given to FirstCandidate, which is fine because
    // the chain drawn does not depend on it.
    ScopedSettings play(QuickSettings("2"));
    std::vector<String> afterAbort, duringSecond;
    bool shownAfterAbort = false;
    s.At(1001, Play);
    s.At(1500, Request);
    s.At(2000, Abort);
    s.At(2500, [&] {
        afterAbort = ShownLines();
        shownAfterAbort = SolutionForm->Visible();
    });
    s.At(3003, Play); // ticks at 4003, 5003 and 6003, the last one at 0
    // Between the ticks at 5003 (1 sec) and 6003 (0 sec), the last stretch in which the old lines
    // must still be up.
    s.At(5500, [&] { duringSecond = ShownLines(); });
    s.RunUntil(6500);
    EXPECT_TRUE(shownAfterAbort);
    EXPECT_EQ(afterAbort, first);
    EXPECT_EQ(duringSecond, first);
    EXPECT_TRUE(SolutionForm->Visible());
    EXPECT_EQ(ShownLines(), second);
    ExpectState(State::SolutionShown, "after the second countdown");
}

// The close box changes neither the board nor the state: a second request brings the same chain
// back, and the Abort after it leaves the window up.
TEST(Lifecycle, CloseBoxOnlyHidesTheWindow) {
    Scenario s(kNoon);
    ScopedSettings play(QuickSettings());
    std::vector<String> reopened;
    bool hidden = false;
    s.At(1001, Play);
    s.At(3500, Request);
    s.At(4000, [] { input::CloseBox(SolutionForm); });
    s.At(4500, [&] {
        hidden = !SolutionForm->Visible();
        // Checked inside the step, before the request that follows could hide a change made by the
        // close box.
        ExpectState(State::SolutionShown, "after the close box");
        Request();
        reopened = ShownLines();
    });
    s.At(5000, Abort);
    s.RunUntil(5500);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(SolutionForm->Visible());
    EXPECT_EQ(reopened, ChainLines(FirstCandidate(QuickSettings(), kNoon + 1001)));
    ExpectState(State::Idle, "after Abort");
}

TEST(Lifecycle, CountdownRunsOutUnderAMessageBoxAndTheEraseButtonWorksAtOnce) {
    // F2 with no calculator opens a message box; the countdown goes on in its loop.
    Scenario s;
    ScopedSettings play(QuickSettings("2"));
    bool boxOpen = false, shownUnderBox = false, idleUnderBox = false;
    s.At(1000, Play); // ticks at 2000, 3000 and 4000
    // Pressed before the first tick, so the whole countdown of three ticks passes while the box is
    // open.
    s.At(1500, [] { input::Key(MainForm, Qt::Key_F2); });
    // This step runs from the box's own loop. The flags are read here, right after Erase, because
    // the state at the end of the run would not show that the button worked while the box was
    // still open.
    s.At(4500, [&] {
        boxOpen = OpenMessageBoxCount() == 1;
        shownUnderBox = SolutionForm->Visible();
        Erase();
        idleUnderBox =
            MainForm->PlayButton->Enabled() && !SolutionForm->Visible() && OpenMessageBoxCount() == 1;
    });
    // Ends the box's loop, which lets the F2 key's handler return.
    s.At(5000, input::PressOk);
    s.RunUntil(5500);
    EXPECT_TRUE(boxOpen);
    EXPECT_TRUE(shownUnderBox);
    EXPECT_TRUE(idleUnderBox);
    // Fatal, since the next line reads the first message.
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].text, "Unfortunately, your calculator 'calc.exe' has not been found.");
    EXPECT_EQ(OpenMessageBoxCount(), 0);
    // The main window must take input again once the box is gone.
    EXPECT_TRUE(MainForm->WindowEnabled());
    ExpectState(State::Idle, "after the box");
    EXPECT_EQ(MainForm->temps->Caption(), "0 sec");
}

// The settings window is modal and disables the main window, but the solution window that comes up
// over it must be enabled, or the player could not use its erase button until the settings were
// closed.
TEST(Lifecycle, CountdownRunsOutUnderTheSettingsWindow) {
    Scenario s;
    ScopedSettings play(QuickSettings("2"));
    TForm* settings = nullptr;
    bool modalOpen = false, shownUnderIt = false, idleUnderIt = false;
    s.At(1000, Play); // ticks at 2000, 3000 and 4000
    s.At(1500, [] { input::Choose(MainForm->Settings1); });
    s.At(4500, [&] {
        // The settings form is found by being modal, not by name. If none is, the pointer stays
        // null and the conditions below turn false without following it.
        for (TForm* f : Application->Forms())
            if (f->Modal()) settings = f;
        modalOpen = settings && settings->Visible() && !MainForm->WindowEnabled();
        shownUnderIt = SolutionForm->Visible() && SolutionForm->WindowEnabled();
        Erase();
        idleUnderIt =
            MainForm->PlayButton->Enabled() && !SolutionForm->Visible() && settings && settings->Visible();
    });
    s.At(5000, [&] {
        if (settings) input::CloseBox(settings);
    });
    s.RunUntil(5500);
    EXPECT_TRUE(modalOpen);
    EXPECT_TRUE(shownUnderIt);
    EXPECT_TRUE(idleUnderIt);
    // Fatal, because the pointer is followed next. Closing has to hide the form and not destroy it
    // for that read to be valid.
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->Visible());
    EXPECT_TRUE(MainForm->WindowEnabled());
    ExpectState(State::Idle, "after the settings window");
}

// Runs four cases: the jump back or forward, in the search or in the countdown. Play returns when
// the search is done, so the sample times are laid out from that moment and not fixed in advance.
TEST(Lifecycle, ATimeOfDaySetBackOrForwardHoldsNeitherTheSearchNorTheCountdown) {
    // The rarest settings (four used, "3001 - 4000", rounded), so that the search waits through many
    // readings; a delay of 3 s. The time of day jumps an hour while the search runs or while the countdown
    // runs; the ticks come each second of tick time from the end of Play all the same.
    GameSettings rarest;
    rarest.Range = 4;
    rarest.NPropositions = 0;
    rarest.Rounded = true;
    rarest.Delay = "3";
    constexpr std::int64_t kHour = 3'600'000;
    for (std::int64_t jump : {-kHour, kHour}) {
        for (bool inSearch : {true, false}) {
            SCOPED_TRACE(testing::Message() << (jump < 0 ? "back" : "forward")
                                            << (inSearch ? " in the search" : " in the countdown"));
            Scenario s(kNoon);
            ScopedSettings play(rarest);
            std::int64_t end = 0;
            std::vector<std::pair<std::int64_t, String>> seen;
            s.At(1000, [&] {
                Play();
                end = s.Now();
                // Takes four pairs of samples, 1 ms before and 1 ms after each expected tick: 999
                // and 1001, up to 3999 and 4001. A tick early or late by more than that shows up
                // as a wrong caption.
                for (std::int64_t t = end + 999; t <= end + 4001; t += 1000) {
                    // Records the time since the end of Play from the clock, not from t, which is
                    // gone when the step runs.
                    s.At(t, [&] { seen.emplace_back(s.Now() - end, MainForm->temps->Caption()); });
                    s.At(t + 2, [&] { seen.emplace_back(s.Now() - end, MainForm->temps->Caption()); });
                }
            });
            // The jump comes 2 ms after Play starts, or at 2500 for the countdown.
            s.Clock().SetTimeOfDayBy(jump, inSearch ? 1002 : 2500);
            // The last sample is at end + 4001, so the search has to end by about 4000 for the
            // samples to be complete.
            s.RunUntil(8000);
            // Without this the search cases could pass with a jump that came after the search.
            ASSERT_GT(end, 1002) << "the search ends after the jump";
            EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, String>>{{999, "0"},
                                                                          {1001, "3 sec"},
                                                                          {1999, "3 sec"},
                                                                          {2001, "2 sec"},
                                                                          {2999, "2 sec"},
                                                                          {3001, "1 sec"},
                                                                          {3999, "1 sec"},
                                                                          {4001, "0 sec"}}));
            ExpectState(State::SolutionShown, "after the countdown");
        }
    }
}
