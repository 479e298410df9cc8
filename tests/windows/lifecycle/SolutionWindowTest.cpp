// The solution window: its lines, the clipboard text and the two picture buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/StdCtrls.h"
#include "platform/qt/QtForms.h"
#include "tests/windows/lifecycle/Board.h"

using namespace life;

namespace {

// Puts a known text on the clipboard, so that a test can tell whether the copy button has written
// to it.
void SetClipboard(const String& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

// Sets only what changes the puzzle's size and the tip; the other fields, the delay among them,
// keep their defaults. In the cases below nPropositions 0, 1 and 2 show four, five and six
// numbers.
GameSettings Settings(int range, int nPropositions, bool useAll, bool tip) {
    GameSettings s;
    s.Range = range;
    s.NPropositions = nPropositions;
    s.UseAllPropos = useAll;
    s.ShowHowMany = tip;
    return s;
}

// The clipboard text's lines, without their line ends.
std::vector<String> Lines(const String& text) {
    std::vector<String> lines;
    // Each turn looks for the next line end and then steps over its two characters. Empty lines
    // are kept, and text after the last line end is dropped: "a\r\n\r\nb" gives "a" and "".
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != String::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The puzzles in a clipboard text are the reference search's first candidates: the board's (its target
// and first four propositions) and the one whose chain the window shows.
void ExpectDrawn(const String& text, const Puzzle& board, const Puzzle& chain) {
    // Takes the board's puzzle and the chain's puzzle separately, because a window left shown can
    // pair a new board with old lines. It checks a test's literal text, not the game's output.
    const std::vector<String> lines = Lines(text);
    // Fatal for this helper only; it guards the indexing and the begin() + 4 below, while the
    // calling test goes on.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Here is the solution to Find    " + IntToStr(board.Target));
    // Stops at four because the separators after that depend on the count: a fifth number follows
    // a comma, a sixth follows "and".
    const String four = board.PropositionTexts[0] + ", " + board.PropositionTexts[1] + ", " +
                        board.PropositionTexts[2] + ", " + board.PropositionTexts[3];
    // 23 is the length of "The propositions were: ", so the comparison covers that and the four
    // numbers and leaves out whatever follows on the line.
    EXPECT_EQ(lines[1].substr(0, 23 + four.size()), "The propositions were: " + four);
    // The chain starts at the fifth line, after the target, the propositions, the tip and an empty
    // line.
    EXPECT_EQ(std::vector<String>(lines.begin() + 4, lines.end()), ChainLines(chain));
}

} // namespace

// Copies the solution of one puzzle for each layout and compares the whole text. The number of
// chain lines follows the numbers used, not those shown: with five shown and four used, 56 is
// listed among the propositions but the chain has three lines. With the tip off its line stays, as
// "and " alone.
TEST(SolutionWindow, ClipboardTextOfEachCount) {
    // Play at playAt ms after noon seeds the search; each of these first candidates passes.
    struct Case {
        const char* name;
        GameSettings settings;
        // Serves both as the step's virtual time and, added to kNoon, as the seed for the
        // reference search, so the two can't drift apart.
        std::int64_t playAt;
        String text;
    };
    const Case cases[] = {
        {"four shown, four used, tip on", Settings(0, 0, false, true), 1001,
         "Here is the solution to Find    359\r\n"
         "The propositions were: 4, 7, 12, 23\r\n"
         "and Tip : 4 numbers were used\r\n"
         "\r\n"
         "4 x 7 =  28\r\n"
         "28 x 12 =  336\r\n"
         "336 + 23 =  359\r\n"},
        {"five shown, five used, tip on", Settings(0, 1, false, true), 12,
         "Here is the solution to Find    279\r\n"
         "The propositions were: 4, 3, 14, 12, 33\r\n"
         "and Tip : 5 numbers were used\r\n"
         "\r\n"
         "4 x 3 =  12\r\n"
         "12 + 14 =  26\r\n"
         "26 x 12 =  312\r\n"
         "312 - 33 =  279\r\n"},
        {"five shown, four used, tip on", Settings(5, 1, false, true), 1016,
         "Here is the solution to Find    450\r\n"
         "The propositions were: 2, 3, 13, 25, 56\r\n"
         "and Tip : 4 numbers were used\r\n"
         "\r\n"
         "2 + 3 =  5\r\n"
         "5 + 13 =  18\r\n"
         "18 x 25 =  450\r\n"},
        {"six shown, six used, tip on", Settings(5, 2, true, true), 1001,
         "Here is the solution to Find    420\r\n"
         "The propositions were: 4, 7, 12, 23, 58 and 3\r\n"
         "and Tip : 6 numbers were used\r\n"
         "\r\n"
         "4 x 7 =  28\r\n"
         "28 x 12 =  336\r\n"
         "336 + 23 =  359\r\n"
         "359 + 58 =  417\r\n"
         "417 + 3 =  420\r\n"},
        {"six shown, six used, tip off", Settings(5, 2, true, false), 1001,
         "Here is the solution to Find    420\r\n"
         "The propositions were: 4, 7, 12, 23, 58 and 3\r\n"
         "and \r\n"
         "\r\n"
         "4 x 7 =  28\r\n"
         "28 x 12 =  336\r\n"
         "336 + 23 =  359\r\n"
         "359 + 58 =  417\r\n"
         "417 + 3 =  420\r\n"},
    };
    for (const Case& c : cases) {
        const Puzzle drawn = FirstCandidate(c.settings, kNoon + static_cast<std::uint32_t>(c.playAt));
        // Board and chain are the same puzzle here, as the request follows its own Play.
        ExpectDrawn(c.text, drawn, drawn);
        Scenario s(kNoon);
        ScopedSettings play(c.settings);
        // A text no case expects, so a copy that writes nothing can't pass on what an earlier case
        // left behind.
        SetClipboard("before");
        s.At(c.playAt, Play);
        // The request comes 500 ms after Play, ahead of the first tick, so the delay in the
        // settings plays no part.
        s.At(c.playAt + 500, Request);
        s.At(c.playAt + 600, Copy);
        s.RunUntil(c.playAt + 700);
        EXPECT_EQ(ClipboardText(), c.text) << c.name;
        // A chain over n numbers has n - 1 steps, and the labels beyond that must be hidden.
        const std::size_t steps = static_cast<std::size_t>(MainForm->Game().CurrentPuzzle().UsedCount - 1);
        EXPECT_EQ(ShownLines().size(), steps) << c.name;
    }
}

// The target, propositions and tip are taken from the board, the chain from the window's lines.
// With the board empty the first three come out blank, the propositions as bare commas, while the
// lines stay: the last puzzle's after Abort, the empty puzzle's before the first Play.
TEST(SolutionWindow, ClipboardTextWithoutAPuzzleOnTheBoard) {
    const String afterAbort = "Here is the solution to \r\n"
                              "The propositions were: , , , \r\n"
                              "and \r\n"
                              "\r\n"
                              "4 x 7 =  28\r\n"
                              "28 x 12 =  336\r\n"
                              "336 + 23 =  359\r\n"
                              "359 + 58 =  417\r\n"
                              "417 + 3 =  420\r\n";
    const String beforeFirst = "Here is the solution to \r\n"
                               "The propositions were: , , , \r\n"
                               "and \r\n"
                               "\r\n"
                               " \r\n"
                               "0 \r\n"
                               "0 \r\n";
    // Play at 12:00:01.001: the search's first candidate passes.
    const std::vector<String> lines = Lines(afterAbort);
    // The first expected text has no numbers in its head to compare, so only its chain is checked
    // against the reference search.
    EXPECT_EQ(std::vector<String>(lines.begin() + 4, lines.end()),
              ChainLines(FirstCandidate(Settings(5, 2, true, true), kNoon + 1001)));
    {
        Scenario s(kNoon);
        // The tip is on here, so the bare "and " in the expected text shows that Abort has cleared
        // it.
        ScopedSettings play(Settings(5, 2, true, true));
        s.At(1001, Play);
        s.At(1500, Request);
        s.At(2000, Abort);
        s.At(2500, Copy);
        s.RunUntil(3000);
        EXPECT_EQ(ClipboardText(), afterAbort);
    }
    {
        // A separate scope, so that the first Scenario is gone and no puzzle has been drawn when
        // the request comes.
        Scenario s;
        s.At(500, Request);
        s.At(1000, Copy);
        s.RunUntil(1500);
        EXPECT_EQ(ClipboardText(), beforeFirst);
    }
}

// The window stays up through Abort and the second Play, and nothing rewrites its lines in
// between. The copy therefore joins the target 192 and the propositions of the second puzzle to
// the chain of the first, which ends at 420.
TEST(SolutionWindow, CopyUnderAWindowLeftShownPairsTheNewBoardWithTheOldLines) {
    Scenario s(kNoon);
    ScopedSettings play(QuickSettings());
    const String expected = "Here is the solution to Find    192\r\n"
                            "The propositions were: 3, 7, 9, 20, 76 and 6\r\n"
                            "and \r\n"
                            "\r\n"
                            "4 x 7 =  28\r\n"
                            "28 x 12 =  336\r\n"
                            "336 + 23 =  359\r\n"
                            "359 + 58 =  417\r\n"
                            "417 + 3 =  420\r\n";
    // Play at 12:00:01.001 and at 12:00:03.003: the searches' first candidates pass.
    ExpectDrawn(expected, FirstCandidate(QuickSettings(), kNoon + 3003),
                FirstCandidate(QuickSettings(), kNoon + 1001));
    String first, second;
    s.At(1001, Play);
    s.At(1500, Request);
    s.At(2000, Abort);
    s.At(3003, Play);
    s.At(3500, Copy);
    s.At(3600, [&] {
        first = ClipboardText();
        // Overwrites the clipboard between the copies, so the second text proves a second write.
        SetClipboard("other");
        Copy();
        second = ClipboardText();
    });
    // Ends just before the second puzzle's first tick at 4003; copying must leave the countdown
    // running.
    s.RunUntil(4000);
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    ExpectState(State::Running, "after the copies");
}

// The request at 500 puts up the window with the empty puzzle's lines, which gives access to the
// erase button while the game runs. The ticks at 2001 and 3001 show 30 and 29.
TEST(SolutionWindow, EraseStopsACountdownUnderAWindowLeftShown) {
    Scenario s(kNoon);
    ScopedSettings play(QuickSettings());
    s.At(500, Request);
    s.At(1001, Play);
    s.At(3500, Erase);
    // Runs past 4001 and 5001, when further ticks would have changed the caption from "29 sec".
    s.RunUntil(6000);
    ExpectState(State::Idle, "after erase");
    EXPECT_FALSE(SolutionForm->Visible());
    EXPECT_EQ(MainForm->temps->Caption(), "29 sec");
    EXPECT_EQ(MainForm->StatusBar1->PanelText(0), " Click PLAY to start again");
    // The puzzle keeps its data; the lines are still those of the empty puzzle the window came up with.
    EXPECT_EQ(MainForm->Game().CurrentPuzzle().Target, FirstCandidate(QuickSettings(), kNoon + 1001).Target);
    EXPECT_EQ(SolutionForm->Label1->Caption(), " ");
}

// Presses one picture and releases at a chosen point. Any mouse button hides the picture while
// held and its release brings it back, but only the left one, released inside the same picture,
// makes a click.
TEST(SolutionWindow, PictureButtonsClickOnlyOnALeftPressAndReleaseInside) {
    enum class Where { Inside, Outside, OtherPicture };
    struct Case {
        const char* name;
        bool onErase; // the erase button, else the copy button
        Qt::MouseButton button;
        Where release;
        bool click;
    };
    const Case cases[] = {
        {"copy, left, inside", false, Qt::LeftButton, Where::Inside, true},
        {"erase, left, inside", true, Qt::LeftButton, Where::Inside, true},
        {"copy, left, released outside", false, Qt::LeftButton, Where::Outside, false},
        {"erase, left, released outside", true, Qt::LeftButton, Where::Outside, false},
        {"copy, left, released on erase", false, Qt::LeftButton, Where::OtherPicture, false},
        {"erase, left, released on copy", true, Qt::LeftButton, Where::OtherPicture, false},
        {"copy, right", false, Qt::RightButton, Where::Inside, false},
        {"erase, right", true, Qt::RightButton, Where::Inside, false},
        {"erase, middle", true, Qt::MiddleButton, Where::Inside, false},
    };
    for (const Case& c : cases) {
        Scenario s;
        TImage* pressed = c.onErase ? SolutionForm->Image1 : SolutionForm->Image2;
        TImage* other = c.onErase ? SolutionForm->Image2 : SolutionForm->Image1;
        // Each click records whether its picture was back already, then does what the button does.
        std::vector<std::pair<TImage*, bool>> clicks;
        // Wraps both handlers, so that a click on the wrong picture is recorded too. The old
        // handler is copied before it is replaced; the lambda holds the picture and that copy by
        // value because both loop variables end with each turn.
        for (TImage* image : {SolutionForm->Image1, SolutionForm->Image2}) {
            TNotifyEvent action = image->OnClick;
            image->OnClick = [&clicks, image, action](TObject* sender) {
                clicks.push_back({image, image->Visible()});
                action(sender);
            };
        }
        bool hiddenWhileHeld = false, otherWhileHeld = false;
        s.At(500, Request);
        s.At(1000, [&] {
            // Set before the press, so the last check can tell a copy from no copy.
            SetClipboard("before");
            input::Press(pressed, c.button);
            // Read between press and release, the only time the picture is hidden.
            hiddenWhileHeld = !pressed->Visible();
            otherWhileHeld = other->Visible();
            // geometry() is relative to the parent widget and stays valid while the picture is
            // hidden, so its centre can serve as the release point on the form.
            QPoint at = c.release == Where::Inside         ? WidgetOf(pressed)->geometry().center()
                        : c.release == Where::OtherPicture ? WidgetOf(other)->geometry().center()
                                                           : QPoint(5, 5);
            input::ReleaseAt(SolutionForm, at.x(), at.y(), c.button);
        });
        s.RunUntil(1500);
        EXPECT_TRUE(hiddenWhileHeld) << c.name;
        EXPECT_TRUE(otherWhileHeld) << c.name;
        EXPECT_TRUE(pressed->Visible()) << c.name;
        EXPECT_TRUE(other->Visible()) << c.name;
        if (c.click) {
            // Fatal, since the next lines read the first click; it also rejects a click that runs
            // twice.
            ASSERT_EQ(clicks.size(), 1u) << c.name;
            EXPECT_EQ(clicks[0].first, pressed) << c.name;
            EXPECT_FALSE(clicks[0].second) << c.name << ": the click runs before the picture comes back";
        } else {
            EXPECT_TRUE(clicks.empty()) << c.name;
        }
        // What the buttons do, seen from outside.
        EXPECT_EQ(SolutionForm->Visible(), !(c.click && c.onErase)) << c.name;
        // Only a completed click on copy replaces the text.
        EXPECT_EQ(ClipboardText() != "before", c.click && !c.onErase) << c.name;
    }
}

// The first request centres the window on the screen's available area. After it has been moved and
// hidden, the next request must leave it where it was.
TEST(SolutionWindow, ComesUpCentredThenWhereItLastStood) {
    Scenario s;
    QPoint firstCentre, screenCentre, secondPlace, moved(40, 30);
    s.At(500, Request);
    s.At(600, [&] {
        QWidget* w = SolutionForm->ClientWidget()->window();
        firstCentre = w->frameGeometry().center();
        screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        w->move(moved);
    });
    s.At(700, Erase);
    s.At(800, Request);
    s.At(900, [&] { secondPlace = SolutionForm->ClientWidget()->window()->pos(); });
    s.RunUntil(1000);
    // The centres are whole pixels, so rounding may put them a pixel apart on each axis.
    EXPECT_LE((firstCentre - screenCentre).manhattanLength(), 2);
    // move() and pos() both count from the window's frame, so they compare directly.
    EXPECT_EQ(secondPlace, moved);
}

// Three ways of showing the window must each restore it and make it active. The delay of 0 puts
// the countdown's only tick at 2000, between the second minimising and the second record.
TEST(SolutionWindow, BroughtUpFromMinimisedByTheRequestAndTheCountdownsEnd) {
    // The request on a minimised window, the countdown's end (delay 0: one second after Play), then the
    // request on a window closed while minimised.
    Scenario s;
    ScopedSettings settings(QuickSettings("0"));
    // Activates the main window as well, so that a record of the solution window as active can
    // only come from its being brought up.
    auto minimise = [] {
        SolutionForm->Window()->showMinimized();
        MainForm->Window()->activateWindow();
    };
    bool minimisedFirst = false;
    std::vector<bool> minimised, active;
    auto record = [&] {
        minimised.push_back(SolutionForm->Window()->isMinimized());
        active.push_back(QApplication::activeWindow() == SolutionForm->Window());
    };
    s.At(500, Request);
    s.At(600, [&] {
        minimise();
        // Confirms that minimising works where the test runs; otherwise the false values below
        // would prove nothing.
        minimisedFirst = SolutionForm->Window()->isMinimized();
    });
    s.At(700, Request);
    s.At(800, record);
    s.At(900, minimise);
    s.At(1000, Play);
    s.At(2100, record);
    // Closes the window while it is minimised, so the request that follows has to undo both.
    s.At(2200, [&] {
        minimise();
        input::CloseBox(SolutionForm);
    });
    s.At(2300, Request);
    s.At(2400, record);
    s.RunUntil(2500);
    EXPECT_TRUE(minimisedFirst);
    // The length counts too: three entries mean that each record step ran.
    EXPECT_EQ(minimised, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(active, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(SolutionForm->Visible());
}
