// The settings window: its layout, the rules of its controls, the Default and Help buttons, the delay
// controls, and Play drawing from its controls; the whole game in-process on virtual time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "game/windows/SolutionUnit.h"
#include "platform/Windows.h"
#include "platform/qt/QtForms.h"
#include "tests/windows/settings/SettingsTestSupport.h"

using namespace settings_test;

namespace {

// 12:00:00.012 UTC at 1000 ms: a Play then draws the worked example with the initial settings.
constexpr std::uint32_t kWorkedExampleStart = 12 * 3600 * 1000 + 12 - 1000;

// The control whose widget (or a widget inside it) has the keyboard focus.
String FocusedControl() {
    // Focus often sits on an inner widget, such as one radio button of a group. Climbing through
    // the parents until a widget belongs to a control gives the group's name in that case.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (TControl* c = ControlOfWidget(w)) return c->Name;
    return "(none)";
}

} // namespace

// The controls hold their first values from the start, so Play can read them before the window has
// been shown. The window is then opened and closed untouched to show that neither act writes
// anything.
TEST(SettingsWindow, FirstRunValuesAndPlayBeforeTheWindowWasOpened) {
    Scenario s(kWorkedExampleStart);
    String target;
    int tag = 0, shown = 0;
    s.At(1000, [] { PressPlay(); });
    // Read 1 ms after Play, before a second of the countdown has passed, so the tag is still the
    // full delay of 30.
    s.At(1001, [&] {
        target = MainForm->LeNombreATrouver->Caption();
        tag = MainForm->Timer->Tag;
        shown = MainForm->Game().CurrentPuzzle().ShownCount;
    });
    s.RunUntil(1500);
    EXPECT_FALSE(SettingsForm->Placed()) << "the window was never shown";
    EXPECT_EQ(target, "Find    279");
    EXPECT_EQ(tag, 30);
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(MainForm->TIP->Caption(), "");
    EXPECT_EQ(PlaySettings(), SettingsTuple(0, 1, false, false, false, "30"));

    // Opening and closing the window without touching anything changes nothing.
    WithSettingsOpen(s, 2000, {[] { EXPECT_TRUE(SettingsForm->Visible()); }});
    EXPECT_FALSE(SettingsForm->Visible());
    EXPECT_EQ(PlaySettings(), SettingsTuple(0, 1, false, false, false, "30"));
    // The slider and the box start apart, at 45 and 30: the slider writes the box when it
    // notifies, and merely opening the window does not bring them together.
    EXPECT_EQ(SettingsForm->TrackBar1->Position(), 45);
    EXPECT_EQ(SettingsForm->UpDown1->Position(), 30);
    EXPECT_EQ(SettingsForm->Edit1->Text(), "");
    EXPECT_FALSE(SettingsForm->StartUpCheckBox->Checked());
    // Position 1 is where the slider rests, not a preset already chosen. The caption is still the
    // invitation, and the delay is 30 rather than the 110 that the first preset would write.
    EXPECT_EQ(SettingsForm->DifficultyBar->Position(), 1);
    EXPECT_EQ(SettingsForm->DifficultyLabel->Caption(), "Drag this slider to choose a difficulty");
}

