// The load/delete window: its layout, the combo box's rules, Load and Delete on store-file fixtures, and
// what the window carries from one showing to the next; the whole game in-process on virtual time.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include "platform/qt/QtForms.h"
#include "settings/SetSelectUnit.h"
#include "tests/windows/profiles/ProfileTestSupport.h"

using namespace profiles_test;

namespace {

const String kReloaded = "OK, the settings have been reloaded.";

// Load and Delete share this text. The name appears as the combo box holds it, in upper case, so
// typing "zz" gives Missing("ZZ").
String Missing(const String& name) {
    return "There is a problem : The Settings called: '" + name + "' don't exist.";
}

// Asks the form anew at each call and keeps no pointer, since a test may replace the Scenario, as
// the one that checks the next start does. The cast relies on the widget being a QComboBox.
QComboBox* Combo() { return static_cast<QComboBox*>(SetSelctForm->ComboBox1->Widget()); }

// Sends one key at a time, so completion and change reports happen per letter. Text goes in at the
// cursor and replaces a selection, which is how the next letter takes the place of a completed
// tail.
void Type(const String& text) {
    Combo()->lineEdit()->setFocus();
    QTest::keyClicks(Combo()->lineEdit(), QString::fromStdString(text));
}

// Selecting the whole text first makes it a single key press, with no shorter text in between that
// could be completed again.
void Erase() {
    Combo()->lineEdit()->selectAll();
    QTest::keyClick(Combo()->lineEdit(), Qt::Key_Backspace);
}

// Picks a listed name with the mouse from the dropped list.
void PickWithMouse(int index) {
    // The list has to be open before the click, since the rows get their places on the screen from
    // it. The index counts in sorted order, not in the order of the store file.
    Combo()->showPopup();
    QAbstractItemView* view = Combo()->view();
    // visualRect gives coordinates within the viewport, so the click goes to the viewport and not
    // to the view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(index, 0)).center());
}

void ClickLoad() { input::Click(SetSelctForm->BitBtn1); }
void ClickDelete() { input::Click(SetSelctForm->BitBtn2); }

// Reads the names from the form's own Items; ShownList reads them from the Qt widget, so a list
// that failed to reach the widget would show as a difference.
std::vector<String> Listed() {
    std::vector<String> names;
    for (int i = 0; i < SetSelctForm->ComboBox1->Items.Count(); ++i)
        names.push_back(SetSelctForm->ComboBox1->Items.Strings(i));
    return names;
}

// The list as the widget shows it.
std::vector<String> ShownList() {
    std::vector<String> names;
    for (int i = 0; i < Combo()->count(); ++i) names.push_back(Combo()->itemText(i).toStdString());
    return names;
}

// Opens the window through its menu entry and then runs the steps in order. A step that brings up
// a message box is the last thing done before a step that presses OK, so the two must not be
// merged into one. Callers read their results right after this returns.
void InLoadWindow(Scenario& s, std::int64_t from, const std::vector<std::function<void()>>& steps) {
    InWindow(
        s, [] { input::Choose(MainForm->Loadsettings1); }, from, steps);
}

// What a step of the timeline sees of the window.
struct Seen {
    // Plain copies, so what was seen stays valid after the window changes or closes. Look fills
    // the fields by position, so their order has to match its list.
    bool shown = false;
    String text;
    bool loadEnabled = false;
    std::vector<String> list;
};
Seen Look() {
    return {SetSelctForm->Visible(), SetSelctForm->ComboBox1->Text(), SetSelctForm->BitBtn1->Enabled(),
            Listed()};
}

// The dword digits are hexadecimal: the Delay of 00000064 is 100. Loading these lines is expected
// to give the controls 2, true, 0, true, true, 100.
const std::vector<String> kSix = {"\"Range\"=dword:00000002",         "\"Rounded\"=dword:00000001",
                                  "\"NPropositions\"=dword:00000000", "\"UseAllPropos\"=dword:00000001",
                                  "\"ShowHowMany\"=dword:00000001",   "\"Delay\"=dword:00000064"};

} // namespace

