// The main window and Play, run through the game's own loop on virtual time.
#include <gtest/gtest.h>

#include <set>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "game/windows/MainUnit.h"
#include "tests/support/Scenario.h"

namespace {

// Drives the main window through queued input on virtual time and checks what a player sees:
// captions, status text, box positions and colours. Return starts a game, Ctrl+Alt+A aborts it,
// and a ScopedSettings placed before the run supplies the settings where a game needs special
// ones. Queued steps happen while RunUntil advances the clock, so results are read after the run
// or inside a step. Lists of boxes run from box 1 to box 6.
std::vector<int> BoxLefts() {
    std::vector<int> lefts;
    for (int k = 1; k <= 6; ++k) lefts.push_back(MainForm->Box(k)->Left());
    return lefts;
}

std::vector<bool> BoxesShown() {
    std::vector<bool> shown;
    for (int k = 1; k <= 6; ++k) shown.push_back(MainForm->Box(k)->Visible());
    return shown;
}

void PressPlay() { input::Key(MainForm, Qt::Key_Return); }
void Abort() { input::Key(MainForm, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); }

} // namespace

TEST(MainWindow, StartsIdleWithTheFormFileState) {
    Scenario s;
    s.RunUntil(100);
    EXPECT_TRUE(MainForm->Visible());
    EXPECT_EQ(MainForm->Caption(), "Quorvane"); // the splash window's, never the form file's " Quorvane "
    EXPECT_EQ(MainForm->LeNombreATrouver->Caption(), "");
    EXPECT_EQ(MainForm->temps->Caption(), "0");
    EXPECT_EQ(MainForm->StatusBar1->PanelText(0), " Welcome to Quorvane");
    // With no start-up profile stored, the start-up load names none.
    EXPECT_EQ(MainForm->StatusBar1->PanelText(1), "Settings= ");
    EXPECT_TRUE(MainForm->PlayButton->Enabled());
    EXPECT_EQ(BoxLefts(), (std::vector<int>{140, 60, 180, 20, 100, 220}));
    EXPECT_EQ(BoxesShown(), std::vector<bool>(6, false));
}

// The form file's positions are no slots: the first two games each move every box 25 to the right,
// box 1 from 140 to 165 and 190. The third puts the boxes on the slots 25 to 275, 50 apart, and
// the fourth moves each one slot on, with 275 going round to 25.
TEST(MainWindow, BoxesRotateThroughTheSlots) {
    Scenario s;
    std::vector<std::vector<int>> after;
    for (int i = 0; i < 4; ++i) {
        s.At(1000 + i * 1000, [] { PressPlay(); });
        // The abort is needed between rounds because Play is disabled while a game runs.
        s.At(1500 + i * 1000, [&] {
            after.push_back(BoxLefts());
            Abort();
        });
    }
    s.RunUntil(6000);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], (std::vector<int>{165, 85, 205, 45, 125, 245}));
    EXPECT_EQ(after[1], (std::vector<int>{190, 110, 230, 70, 150, 270}));
    EXPECT_EQ(after[2], (std::vector<int>{125, 275, 75, 225, 175, 25}));
    EXPECT_EQ(after[3], (std::vector<int>{175, 25, 125, 275, 225, 75}));
}

TEST(MainWindow, EverySlotLiesWhollyInsideTheWindowAndOnTheStrip) {
    Scenario s;
    s.RunUntil(10);
    QWidget* client = MainForm->ClientWidget();
    // geometry() is relative to the parent widget, so strip and box can be compared only as
    // children of the same parent.
    QRect strip = WidgetOf(MainForm->Panel1)->geometry();
    for (int slot = 25; slot <= 275; slot += 50) {
        MainForm->Edit1->SetLeft(slot);
        QRect box = WidgetOf(MainForm->Edit1)->geometry();
        EXPECT_TRUE(client->rect().contains(box)) << slot;
        EXPECT_TRUE(strip.contains(box)) << slot;
    }
}