// Compares the form as created with a table of names, parents, bounds, captions and tab orders,
// then checks the properties that only some controls have. The window is not opened: the values
// must be there without it.
TEST(SettingsWindow, FormFileGivesEveryControl) {
    Scenario s;
    TSettingsForm* f = SettingsForm;
    EXPECT_EQ(f->Caption(), "Setup :");
    EXPECT_EQ(f->ClientWidth(), 303);
    EXPECT_EQ(f->ClientHeight(), 356);
    EXPECT_EQ(f->BorderStyle, TFormBorderStyle::bsSingle);
    EXPECT_EQ(f->BorderIcons, unsigned(biSystemMenu));
    EXPECT_EQ(f->Position, TPosition::poScreenCenter);
    EXPECT_EQ(f->HelpContext, 3);
    EXPECT_EQ(f->Color(), clBtnFace);
    EXPECT_EQ(f->Font(), (TFont{"MS Sans Serif", -10, clWindowText, {}}));
    EXPECT_EQ(f->DefaultButton(), nullptr);

    struct Row {
        const char* name;
        const char* parent;
        int left, top, width, height;
        const char* caption;
        int tab; // -1: no tab stop of its own
    };
    // Positions are relative to the parent named in the second column, so Edit1 at 9, 20 lies
    // inside GroupBox3. Tab orders also count within one parent, which is why 0 appears several
    // times.
    const Row rows[] = {
        {"GroupBox4", "SettingsForm", 2, 5, 297, 46, " Predefined settings : ", 6},
        {"DifficultyBar", "GroupBox4", 10, 15, 106, 26, "", 0},
        {"DifficultyLabel", "GroupBox4", 118, 18, 169, 13, "Drag this slider to choose a difficulty", -1},
        {"RadioGroup1", "SettingsForm", 3, 60, 297, 66, " Range : ", 0},
        {"RoundedCheckbox", "SettingsForm", 56, 130, 191, 17, "Would you like rounded numbers ? ", 8},
        {"GroupBox1", "SettingsForm", 3, 152, 191, 116, " Propositions : ", 1},
        {"RadioGroup2", "GroupBox1", 8, 17, 175, 47, " Number of propositions : ", 2},
        {"CheckBox1", "GroupBox1", 15, 71, 121, 17, "Use all propositions", 0},
        {"CheckBox2", "GroupBox1", 15, 90, 171, 17, "Show how many used  (as a tip)", 1},
        {"GroupBox2", "SettingsForm", 200, 152, 97, 116, "Delay :  ", 9},
        {"TrackBar1", "GroupBox2", 5, 30, 91, 26, "", 1},
        {"DelaiSpinEdit", "GroupBox2", 16, 66, 32, 21, "30", 0},
        {"UpDown1", "GroupBox2", 48, 66, 15, 21, "", 2},
        {"Label1", "GroupBox2", 69, 73, 22, 13, "Sec.", -1},
        {"GroupBox3", "SettingsForm", 3, 270, 191, 51, " Save current setting on... ", 2},
        {"Edit1", "GroupBox3", 9, 20, 172, 21, "", 0},
        {"BitBtn1", "SettingsForm", 210, 276, 75, 25, "Default", 3},
        {"BitBtn2", "SettingsForm", 210, 301, 75, 25, "Save", 4},
        {"BitBtn3", "SettingsForm", 210, 326, 75, 25, "Help", 5},
        {"StartUpCheckBox", "SettingsForm", 25, 329, 166, 17, "Use these settings at startup", 7},
    };
    for (const Row& r : rows) {
        auto* c = dynamic_cast<TControl*>(f->FindComponent(r.name));
        // An assertion that stops the test, because the following lines use the pointer.
        ASSERT_NE(c, nullptr) << r.name;
        EXPECT_EQ(c->Parent()->Name, r.parent) << r.name;
        EXPECT_EQ((std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}),
                  (std::vector<int>{r.left, r.top, r.width, r.height}))
            << r.name;
        EXPECT_EQ(c->Caption(), r.caption) << r.name;
        // The two labels carry -1 and are passed over: a tab order is read through TWinControl,
        // and the cast would give null for a control that is not one.
        if (r.tab >= 0) {
            EXPECT_EQ(dynamic_cast<TWinControl*>(c)->TabOrder, r.tab) << r.name;
        }
    }

    EXPECT_EQ(f->RadioGroup1->Items(), (std::vector<String>{"100 - 500", "501 - 1000", "1001 - 2000",
                                                            "2001 - 3000", "3001 - 4000", "100 - 5000"}));
    EXPECT_EQ(f->RadioGroup1->Columns(), 3);
    EXPECT_EQ(f->RadioGroup2->Items(), (std::vector<String>{"4", "5", "6"}));
    EXPECT_EQ(f->RadioGroup2->Columns(), 3);

    EXPECT_EQ(f->RoundedCheckbox->Alignment(), TAlignment::taLeftJustify);
    EXPECT_EQ(f->RoundedCheckbox->Font(), (TFont{"MS Sans Serif", -11, clRed, {}}));
    EXPECT_EQ(f->CheckBox1->Alignment(), TAlignment::taRightJustify);
    const TFont delayFont{"MS Sans Serif", -12, clBlack, {}};
    EXPECT_EQ(f->GroupBox2->Font(), delayFont);
    // The font set on the delay group must also be the font of the controls inside it, whereas the
    // difficulty label further up has the form's own font.
    for (TControl* c : std::vector<TControl*>{f->TrackBar1, f->DelaiSpinEdit, f->UpDown1, f->Label1})
        EXPECT_EQ(c->Font(), delayFont) << c->Name;
    EXPECT_EQ(f->DifficultyLabel->Font(), f->Font());
    EXPECT_FALSE(f->DifficultyLabel->AutoSize);

    EXPECT_EQ(f->Edit1->Hint(), " < 15 characters");
    EXPECT_TRUE(f->Edit1->ShowHint());
    EXPECT_EQ(f->Edit1->CharCase(), TEditCharCase::ecUpperCase);
    EXPECT_EQ(f->Edit1->MaxLength(), 15);
    EXPECT_EQ(f->DelaiSpinEdit->MaxLength(), 3);
    EXPECT_EQ(f->DelaiSpinEdit->CharCase(), TEditCharCase::ecNormal);

    struct Slider {
        TTrackBar* bar;
        int min, max, position, frequency, thumb;
    };
    for (const Slider& b :
         {Slider{f->DifficultyBar, 1, 5, 1, 1, 13}, Slider{f->TrackBar1, 10, 120, 45, 10, 15}}) {
        // The last two numbers are the line and page sizes, the same for both sliders: an arrow
        // key moves by 1, a page by 2. The click and key tests count on these steps.
        EXPECT_EQ((std::vector<int>{b.bar->Min(), b.bar->Max(), b.bar->Position(), b.bar->Frequency(),
                                    b.bar->ThumbLength(), b.bar->LineSize(), b.bar->PageSize()}),
                  (std::vector<int>{b.min, b.max, b.position, b.frequency, b.thumb, 1, 2}))
            << b.bar->Name;
        EXPECT_EQ(b.bar->TickMarks(), TTickMark::tmBottomRight);
        EXPECT_EQ(b.bar->TickStyle(), TTickStyle::tsAuto);
        EXPECT_EQ(b.bar->Orientation(), TTrackBarOrientation::trHorizontal);
    }

    // This link makes the arrows and the box work as one: a step of the up-down reads and writes
    // the text of its associate.
    EXPECT_EQ(f->UpDown1->Associate(), f->DelaiSpinEdit);
    EXPECT_EQ((std::vector<int>{f->UpDown1->Min(), f->UpDown1->Max(), f->UpDown1->Increment}),
              (std::vector<int>{10, 120, 1}));
    EXPECT_FALSE(f->UpDown1->Wrap);
    EXPECT_EQ(f->UpDown1->Orientation, TUDOrientation::udVertical);

    const std::pair<TBitBtn*, String> glyphs[] = {{f->BitBtn1, ":/images/default.xpm"},
                                                  {f->BitBtn2, ":/images/savebtn.xpm"},
                                                  {f->BitBtn3, ":/images/help.xpm"}};
    // None of the three buttons is the default one, which agrees with the form's null
    // DefaultButton above.
    for (const auto& [button, glyph] : glyphs) {
        EXPECT_EQ(button->Glyph, glyph);
        EXPECT_EQ(button->NumGlyphs, 2);
        EXPECT_FALSE(button->Default);
    }
}