TEST(LoadDeleteWindow, FormFileGivesTheWindowAndItsControls) {
    Scenario s;
    TSetSelctForm* f = SetSelctForm;
    EXPECT_EQ(f->Caption(), "Select the settings to load / delete");
    EXPECT_EQ(f->ClientWidth(), 160);
    EXPECT_EQ(f->ClientHeight(), 86);
    EXPECT_EQ(f->BorderStyle, TFormBorderStyle::bsToolWindow);
    EXPECT_EQ(f->BorderIcons, unsigned(biSystemMenu));
    EXPECT_EQ(f->BorderWidth, 1);
    EXPECT_EQ(f->Color(), clBtnFace);
    EXPECT_EQ(f->HelpContext, 3);
    EXPECT_EQ(f->Position, TPosition::poScreenCenter);
    EXPECT_EQ(f->DefaultButton(), f->BitBtn1);
    struct Row {
        TControl* control;
        int left, top, width, height;
        const char* caption;
        bool bold;
    };
    // The bevel has the size of the whole client area, 160 by 86, and the other controls lie
    // inside it. Its font is not compared, as the check below skips it.
    for (const Row& r :
         {Row{f->Bevel1, 0, 0, 160, 86, "", false}, Row{f->Label1, 11, 4, 78, 13, "Settings' list :", true},
          Row{f->ComboBox1, 9, 21, 142, 21, "", true}, Row{f->BitBtn1, 10, 50, 65, 30, "Load", false},
          Row{f->BitBtn2, 85, 50, 65, 30, "Delete", false}}) {
        EXPECT_EQ(
            std::make_tuple(r.control->Left(), r.control->Top(), r.control->Width(), r.control->Height()),
            std::make_tuple(r.left, r.top, r.width, r.height))
            << r.control->Name;
        EXPECT_EQ(r.control->Caption(), r.caption) << r.control->Name;
        if (r.control != f->Bevel1) {
            EXPECT_EQ(r.control->Font(),
                      (TFont{"MS Sans Serif", -11, clWindowText,
                             r.bold ? std::set{TFontStyle::fsBold} : std::set<TFontStyle>{}}))
                << r.control->Name;
        }
    }
    EXPECT_EQ(f->Bevel1->Shape, TBevelShape::bsBox);
    EXPECT_EQ(f->Bevel1->Style, TBevelStyle::bsLowered);
    EXPECT_TRUE(f->ComboBox1->Sorted());
    // This is why the tests type in small letters and expect capitals, and why the stored name
    // "delta" is listed as "DELTA".
    EXPECT_EQ(f->ComboBox1->CharCase(), TEditCharCase::ecUpperCase);
    EXPECT_EQ(f->ComboBox1->DropDownCount, 8);
    EXPECT_EQ(Combo()->maxVisibleItems(), 8);
    EXPECT_TRUE(Combo()->isEditable());
    EXPECT_EQ(f->BitBtn1->Glyph, ":/images/load.xpm");
    EXPECT_EQ(f->BitBtn2->Glyph, ":/images/delete.xpm");
    for (TBitBtn* b : {f->BitBtn1, f->BitBtn2}) {
        EXPECT_EQ(b->NumGlyphs, 2) << "a greyed form for the disabled state";
        QPixmap glyph = qtbridge::LoadPicture(b->Glyph);
        // Two pictures of 16 by 16 side by side, which fits the NumGlyphs of 2: one for the normal
        // state and one for the disabled state.
        EXPECT_EQ(glyph.size(), QSize(32, 16)) << b->Glyph;
    }
    // Nothing has been typed yet, and Load follows the edit text. Delete stays enabled and has to
    // cope with an empty name itself.
    EXPECT_FALSE(f->BitBtn1->Enabled());
    EXPECT_TRUE(f->BitBtn2->Enabled());

    // Tab order combo, Load, Delete; F1 anywhere asks for help context 3.
    std::vector<QWidget*> focus;
    InLoadWindow(s, 200,
                 {[&] {
                      // The letter enables Load. A disabled button takes no focus, so without it
                      // the first Tab would pass Load by and end on Delete.
                      Type("x");
                      focus.push_back(QApplication::focusWidget());
                      input::Key(f, Qt::Key_Tab);
                      focus.push_back(QApplication::focusWidget());
                      input::Key(f, Qt::Key_Tab);
                      focus.push_back(QApplication::focusWidget());
                      input::Key(f, Qt::Key_F1);
                  },
                  [] { input::CloseBox(SetSelctForm); }});
    ASSERT_EQ(focus.size(), 3u);
    // Either widget may hold the focus, as an editable combo box shares it with its line edit.
    EXPECT_TRUE(focus[0] == Combo() || focus[0] == Combo()->lineEdit());
    EXPECT_EQ(focus[1], f->BitBtn1->Widget());
    EXPECT_EQ(focus[2], f->BitBtn2->Widget());
    ASSERT_EQ(s.Help().calls.size(), 1u);
    EXPECT_EQ(s.Help().calls[0].data, 3u);
}

