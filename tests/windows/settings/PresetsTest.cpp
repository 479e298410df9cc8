// The difficulty slider's five presets, driven with real input on virtual time.
#include <gtest/gtest.h>

#include "tests/windows/settings/SettingsTestSupport.h"

using namespace settings_test;

namespace {

// What a preset writes: label, range, propositions, delay box, use all, tip, name box.
using Row = std::tuple<String, int, int, String, bool, bool, String>;

// Reads the controls in the column order of kRows, so that one == checks a whole preset. The two
// radio groups give zero-based item indexes.
Row Shown() {
    TSettingsForm* f = SettingsForm;
    return {f->DifficultyLabel->Caption(),
            f->RadioGroup1->ItemIndex(),
            f->RadioGroup2->ItemIndex(),
            f->DelaiSpinEdit->Text(),
            f->CheckBox1->Checked(),
            f->CheckBox2->Checked(),
            f->Edit1->Text()};
}

// Row i belongs to slider position i + 1, hence the - 1 where a position picks a row. The first
// two rows differ in label, delay and name alone.
const Row kRows[] = {
    {"Level is EASIEST", 0, 0, "110", true, true, "EASIEST"},
    {"Level is EASY", 0, 0, "100", true, true, "EASY"},
    {"Level is INTERMEDIATE", 1, 1, "60", true, true, "INTERMEDIATE"},
    {"Level is HARD", 3, 2, "60", true, false, "HARD"},
    {"Level is MOST DIFFICULT", 4, 2, "20", true, false, "WOOW"},
};

// Where the thumb's centre stands at a position (the program's setting of a position notifies nothing).
int XOf(TTrackBar* bar, int position) {
    // The thumb is moved, measured and put back, so the caller finds the bar as it was and no
    // preset is applied on the way.
    int keep = bar->Position();
    bar->SetPosition(position);
    int x = Thumb(bar).center().x();
    bar->SetPosition(keep);
    return x;
}

} // namespace

// The walk starts at 1 and the first key already lands on 2, so the first row is checked on the
// way back. The rounded box is ticked beforehand to show that the presets do not clear it.
TEST(Presets, EachPositionAppliesItsRowAndLeavesTheRest) {
    Scenario s;
    TSettingsForm* f = SettingsForm;
    f->RoundedCheckbox->SetChecked(true);
    std::vector<Row> seen;
    std::vector<int> slider;
    std::vector<std::function<void()>> steps;
    auto press = [&](Qt::Key key) {
        // The key is captured by value because press has returned by the time the step runs; the
        // other captures are locals of the test, which outlive the run.
        steps.push_back([&, key] {
            KeyOn(f->DifficultyBar, key);
            seen.push_back(Shown());
            slider.push_back(f->DifficultyBar->Position());
        });
    };
    for (int i = 0; i < 4; ++i) press(Qt::Key_Right);
    for (int i = 0; i < 4; ++i) press(Qt::Key_Left);
    WithSettingsOpen(s, 100, steps);

    EXPECT_EQ(slider, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1}));
    const int rowOf[] = {2, 3, 4, 5, 4, 3, 2, 1};
    ASSERT_EQ(seen.size(), 8u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], kRows[rowOf[i] - 1]) << "step " << i;
    EXPECT_TRUE(f->RoundedCheckbox->Checked());
    EXPECT_FALSE(f->StartUpCheckBox->Checked());
    // The delay slider keeps its starting 45 although the last row wrote 110 into the box; the
    // up-down reports the box's number.
    EXPECT_EQ(f->TrackBar1->Position(), 45);
    EXPECT_EQ(f->UpDown1->Position(), 110);
}

// End jumps from 1 straight to 5. The rounded and startup boxes are set the opposite way round
// from the test above, so both states of each are seen to survive a preset.
TEST(Presets, FivePicksTheLastPropositionItemAndKeepsTheOtherControls) {
    Scenario s;
    TSettingsForm* f = SettingsForm;
    f->StartUpCheckBox->SetChecked(true);
    WithSettingsOpen(s, 100, {[&] { KeyOn(f->DifficultyBar, Qt::Key_End); }});
    EXPECT_EQ(Shown(), kRows[4]);
    EXPECT_EQ(f->RadioGroup2->Items()[static_cast<std::size_t>(f->RadioGroup2->ItemIndex())], "6");
    EXPECT_FALSE(f->RoundedCheckbox->Checked());
    EXPECT_TRUE(f->StartUpCheckBox->Checked());
    EXPECT_EQ(f->TrackBar1->Position(), 45);
    EXPECT_EQ(f->UpDown1->Position(), 20);
}