// Six items in three columns make two rows filled downwards: column 1 holds items 2 and 3. The
// test compares real widget geometry rather than fixed pixels, so it holds whatever the font's
// measurements are.
TEST(SettingsWindow, RadioGroupsLayTheirItemsOutColumnByColumn) {
    Scenario s;
    auto rect = [](TRadioGroup* g, int i) { return g->ItemWidget(i)->geometry(); };
    auto text = [](TRadioGroup* g, int i) { return static_cast<QRadioButton*>(g->ItemWidget(i))->text(); };
    TRadioGroup* range = SettingsForm->RadioGroup1;
    for (int column = 0; column < 3; ++column) {
        QRect upper = rect(range, 2 * column), lower = rect(range, 2 * column + 1);
        EXPECT_EQ(upper.left(), lower.left()) << column;
        EXPECT_LT(upper.bottom(), lower.top()) << column;
        if (column > 0) {
            // From the second column on, the upper item is compared with the upper item of the
            // column before, for example item 2 with item 0: further right and at the same height.
            EXPECT_LT(rect(range, 2 * column - 2).right(), upper.left()) << column;
            EXPECT_EQ(rect(range, 2 * column - 2).top(), upper.top()) << column;
        }
        EXPECT_TRUE(WidgetOf(range)->rect().contains(lower)) << column;
    }
    EXPECT_EQ(text(range, 0), "100 - 500");
    EXPECT_EQ(text(range, 5), "100 - 5000");

    TRadioGroup* count = SettingsForm->RadioGroup2;
    // Three items in three columns leave one item per column, so they all stand in a single row
    // from left to right.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(rect(count, i).top(), rect(count, 0).top());
        EXPECT_LT(rect(count, i - 1).right(), rect(count, i).left());
    }
    EXPECT_EQ(text(count, 2), "6");
}