TEST(LoadDeleteWindow, FirstShowingWithNoProfiles) {
    Scenario s;
    // Lets the start-up finish before the store file is removed, so the window opened at 200 is
    // what meets the missing file.
    s.RunUntil(100);
    std::filesystem::remove(s.StoreFile());
    Seen seen;
    InLoadWindow(s, 200,
                 {[&] { seen = Look(); }, [] { ClickDelete(); }, [] { input::CloseBox(SetSelctForm); }});
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "");
    EXPECT_FALSE(seen.loadEnabled);
    EXPECT_TRUE(seen.list.empty());
    EXPECT_TRUE(s.Messages().empty()) << "Delete with an empty name shows nothing";
    EXPECT_TRUE(StoreDocument(s).KeyExists(kSetup)) << "the showing makes the Setup key";
    EXPECT_FALSE(SetSelctForm->Visible());
}

TEST(LoadDeleteWindow, TheListIsSortedInUpperCaseAndPicksReportAChange) {
    // The names are stored out of order and in mixed case, so neither the sorting nor the capitals
    // can come out right by chance.
    Scenario s(WithStore{Store("", {{"delta", {}}, {"B", {}}, {"Easy", {}}, {"A", {}}})});
    std::vector<Seen> seen;
    std::vector<String> shown;
    InLoadWindow(s, 200,
                 {[&] {
                      shown = ShownList();
                      // With nothing chosen yet, Down takes the first entry, "A". The click that
                      // follows takes index 3, which is "EASY" in the sorted list.
                      QTest::keyClick(Combo()->lineEdit(), Qt::Key_Down);
                      seen.push_back(Look());
                      PickWithMouse(3);
                  },
                  [&] {
                      // The mouse pick is looked at in the next step, once the loop has had a turn
                      // to deal with the click.
                      seen.push_back(Look());
                      Erase();
                      seen.push_back(Look());
                  },
                  [] { input::CloseBox(SetSelctForm); }});
    EXPECT_EQ(shown, (std::vector<String>{"A", "B", "DELTA", "EASY"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].text, "A");
    EXPECT_TRUE(seen[0].loadEnabled) << "a pick enables Load";
    EXPECT_EQ(seen[1].text, "EASY");
    EXPECT_TRUE(seen[1].loadEnabled);
    EXPECT_EQ(seen[2].text, "");
    EXPECT_FALSE(seen[2].loadEnabled) << "erasing the edit text disables Load";
}

TEST(LoadDeleteWindow, TypingCompletesToTheFirstListedNameThatBeginsSo) {
    Scenario s(WithStore{Store("", {{"DELTA", {}}, {"DEFAULT", {}}})});
    struct Step {
        String text, selected;
        int selStart, selLength;
    };
    std::vector<Step> steps;
    // Takes the selection from both sides, as text from Qt's line edit and as start and length
    // from the form's combo box, so the two views have to agree.
    auto look = [&] {
        TComboBox* c = SetSelctForm->ComboBox1;
        steps.push_back(
            {c->Text(), Combo()->lineEdit()->selectedText().toStdString(), c->SelStart(), c->SelLength()});
    };
    int changes = 0;
    InLoadWindow(s, 200,
                 {[&] {
                      // The window's own handler is copied before it is replaced, then called
                      // after the count goes up. Without that call Load would no longer follow the
                      // text.
                      TNotifyEvent original = SetSelctForm->ComboBox1->OnChange;
                      SetSelctForm->ComboBox1->OnChange = [&changes, original](TObject* sender) {
                          ++changes;
                          original(sender);
                      };
                      Type("de");
                      look();
                      Type("l");
                      look();
                      Type("x");
                      look();
                  },
                  [] { input::CloseBox(SetSelctForm); }});
    ASSERT_EQ(steps.size(), 3u);
    // "DE" fits both names, and DEFAULT comes first in the sorted list. The two typed letters stay
    // and the other 7 - 2 = 5 are selected, ready to be typed over.
    EXPECT_EQ(std::make_tuple(steps[0].text, steps[0].selected, steps[0].selStart, steps[0].selLength),
              std::make_tuple(String("DEFAULT"), String("FAULT"), 2, 5));
    // The L replaces the selected FAULT, which leaves "DEL". DELTA is now the first match, with 5
    // - 3 = 2 letters selected.
    EXPECT_EQ(std::make_tuple(steps[1].text, steps[1].selected, steps[1].selStart, steps[1].selLength),
              std::make_tuple(String("DELTA"), String("TA"), 3, 2));
    // No name begins with "DELX", so the text stays as typed, the cursor stands after the fourth
    // letter and nothing is selected.
    EXPECT_EQ(std::make_tuple(steps[2].text, steps[2].selected, steps[2].selStart, steps[2].selLength),
              std::make_tuple(String("DELX"), String(""), 4, 0));
    EXPECT_EQ(changes, 3) << "one for D, none for E (DEFAULT stays), one for L, one for X";

    // Filling the list again at the next showing keeps the edit text and reports nothing.
    Seen again;
    // The counting handler is still in place, so a change reported while the list is filled again
    // would raise the count above 3.
    InLoadWindow(s, 1000, {[&] { again = Look(); }, [] { input::CloseBox(SetSelctForm); }});
    EXPECT_EQ(again.text, "DELX");
    EXPECT_EQ(again.list, (std::vector<String>{"DEFAULT", "DELTA"}));
    EXPECT_EQ(changes, 3);
}

TEST(LoadDeleteWindow, ATypedNameActsAsAPickedOne) {
    Scenario s(WithStore{Store("", {{"EASY", kSix}})});
    std::vector<Seen> seen;
    InLoadWindow(s, 200,
                 {[&] {
                      // No listed name begins with Z. Load is enabled by the text alone, so the
                      // click goes through and the name is looked up and not found.
                      Type("zz");
                      ClickLoad();
                  },
                  [] { input::PressOk(); },
                  [&] {
                      seen.push_back(Look());
                      ClickDelete();
                  },
                  [] { input::PressOk(); },
                  [&] {
                      seen.push_back(Look());
                      Erase();
                      Type("easy");
                      // Return reaches Load because BitBtn1 is the form's default button; no click
                      // is involved.
                      input::Key(SetSelctForm, Qt::Key_Return);
                  },
                  [] { input::PressOk(); }, [&] { seen.push_back(Look()); }});
    EXPECT_EQ(MessageTexts(s), (std::vector<String>{Missing("ZZ"), Missing("ZZ"), kReloaded}));
    ASSERT_EQ(seen.size(), 3u);
    // After a failed Load and after a failed Delete the window has to look the same: still open,
    // with the text kept and the list untouched.
    for (int k : {0, 1}) {
        EXPECT_TRUE(seen[k].shown);
        EXPECT_EQ(seen[k].text, "ZZ");
        EXPECT_TRUE(seen[k].loadEnabled);
        EXPECT_EQ(seen[k].list, std::vector<String>{"EASY"});
    }
    EXPECT_FALSE(seen[2].shown) << "a load closes the window";
    EXPECT_EQ(Controls(), (Six{2, true, 0, true, true, 100, "100"}));
    EXPECT_EQ(ProfilePanel(), "Settings= EASY");
    // The failed Delete of ZZ took nothing else with it.
    EXPECT_EQ(StoreDocument(s).SubkeyNames(kSetup), std::vector<String>{"EASY"});
}

TEST(LoadDeleteWindow, LoadSetsTheValuesPresentAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<String> lines;
        // The order is Range, Rounded, NPropositions, UseAllPropos, ShowHowMany and Delay, then
        // the delay as its edit box shows it. The test sets the first six; the text has to follow
        // the delay by itself.
        Six before, after;
        std::vector<String> messages;
        bool closed;
        String panel;
    } cases[] = {
        {"partial",
         {"\"Delay\"=dword:00000032", "\"Range\"=dword:00000004"},
         kFirstRun,
         {4, false, 1, false, false, 50, "50"},
         {kReloaded},
         true,
         "Settings= P"},
        {"empty", {}, kFirstRun, kFirstRun, {kReloaded}, true, "Settings= P"},
        {"all six over other states",
         {"\"Range\"=dword:00000000", "\"Rounded\"=dword:00000000", "\"NPropositions\"=dword:00000000",
          "\"UseAllPropos\"=dword:00000000", "\"ShowHowMany\"=dword:00000000", "\"Delay\"=dword:0000000a"},
         {5, true, 2, true, true, 120, "120"},
         {0, false, 0, false, false, 10, "10"},
         {kReloaded},
         true,
         "Settings= P"},
        {"a wrong type in the middle",
         {"\"Range\"=dword:00000002", "\"Rounded\"=dword:00000001", "\"NPropositions\"=\"x\"",
          "\"UseAllPropos\"=dword:00000001"},
         kFirstRun,
         {2, true, 1, false, false, 30, "30"},
         {"Invalid data type for 'NPropositions'"},
         false,
         "Settings= OTHER"},
    };
    // In "partial", Delay 0x32 becomes 50 and Range becomes 4, while the other four keep their
    // earlier state. In the case with the wrong type, Range and Rounded are set, the load stops at
    // the third value, and UseAllPropos stays off although its line is valid.
    for (const Case& c : cases) {
        // OTHER is the start-up name but has no profile in the store. The panel shows it all the
        // same, so a load that fails is seen to leave the panel as it was.
        const std::string bytes = Store("OTHER", {{"P", c.lines}});
        Scenario s(WithStore{bytes});
        s.RunUntil(100);
        TSettingsForm* f = SettingsForm;
        f->RadioGroup1->SetItemIndex(std::get<0>(c.before));
        f->RoundedCheckbox->SetChecked(std::get<1>(c.before));
        f->RadioGroup2->SetItemIndex(std::get<2>(c.before));
        f->CheckBox1->SetChecked(std::get<3>(c.before));
        f->CheckBox2->SetChecked(std::get<4>(c.before));
        f->UpDown1->SetPosition(std::get<5>(c.before));
        // These two controls belong to no stored value. They get unusual states here so that a
        // load which resets them is noticed.
        f->Edit1->SetText("KEEP");
        f->StartUpCheckBox->SetChecked(true);
        bool shown = true;
        InLoadWindow(s, 200,
                     {[] {
                          Type("p");
                          ClickLoad();
                      },
                      [] { input::PressOk(); }, [&] { shown = SetSelctForm->Visible(); }});
        EXPECT_EQ(Controls(), c.after) << c.what;
        EXPECT_EQ(MessageTexts(s), c.messages) << c.what;
        EXPECT_EQ(shown, !c.closed) << c.what;
        EXPECT_EQ(ProfilePanel(), c.panel) << c.what;
        // Load writes into the controls of a form that has not been shown, so it must not depend
        // on the settings window having been opened.
        EXPECT_FALSE(f->Placed()) << "the settings window was never opened";
        EXPECT_EQ(f->Edit1->Text(), "KEEP") << c.what;
        EXPECT_TRUE(f->StartUpCheckBox->Checked()) << c.what;
        EXPECT_EQ(f->DifficultyBar->Position(), 1) << c.what;
        EXPECT_EQ(f->DifficultyLabel->Caption(), "Drag this slider to choose a difficulty") << c.what;
        // Compared byte for byte, so even a rewrite with the same values in another layout would
        // fail.
        EXPECT_EQ(StoreBytes(s), bytes) << "Load writes nothing";
    }
}