// A click beside the thumb moves by the page size of 2, so the bar goes from 1 to 3 and passes
// over the second row.
TEST(Presets, ClickRightOfTheThumbAtOneGivesRowThree) {
    Scenario s;
    TTrackBar* bar = SettingsForm->DifficultyBar;
    WithSettingsOpen(
        s, 100, {[&] { ClickAt(WidgetOf(bar), QPoint(Thumb(bar).right() + 8, Thumb(bar).center().y())); }});
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_EQ(Shown(), kRows[2]);
}

TEST(Presets, ClickOnTheThumbAppliesTheRowAgainOverHandChanges) {
    Scenario s;
    TSettingsForm* f = SettingsForm;
    TTrackBar* bar = f->DifficultyBar;
    Row afterHand;
    WithSettingsOpen(s, 100,
                     {[&] {
                          KeyOn(bar, Qt::Key_PageDown);
                          TypeOver(f->DelaiSpinEdit, "90");
                          ClickWidget(f->RadioGroup1->ItemWidget(5));
                          TypeOver(f->Edit1, "mine");
                          afterHand = Shown();
                      },
                      [&] { ClickAt(WidgetOf(bar), Thumb(bar).center()); }});
    // Hand changes leave the label and the slider alone. The click on the resting thumb then keeps
    // position 3 but still notifies, which writes the third row back over 5, "90" and "MINE".
    EXPECT_EQ(afterHand, Row("Level is INTERMEDIATE", 5, 1, "90", true, true, "MINE"));
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_EQ(Shown(), kRows[2]);
}

TEST(Presets, DragAppliesEachRowInTurn) {
    Scenario s;
    TTrackBar* bar = SettingsForm->DifficultyBar;
    std::vector<String> labels;
    TNotifyEvent handler = bar->OnChange;
    // The form's own handler runs first, so the caption read is the one it has just written. It is
    // held as a copy because OnChange itself is replaced here.
    bar->OnChange = [&, handler](TObject* sender) {
        handler(sender);
        labels.push_back(SettingsForm->DifficultyLabel->Caption());
    };
    WithSettingsOpen(s, 100, {[&] {
                         QWidget* w = WidgetOf(bar);
                         QPoint thumb = Thumb(bar).center();
                         int x2 = XOf(bar, 2), x3 = XOf(bar, 3);
                         QTest::mousePress(w, Qt::LeftButton, {}, thumb);
                         QTest::mouseMove(w, QPoint(x2, thumb.y()));
                         QTest::mouseMove(w, QPoint(x2 + 1, thumb.y()));
                         QTest::mouseMove(w, QPoint(x3, thumb.y()));
                         QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(x3, thumb.y()));
                     }});
    // The press and the one-pixel move within position 2 add no label. Reaching 3 and releasing
    // there give INTERMEDIATE twice, as the row is applied again without a change of position.
    EXPECT_EQ(labels,
              (std::vector<String>{"Level is EASY", "Level is INTERMEDIATE", "Level is INTERMEDIATE"}));
    EXPECT_EQ(Shown(), kRows[2]);
}

// End applies the fifth row and Left the fourth, so Play must use HARD: 60 seconds, six
// propositions all used, a target between 2001 and 3000, and no tip.
TEST(Presets, APresetKeptByTheCloseBoxIsWhatTheNextPlayUses) {
    Scenario s;
    WithSettingsOpen(s, 100,
                     {[&] { KeyOn(SettingsForm->DifficultyBar, Qt::Key_End); },
                      [&] { KeyOn(SettingsForm->DifficultyBar, Qt::Key_Left); }});
    int tag = 0;
    s.At(1000, [] { PressPlay(); });
    s.At(1001, [&] { tag = MainForm->Timer->Tag; });
    s.RunUntil(1002);
    EXPECT_EQ(tag, 60);
    const Puzzle& puzzle = MainForm->Game().CurrentPuzzle();
    EXPECT_EQ(puzzle.ShownCount, 6);
    EXPECT_EQ(puzzle.UsedCount, 6);
    EXPECT_GT(puzzle.Target, 2001);
    EXPECT_LT(puzzle.Target, 3000);
    EXPECT_EQ(MainForm->TIP->Caption(), "");
}