// Setting an index from the program limits it to the items there are, with -1 for no selection.
// The second half goes through the mouse and the arrow keys and ends with what Play would read.
TEST(SettingsWindow, RadioGroupIndexRules) {
    Scenario s;
    TRadioGroup* range = SettingsForm->RadioGroup1;
    TRadioGroup* count = SettingsForm->RadioGroup2;
    // Asks the buttons themselves, so that an ItemIndex which is right while the wrong button, or
    // more than one, is lit does not pass.
    auto checkedButtons = [](TRadioGroup* g) {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(g->Items().size()); ++i)
            if (static_cast<QRadioButton*>(g->ItemWidget(i))->isChecked()) on.push_back(i);
        return on;
    };
    struct Case {
        TRadioGroup* group;
        int set, index;
    };
    // Too high an index takes the last item (3 becomes 2 of three, 9 becomes 5 of six) and
    // anything below -1 becomes -1. The cases leave the range group with nothing selected and the
    // other on item 2, which is where the clicks begin.
    for (const Case& c : {Case{count, 3, 2}, Case{range, 9, 5}, Case{range, -5, -1}, Case{range, 0, 0},
                          Case{range, -1, -1}, Case{count, 0, 0}, Case{count, 2, 2}}) {
        c.group->SetItemIndex(c.set);
        EXPECT_EQ(c.group->ItemIndex(), c.index) << c.group->Name << " " << c.set;
        EXPECT_EQ(checkedButtons(c.group), c.index < 0 ? std::vector<int>{} : std::vector<int>{c.index})
            << c.group->Name << " " << c.set;
    }

    // A click selects the item; a click on the selected one keeps it.
    std::vector<int> afterClicks;
    WithSettingsOpen(s, 100,
                     {[&] { ClickWidget(range->ItemWidget(3)); },
                      [&] {
                          // Each step first records what the step before it did, so a click has
                          // 100 ms of virtual time to take effect before it is looked at.
                          afterClicks.push_back(range->ItemIndex());
                          ClickWidget(range->ItemWidget(3));
                      },
                      [&] {
                          afterClicks.push_back(range->ItemIndex());
                          afterClicks.push_back(checkedButtons(range) == std::vector<int>{3});
                          ClickWidget(count->ItemWidget(0));
                      },
                      [&] {
                          afterClicks.push_back(count->ItemIndex());
                          // The arrow keys select round the group.
                          KeyOn(count->ItemWidget(0), Qt::Key_Left);
                          // Left on the first item wraps round to item 2, and Up from there goes
                          // back to item 1, which the next step records.
                          KeyOn(count->ItemWidget(2), Qt::Key_Up);
                      },
                      [&] { afterClicks.push_back(count->ItemIndex()); }});
    // The third entry is a truth value stored as 1: after the second click, item 3 was still the
    // one button checked.
    EXPECT_EQ(afterClicks, (std::vector<int>{3, 3, 1, 0, 1}));
    EXPECT_EQ(PlaySettings(), SettingsTuple(3, 1, false, false, false, "30"));
}

TEST(SettingsWindow, CheckBoxesToggleOnClicksAnywhereOnThem) {
    Scenario s;
    TCheckBox* rounded = SettingsForm->RoundedCheckbox;
    std::vector<bool> seen;
    // A box counts as ticked only if the control and its widget agree. Each call adds two entries,
    // the rounded box first, then CheckBox1, so the six expected values read as three pairs.
    auto record = [&] {
        for (TCheckBox* b : {SettingsForm->RoundedCheckbox, SettingsForm->CheckBox1})
            seen.push_back(b->Checked() && static_cast<QCheckBox*>(WidgetOf(b))->isChecked());
    };
    WithSettingsOpen(
        s, 100,
        {// The caption of the rounded box lies left of its box; a click on its first word counts.
         [&] { ClickAt(WidgetOf(rounded), QPoint(5, WidgetOf(rounded)->height() / 2)); },
         [&] {
             record();
             ClickWidget(WidgetOf(SettingsForm->CheckBox1));
         },
         [&] {
             record();
             // With the caption on the left, the box itself is at the right edge. This click lands
             // there and clears the tick that the click on the caption had set.
             ClickAt(WidgetOf(rounded), QPoint(WidgetOf(rounded)->width() - 4, 8));
         },
         [&] { record(); }});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true, false, true}));
    EXPECT_EQ(PlaySettings(), SettingsTuple(0, 1, true, false, false, "30"));
}