TEST(LoadDeleteWindow, DeleteLeavesTheWindowTheStartUpNameAndThePanel) {
    // B is both the start-up profile and the one to be deleted. Its Range of 4 reaches the
    // controls at the start, before the window is opened.
    Scenario s(WithStore{Store("B", {{"A", {}}, {"B", {"\"Range\"=dword:00000004"}}})});
    std::vector<Seen> seen;
    InLoadWindow(s, 200,
                 {[] {
                      // Index 1 is "B" in the list A, B.
                      PickWithMouse(1);
                      ClickDelete();
                  },
                  [] { input::PressOk(); },
                  [&] {
                      seen.push_back(Look());
                      ClickLoad();
                  },
                  [] { input::PressOk(); }, [] { ClickDelete(); }, [] { input::PressOk(); },
                  [&] {
                      seen.push_back(Look());
                      input::CloseBox(SetSelctForm);
                  }});
    EXPECT_EQ(MessageTexts(s), (std::vector<String>{"All right !  The settings : 'B' have been deleted.",
                                                    Missing("B"), Missing("B")}));
    // One look after the successful Delete and one after the Load and Delete that failed. Both
    // find the same state: the name stays in the edit box though it has left the list, so Load
    // stays enabled.
    for (const Seen& look : seen) {
        EXPECT_TRUE(look.shown);
        EXPECT_EQ(look.text, "B");
        EXPECT_TRUE(look.loadEnabled);
        EXPECT_EQ(look.list, std::vector<String>{"A"});
    }
    EXPECT_EQ(ProfilePanel(), "Settings= B") << "the start-up load named it; Delete leaves the panel";
    EXPECT_EQ(Controls(), (Six{4, false, 1, false, false, 30, "30"}));
    regfile::Document doc = StoreDocument(s);
    // The start-up name still points at a profile that no longer exists, which is the state the
    // next start below has to cope with.
    EXPECT_EQ(StoredText(doc, kSetup, "StartUp settings"), "B");

    // At the next start nothing is loaded and the panel names the deleted profile.
    std::string bytes = StoreBytes(s);
    // A second application starts from the bytes the first one left, as a restart would.
    Scenario next(WithStore{bytes});
    next.RunUntil(100);
    EXPECT_EQ(ProfilePanel(), "Settings= B");
    EXPECT_EQ(Controls(), kFirstRun);
    // A missing start-up profile passes without a message, while the same name through the Load
    // button brings one up.
    EXPECT_TRUE(next.Messages().empty());
}