TEST(MainWindow, PlayShowsTheWorkedExample) {
    // 12:00:00.012 UTC at the moment of Play: the first candidate passes.
    GameSettings settings;
    settings.ShowHowMany = true;
    // The clock starts at 43,199,012 ms, so Play at 1000 falls on 43,200,012, the moment the
    // puzzle is drawn from.
    Scenario s(12 * 3600 * 1000 + 12 - 1000);
    ScopedSettings play(settings);
    s.At(1000, [] { PressPlay(); });
    s.RunUntil(1500);
    EXPECT_EQ(MainForm->LeNombreATrouver->Caption(), "Find    279");
    EXPECT_EQ(MainForm->TIP->Caption(), "Tip : 5 numbers were used");
    std::vector<String> texts;
    for (int k = 1; k <= 6; ++k) texts.push_back(MainForm->Box(k)->Text());
    // The sixth box has a number too, although only five are shown.
    EXPECT_EQ(texts, (std::vector<String>{"4", "3", "14", "12", "33", "4"}));
    EXPECT_EQ(BoxesShown(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(MainForm->StatusBar1->PanelText(0), "  OK, you can start playing now !");
    EXPECT_FALSE(MainForm->PlayButton->Enabled());
    EXPECT_TRUE(MainForm->Timer->Enabled());
    EXPECT_EQ(MainForm->Timer->Tag, 30);
    EXPECT_EQ(MainForm->temps->Caption(), "0");
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(MainWindow, ShownBoxesFollowTheCountAndTheTipCanBeOff) {
    struct Case {
        int nPropositions;
        std::vector<bool> shown;
    };
    // NPropositions is a choice, not a count: 0, 1 and 2 show 4, 5 and 6 boxes, and the last boxes
    // are the hidden ones.
    for (const Case& c :
         {Case{0, {true, true, true, true, false, false}}, Case{1, {true, true, true, true, true, false}},
          Case{2, {true, true, true, true, true, true}}}) {
        GameSettings settings;
        settings.Range = 5;
        settings.NPropositions = c.nPropositions;
        Scenario s;
        ScopedSettings play(settings);
        s.At(100, [] { PressPlay(); });
        s.RunUntil(5000);
        EXPECT_EQ(BoxesShown(), c.shown) << c.nPropositions;
        EXPECT_EQ(MainForm->TIP->Caption(), "");
        EXPECT_EQ(MainForm->Game().CurrentPuzzle().ShownCount, c.nPropositions + 4);
    }
}

TEST(MainWindow, DelayTexts) {
    struct Case {
        String delay;
        bool starts;
        int tag;
    };
    // Leading blanks pass but a trailing one does not; $1E and 0x1E are both hexadecimal for 30. A
    // negative number is a valid integer, so -5 starts the timer with -5.
    const Case cases[] = {{"30", true, 30},   {" 30", true, 30}, {"30 ", false, 0}, {"$1E", true, 30},
                          {"0x1E", true, 30}, {"-5", true, -5},  {"abc", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        GameSettings settings;
        settings.Delay = c.delay;
        Scenario s;
        ScopedSettings play(settings);
        std::vector<MessageBoxRecord> boxes;
        s.At(100, [] { PressPlay(); });
        s.At(200, [&] {
            boxes = s.Messages();
            input::PressOk();
        });
        s.RunUntil(300);
        // The delay is converted after the puzzle is on show, so a bad text leaves the boxes, the
        // target and the status text in place and Play disabled, with just the timer not started.
        EXPECT_EQ(MainForm->Timer->Enabled(), c.starts) << "'" << c.delay << "'";
        EXPECT_FALSE(MainForm->PlayButton->Enabled());
        EXPECT_EQ(MainForm->StatusBar1->PanelText(0), "  OK, you can start playing now !");
        EXPECT_NE(MainForm->LeNombreATrouver->Caption(), "");
        EXPECT_TRUE(MainForm->Edit4->Visible());
        if (c.starts) {
            EXPECT_EQ(MainForm->Timer->Tag, c.tag);
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u) << "'" << c.delay << "'";
            EXPECT_EQ(boxes[0].icon, MessageBoxRecord::Icon::Error);
            EXPECT_EQ(boxes[0].caption, "Quorvane");
            EXPECT_EQ(boxes[0].text, "'" + c.delay + "' is not a valid integer value.");
            EXPECT_EQ(MainForm->Timer->Tag, 0);
        }
    }
}

TEST(MainWindow, TheSearchServesNothing) {
    // The rarest settings take many clock readings; input due meanwhile waits until Play has returned.
    GameSettings settings;
    settings.Range = 4;
    settings.NPropositions = 0;
    settings.UseAllPropos = true;
    settings.Rounded = true;
    Scenario s;
    ScopedSettings play(settings);
    bool playDone = false;
    std::int64_t servedAt = 0;
    s.At(100, [] { PressPlay(); });
    s.At(101, [&] {
        servedAt = s.Now();
        playDone = !MainForm->PlayButton->Enabled() && MainForm->Timer->Enabled();
    });
    s.RunUntil(20000);
    EXPECT_TRUE(playDone);
    // Shows that the search itself used up virtual time past 101; without that, the waiting input
    // would prove nothing.
    EXPECT_GT(servedAt, 101) << "the search ended before the input was due";
}

TEST(MainWindow, ErrorBoxAddsAFullStopAfterCharactersAboveIt) {
    struct Case {
        String message, shown;
    };
    // The last character decides by its code: '/' (2F) lies just above the full stop (2E) and gets
    // one, '-' (2D) and '!' (21) lie below and do not. An empty message stays empty.
    const Case cases[] = {{"abc", "abc."}, {"abc.", "abc."}, {"abc!", "abc!"},
                          {"a-", "a-"},    {"a/", "a/."},    {"", ""}};
    Scenario s;
    for (const Case& c : cases) {
        // The scenario is shared, so times count from the present moment, and the newest box is
        // the last in the list.
        s.At(s.Now() + 10, [&] { Application->ShowException(c.message); });
        s.At(s.Now() + 20, [] { input::PressOk(); });
        s.RunUntil(s.Now() + 30);
        ASSERT_FALSE(s.Messages().empty());
        EXPECT_EQ(s.Messages().back().text, c.shown);
        EXPECT_EQ(s.Messages().back().icon, MessageBoxRecord::Icon::Error);
    }
}

TEST(MainWindow, DisabledControlsWriteTheirTextInGrey) {
    // Every colour a control is drawn with.
    auto textColours = [](TControl* c) {
        QImage image = WidgetOf(c)->grab().toImage();
        std::set<QRgb> colours;
        // The mask drops the alpha byte; opaque black reads as FF000000 and would otherwise not
        // equal 000000.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return colours;
    };
    const QRgb black = 0x000000, grey = 0x808080;
    Scenario s;
    std::set<QRgb> playOn, playOff, boxOff;
    // Both states are taken in one step, since Play has disabled the button by the time the key
    // press returns and grab() draws the widget at once.
    s.At(1000, [&] {
        playOn = textColours(MainForm->PlayButton);
        PressPlay();
        playOff = textColours(MainForm->PlayButton);
        boxOff = textColours(MainForm->Box(1));
    });
    s.RunUntil(1500);
    // Black text of its own font while enabled; the grey text colour once disabled.
    EXPECT_TRUE(playOn.count(black));
    EXPECT_FALSE(playOn.count(grey));
    EXPECT_FALSE(playOff.count(black));
    EXPECT_TRUE(playOff.count(grey));
    // The proposition boxes are disabled too.
    EXPECT_FALSE(MainForm->Box(1)->Enabled());
    EXPECT_FALSE(boxOff.count(black));
    EXPECT_TRUE(boxOff.count(grey));
}