// Tab goes through the parents by their tab order and, within each, through its children:
// GroupBox1 comes second and yields CheckBox1, CheckBox2 and RadioGroup2 before GroupBox3 gives
// Edit1. A radio group is a single stop.
TEST(SettingsWindow, TabOrderFollowsTheLayout) {
    Scenario s;
    std::vector<String> order;
    s.At(100, [] { OpenSettings(); });
    s.At(200, [&] {
        SettingsForm->RadioGroup1->ItemWidget(0)->setFocus();
        // There are thirteen stops, so the fourteenth name must be the first again. UpDown1 has a
        // tab order but does not appear, as Tab passes it by.
        for (int i = 0; i < 14; ++i) {
            order.push_back(FocusedControl());
            input::Key(SettingsForm, Qt::Key_Tab);
        }
        input::CloseBox(SettingsForm);
    });
    s.RunUntil(300);
    EXPECT_EQ(order, (std::vector<String>{"RadioGroup1", "CheckBox1", "CheckBox2", "RadioGroup2", "Edit1",
                                          "BitBtn1", "BitBtn2", "BitBtn3", "DifficultyBar", "StartUpCheckBox",
                                          "RoundedCheckbox", "DelaiSpinEdit", "TrackBar1", "RadioGroup1"}));
}

// The name box turns letters into capitals and stops at 15 of the 17 typed. The delay box stops at
// three characters but takes any kind, so "a?" stays and reaches the settings as typed.
TEST(SettingsWindow, TypingIntoTheNameAndDelayBoxes) {
    Scenario s;
    TEdit* name = SettingsForm->Edit1;
    TEdit* delay = SettingsForm->DelaiSpinEdit;
    std::vector<String> seen;
    WithSettingsOpen(s, 100,
                     {[&] { TypeOver(name, "easy 1"); },
                      [&] {
                          seen.push_back(name->Text());
                          TypeOver(name, "abcdefghijklmnopq");
                      },
                      [&] {
                          seen.push_back(name->Text());
                          TypeOver(delay, "1234");
                      },
                      [&] {
                          seen.push_back(delay->Text());
                          TypeOver(delay, "a?");
                      },
                      [&] { seen.push_back(delay->Text()); }});
    EXPECT_EQ(seen, (std::vector<String>{"EASY 1", "ABCDEFGHIJKLMNO", "123", "a?"}));
    EXPECT_EQ(PlaySettings(), SettingsTuple(0, 1, false, false, false, "a?"));
}

TEST(SettingsWindow, SettingTheUpDownKeepsSixteenBitsWithin10To120) {
    // Before the window was ever shown, as a profile load sets it.
    Scenario s;
    TUpDown* upDown = SettingsForm->UpDown1;
    TEdit* delay = SettingsForm->DelaiSpinEdit;
    struct Case {
        int set;
        String box;
    };
    // The number is cut to its low sixteen bits, read as signed, and then limited to 10 to 120. So
    // 65596 gives 60 and -65436 gives 100, while 65535 counts as -1 and gives 10, not 120.
    // Likewise 32818 is negative once cut and gives 10.
    for (const Case& c : {Case{5, "10"}, Case{200, "120"}, Case{60 + 65536, "60"}, Case{100 - 65536, "100"},
                          Case{32768 + 50, "10"}, Case{65535, "10"}, Case{120, "120"}}) {
        upDown->SetPosition(c.set);
        EXPECT_EQ(delay->Text(), c.box) << c.set;
        EXPECT_EQ(IntToStr(upDown->Position()), c.box) << c.set;
    }
    // The number it already holds is written all the same while the box shows another.
    upDown->SetPosition(60);
    // The box is changed behind the up-down's back; setting 60 a second time must still write it.
    // A shortcut for an unchanged number would leave 45 standing.
    delay->SetText("45");
    upDown->SetPosition(60);
    EXPECT_EQ(delay->Text(), "60");
    EXPECT_FALSE(SettingsForm->Placed());
    // The delay slider does not follow numbers set through the up-down.
    EXPECT_EQ(SettingsForm->TrackBar1->Position(), 45);
}