TEST(LoadDeleteWindow, TheNextShowingKeepsTheTextAndTheLoadButtonAndReadsTheListAgain) {
    Scenario s(WithStore{Store("", {{"A", {}}})});
    Seen afterLoad, afterClose;
    InLoadWindow(s, 200,
                 {[] {
                      Type("a");
                      ClickLoad();
                  },
                  [] { input::PressOk(); }});
    // The store changes behind the window's back between two showings. C can appear in the list
    // only if the file is read again when the window opens.
    WriteStore(s, Store("", {{"A", {}}, {"C", {}}}));
    InLoadWindow(s, 1000, {[&] {
                     // Looked at before Erase, so it shows what the load left behind. The look at
                     // 2000 then shows what the erased text left.
                     afterLoad = Look();
                     Erase();
                     input::CloseBox(SetSelctForm);
                 }});
    InLoadWindow(s, 2000, {[&] {
                     afterClose = Look();
                     input::CloseBox(SetSelctForm);
                 }});
    EXPECT_EQ(afterLoad.text, "A");
    EXPECT_TRUE(afterLoad.loadEnabled);
    EXPECT_EQ(afterLoad.list, (std::vector<String>{"A", "C"}));
    EXPECT_TRUE(afterClose.shown);
    EXPECT_EQ(afterClose.text, "");
    // Load was enabled at the showing before, so its state follows the erased text and is not set
    // afresh to enabled when the window opens.
    EXPECT_FALSE(afterClose.loadEnabled);
}