// A step starts from the number in the box if that lies within 10 to 120, and stops at the ends.
// The arrows and the Up and Down keys follow the same rule.
TEST(SettingsWindow, UpDownStepsFromTheBoxsNumber) {
    Scenario s;
    TUpDown* upDown = SettingsForm->UpDown1;
    TEdit* delay = SettingsForm->DelaiSpinEdit;
    struct Case {
        String box;
        int direction; // +1 up arrow, -1 down arrow, +2 Up key, -2 Down key
        String after;
    };
    // The order matters for the last three cases, whose text is not a number within range: each
    // steps from the position the case before it left. "5" goes from 10 to 11, "ab" from 11 down
    // to 10, and "300" from 10 to 11.
    const Case cases[] = {{"75", 1, "76"}, {"120", 1, "120"}, {"10", -1, "10"},  {"11", -1, "10"},
                          {"75", 2, "76"}, {"75", -2, "74"},  {"120", 2, "120"}, {"10", -2, "10"},
                          {"5", 1, "11"},  {"ab", -1, "10"},  {"300", 1, "11"}};
    std::vector<String> seen;
    std::vector<std::function<void()>> steps;
    for (const Case& c : cases) {
        // The steps hold references to the elements of the table, which must therefore live until
        // WithSettingsOpen has run them.
        steps.push_back([&] {
            TypeOver(delay, c.box);
            if (c.direction == 1 || c.direction == -1) ClickWidget(upDown->ArrowWidget(c.direction));
            else KeyOn(delay, c.direction > 0 ? Qt::Key_Up : Qt::Key_Down);
            seen.push_back(delay->Text());
        });
    }
    WithSettingsOpen(s, 100, steps);
    std::vector<String> expected;
    for (const Case& c : cases) expected.push_back(c.after);
    EXPECT_EQ(seen, expected);
}

// Reading the position takes over the box's number when it is within range; otherwise the last
// good one is returned and the text is left as it is.
TEST(SettingsWindow, UpDownReadsTheLastPositionWhileTheBoxHoldsNoNumberWithinRange) {
    Scenario s;
    TUpDown* upDown = SettingsForm->UpDown1;
    TEdit* delay = SettingsForm->DelaiSpinEdit;
    std::vector<int> read;
    WithSettingsOpen(s, 100,
                     {[&] {
                          TypeOver(delay, "5");
                          read.push_back(upDown->Position());
                          ClickWidget(upDown->ArrowWidget(1));
                      },
                      [&] {
                          read.push_back(upDown->Position());
                          TypeOver(delay, "xyz");
                          read.push_back(upDown->Position());
                          TypeOver(delay, "99");
                          read.push_back(upDown->Position());
                          TypeOver(delay, "-");
                          read.push_back(upDown->Position());
                      }});
    // "5" is too low, so the starting 30 is read and the arrow gives 31. "xyz" keeps 31, "99" is
    // taken over, and "-" then falls back on that 99 rather than on 31.
    EXPECT_EQ(read, (std::vector<int>{30, 31, 31, 99, 99}));
}

// The slider notifies even when its position has not changed, and each notification writes the
// box. That is how a click on the resting thumb replaces the starting 30 with 45.
TEST(SettingsWindow, DelaySliderWritesTheBoxOnEveryNotification) {
    Scenario s;
    TTrackBar* bar = SettingsForm->TrackBar1;
    TEdit* delay = SettingsForm->DelaiSpinEdit;
    std::vector<int> notified;
    TNotifyEvent handler = bar->OnChange;
    // Records the position before passing the call on to the form's handler, which is kept as a
    // copy because the member is overwritten here.
    bar->OnChange = [&, handler](TObject* sender) {
        notified.push_back(bar->Position());
        handler(sender);
    };
    std::vector<String> boxes;
    auto box = [&] { boxes.push_back(delay->Text()); };
    WithSettingsOpen(s, 100,
                     {// At the first opening a click on the thumb alone writes 45.
                      [&] { ClickAt(WidgetOf(bar), Thumb(bar).center()); },
                      [&] {
                          box();
                          KeyOn(bar, Qt::Key_Right);
                      },
                      [&] {
                          box();
                          KeyOn(bar, Qt::Key_PageDown);
                          KeyOn(bar, Qt::Key_End);
                          KeyOn(bar, Qt::Key_Right);
                      },
                      [&] {
                          box();
                          // Left of the thumb: a page back.
                          ClickAt(WidgetOf(bar), Thumb(bar).center() - QPoint(Thumb(bar).width(), 0));
                      },
                      [&] { box(); }});
    // The click on the thumb notifies once, while each key and the page click notify twice. Right
    // at the maximum still gives 120 two more times, and the click left of the thumb goes a page
    // of 2 back to 118.
    EXPECT_EQ(notified, (std::vector<int>{45, 46, 46, 48, 48, 120, 120, 120, 120, 118, 118}));
    EXPECT_EQ(boxes, (std::vector<String>{"45", "46", "120", "118"}));
    EXPECT_EQ(SettingsForm->UpDown1->Position(), 118);
}

TEST(SettingsWindow, DefaultThenCloseBoxAndPlayUsesIt) {
    Scenario s;
    TSettingsForm* f = SettingsForm;
    // A caption that the slider's position does not match is put in first, so that the later check
    // can tell an untouched label from one written again.
    f->DifficultyLabel->SetCaption("Level is HARD");
    WithSettingsOpen(s, 100, {[&] { input::Click(f->BitBtn1); }});
    // Default selects the second range, five propositions, all used, no tip, rounded numbers and
    // 45 seconds. It also names the setting and ticks the startup box, but leaves the difficulty
    // slider and its label alone.
    EXPECT_EQ(PlaySettings(), SettingsTuple(1, 1, true, false, true, "45"));
    EXPECT_EQ(f->Edit1->Text(), "DEFAULT");
    EXPECT_TRUE(f->StartUpCheckBox->Checked());
    EXPECT_EQ(f->DifficultyBar->Position(), 1);
    EXPECT_EQ(f->DifficultyLabel->Caption(), "Level is HARD");
    EXPECT_EQ(f->TrackBar1->Position(), 45);

    int tag = 0;
    s.At(1000, [] { PressPlay(); });
    s.At(1001, [&] { tag = MainForm->Timer->Tag; });
    s.RunUntil(1002);
    EXPECT_EQ(tag, 45);
    const Puzzle& puzzle = MainForm->Game().CurrentPuzzle();
    EXPECT_EQ(puzzle.ShownCount, 5);
    EXPECT_EQ(puzzle.UsedCount, 5);
    // With the second range selected the target lies strictly between 501 and 1000, and rounding
    // makes it a multiple of ten. The puzzle itself is drawn, so its exact number is not checked.
    EXPECT_GT(puzzle.Target, 501);
    EXPECT_LT(puzzle.Target, 1000);
    EXPECT_EQ(puzzle.Target % 10, 0);
    EXPECT_EQ(MainForm->TIP->Caption(), "");
}

TEST(SettingsWindow, HelpButtonAndF1AskForContext3AndEscapeKeepsTheWindow) {
    Scenario s;
    std::vector<bool> open;
    WithSettingsOpen(s, 100,
                     {[&] { input::Click(SettingsForm->BitBtn3); },
                      [&] {
                          open.push_back(SettingsForm->Visible());
                          // The focus is put into the delay box first, so that F1 has to give the
                          // form's help context from inside a control.
                          WidgetOf(SettingsForm->DelaiSpinEdit)->setFocus();
                          input::Key(SettingsForm, Qt::Key_F1);
                      },
                      [&] {
                          open.push_back(SettingsForm->Visible());
                          input::Key(SettingsForm, Qt::Key_Escape);
                      },
                      [&] { open.push_back(SettingsForm->Visible()); }});
    // Escape does not close this window: it is still visible a step later, and the close box is
    // what ends it.
    EXPECT_EQ(open, (std::vector<bool>{true, true, true}));
    // One call comes from the button and one from F1, and both must ask for the same topic in the
    // same help file.
    ASSERT_EQ(s.Help().calls.size(), 2u);
    for (const auto& call : s.Help().calls) {
        EXPECT_EQ(call.command, HELP_CONTEXT);
        EXPECT_EQ(call.data, 3u);
        EXPECT_EQ(call.helpFile, "D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP");
    }
    EXPECT_FALSE(SettingsForm->Visible());
}

// Play may change settings that do not go together, and it shows the result in the controls. Each
// case asks for six propositions, all used, and differs in the range alone.
TEST(SettingsWindow, PlayWritesItsAdjustmentsBackIntoTheControls) {
    struct Case {
        int range;
        SettingsTuple after;
    };
    // For the lowest range the count is lowered to five and "use all" stays. For the next two the
    // six propositions stay and "use all" is cleared instead.
    for (const Case& c : {Case{0, SettingsTuple(0, 1, true, false, false, "30")},
                          Case{1, SettingsTuple(1, 2, false, false, false, "30")},
                          Case{2, SettingsTuple(2, 2, false, false, false, "30")}}) {
        Scenario s;
        SettingsForm->RadioGroup1->SetItemIndex(c.range);
        SettingsForm->RadioGroup2->SetItemIndex(2);
        SettingsForm->CheckBox1->SetChecked(true);
        s.At(100, [] { PressPlay(); });
        s.RunUntil(101);
        EXPECT_EQ(PlaySettings(), c.after) << c.range;
        EXPECT_EQ(MainForm->Game().CurrentPuzzle().ShownCount, c.range == 0 ? 5 : 6) << c.range;
        auto* five = static_cast<QRadioButton*>(SettingsForm->RadioGroup2->ItemWidget(1));
        // The buttons and the tick are checked as well as the settings, since the player must see
        // what Play has changed.
        EXPECT_EQ(five->isChecked(), c.range == 0) << c.range;
        EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(SettingsForm->CheckBox1))->isChecked(), c.range == 0);
    }
}

// The countdown goes on while the settings window is open, so the solution window appears over a
// modal one. It must accept clicks there, although the main window stays disabled until the
// settings window closes.
TEST(SettingsWindow, CountdownEndingWhileItIsOpenBringsUpAUsableSolutionWindow) {
    Scenario s;
    std::vector<bool> during, afterErase;
    s.At(100, [] { PressPlay(); });
    s.At(1000, [] { OpenSettings(); });
    // The countdown of 30 seconds ends 31 seconds after Play.
    s.At(33000, [&] {
        // Play at 100 ms puts the end at 31100 ms, so by 33000 the solution window is up. The
        // click on its image then dismisses it.
        during = {SolutionForm->Visible(), SolutionForm->WindowEnabled(), SettingsForm->Visible(),
                  SettingsForm->Modal(), MainForm->WindowEnabled()};
        input::Click(SolutionForm->Image1);
    });
    s.At(33100, [&] {
        afterErase = {SolutionForm->Visible(), SettingsForm->Visible(), MainForm->PlayButton->Enabled()};
        input::CloseBox(SettingsForm);
    });
    s.RunUntil(33200);
    EXPECT_EQ(during, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(afterErase, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(SettingsForm->Visible());
    // Closing the settings window gives the main window back, even though the solution window came
    // and went in between.
    EXPECT_TRUE(MainForm->WindowEnabled());
}

TEST(SettingsWindow, FirstShowingFocusesTheRangeGroupAndLaterShowingsKeepTheFocus) {
    Scenario s;
    String first, again;
    bool marked = false;
    int difficulty = 0;
    String delay;
    s.At(100, [] { OpenSettings(); });
    s.At(200, [&] {
        first = FocusedControl();
        QWidget* focus = QApplication::focusWidget();
        // This has to be read before any key is sent, because the claim is that the focus mark
        // shows without the keyboard having been used. The null check keeps a missing focus from
        // crashing the test.
        marked = focus && focus->window()->testAttribute(Qt::WA_KeyboardFocusChange);
        // The arrow keys move within the range group, not the difficulty slider.
        input::Key(SettingsForm, Qt::Key_Right);
        // Had the key reached the difficulty slider, it would have moved to 2 and written that
        // preset's 100 into the delay box.
        difficulty = SettingsForm->DifficultyBar->Position();
        delay = SettingsForm->DelaiSpinEdit->Text();
        // Moves the focus away from where the first showing put it, so that the second showing can
        // tell a kept focus from one set afresh.
        SettingsForm->CheckBox1->Widget()->setFocus(Qt::TabFocusReason);
        input::CloseBox(SettingsForm);
    });
    s.At(300, [] { OpenSettings(); });
    s.At(400, [&] {
        again = FocusedControl();
        input::CloseBox(SettingsForm);
    });
    s.RunUntil(500);
    EXPECT_EQ(first, "RadioGroup1");
    EXPECT_TRUE(marked) << "the focus mark shows before any Tab";
    EXPECT_EQ(difficulty, 1);
    EXPECT_EQ(delay, "30");
    // Right moves to the next item in order, item 1, which stands below item 0 and not beside it.
    EXPECT_EQ(SettingsForm->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(again, "CheckBox1");
}
