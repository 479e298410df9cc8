// The settings profiles in the store file: the start-up load when the main window is shown, and Save in
// the settings window; each scenario on a store-file fixture, the whole game in-process.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/windows/profiles/ProfileTestSupport.h"

using namespace profiles_test;

namespace {

// Plays stored settings profiles through the whole game, both the load at start-up and Save in the
// settings window. The load scenarios write a store file, let the program start and compare the
// settings controls, the status bar's second panel and the message boxes. The Save scenarios queue
// clicks and typing as timed steps, then parse the store or compare its bytes. Steps go on running
// while a modal window is up, so a box raised by one step needs a later step to press OK.
struct LoadCase {
    const char* what;
    String startUp;
    std::vector<std::pair<String, std::vector<String>>> profiles;
    Six controls;
    String panel;
    std::vector<String> messages;
};

// Each case gets its own Scenario, because the expected controls count from the form file's
// values. OK is pressed at 50 ms even where no box is expected; the cases with a message need it
// before the checks at 100.
void RunStartUp(const LoadCase& c) {
    Scenario s(WithStore{Store(c.startUp, c.profiles)});
    s.At(50, [] { input::PressOk(); });
    s.RunUntil(100);
    EXPECT_TRUE(MainForm->Visible()) << c.what;
    EXPECT_EQ(Controls(), c.controls) << c.what;
    EXPECT_EQ(ProfilePanel(), c.panel) << c.what;
    EXPECT_EQ(MessageTexts(s), c.messages) << c.what;
}

} // namespace

// Each parent key gets a section of its own and no value is written. The panel keeps its label
// with nothing behind it, unlike the wholly empty panel after a failed load.
TEST(StartUpLoad, FirstStartMakesTheEmptySetupKeyAndNamesNoProfile) {
    Scenario s;
    s.RunUntil(100);
    EXPECT_EQ(StoreBytes(s), kHead + "[HKEY_CURRENT_USER\\Software]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n\n");
    EXPECT_EQ(Controls(), kFirstRun);
    EXPECT_EQ(ProfilePanel(), "Settings= ");
    EXPECT_TRUE(s.Messages().empty());
}

// A value missing from the profile leaves its control at the form file's state. A value of the
// wrong type ends the load: controls set before it keep their new values, later ones stay
// untouched, and the panel is left empty. A start-up name without a key is no error and still
// shows in the panel.
TEST(StartUpLoad, TheStartUpProfileGoesIntoTheControls) {
    // Numbers are brought into the control's range: Range 9 becomes 5 and fffffffd, which is -3,
    // becomes -1; Delay 1f4, which is 500, becomes 120. Delay 0001003c is 65596, yet 60 is
    // expected and not 120, as just the low 16 bits count. As text, "60" is refused for its type,
    // while "1234" with its closing null takes five bytes, one more than a dword, and fails in the
    // read.
    const LoadCase cases[] = {
        {"all six",
         "EASY",
         {{"EASY",
           {"\"Range\"=dword:00000002", "\"Rounded\"=dword:00000001", "\"NPropositions\"=dword:00000000",
            "\"UseAllPropos\"=dword:00000001", "\"ShowHowMany\"=dword:00000001",
            "\"Delay\"=dword:00000064"}}},
         {2, true, 0, true, true, 100, "100"},
         "Settings= EASY",
         {}},
        {"values past their ranges",
         "X",
         {{"X",
           {"\"Range\"=dword:00000009", "\"Rounded\"=dword:00000002", "\"NPropositions\"=dword:00000007",
            "\"Delay\"=dword:0001003c"}}},
         {5, true, 2, false, false, 60, "60"},
         "Settings= X",
         {}},
        {"below their ranges",
         "X",
         {{"X", {"\"Range\"=dword:fffffffd", "\"Delay\"=dword:ffffffff"}}},
         {-1, false, 1, false, false, 10, "10"},
         "Settings= X",
         {}},
        {"only Range and Delay",
         "P",
         {{"P", {"\"Delay\"=dword:000001f4", "\"Range\"=dword:00000003"}}},
         {3, false, 1, false, false, 120, "120"},
         "Settings= P",
         {}},
        {"no values", "P", {{"P", {}}}, kFirstRun, "Settings= P", {}},
        {"names in another case, other values kept out",
         "easy",
         {{"EASY", {"\"range\"=dword:00000004", "\"Other\"=\"x\""}}},
         {4, false, 1, false, false, 30, "30"},
         "Settings= easy",
         {}},
        {"the start-up profile deleted",
         "GONE",
         {{"OTHER", {"\"Range\"=dword:00000004"}}},
         kFirstRun,
         "Settings= GONE",
         {}},
        {"Range as text",
         "T",
         {{"T", {"\"Range\"=\"2\"", "\"Rounded\"=dword:00000001"}}},
         kFirstRun,
         "",
         {"Invalid data type for 'Range'"}},
        {"Delay as two digits",
         "T",
         {{"T",
           {"\"Range\"=dword:00000002", "\"Rounded\"=dword:00000001", "\"NPropositions\"=dword:00000002",
            "\"UseAllPropos\"=dword:00000001", "\"ShowHowMany\"=dword:00000001", "\"Delay\"=\"60\""}}},
         {2, true, 2, true, true, 30, "30"},
         "",
         {"Invalid data type for 'Delay'"}},
        {"Delay as four characters",
         "T",
         {{"T", {"\"Range\"=dword:00000003", "\"Delay\"=\"1234\""}}},
         {3, false, 1, false, false, 30, "30"},
         "",
         {"Failed to get data for 'Delay'"}},
    };
    for (const LoadCase& c : cases) RunStartUp(c);
}

TEST(StartUpLoad, AStartUpNameThatIsNoTextIsAnError) {
    Scenario s(WithStore{
        kHead + "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n\"StartUp settings\"=dword:1\n"});
    s.At(50, [] { input::PressOk(); });
    s.RunUntil(100);
    EXPECT_EQ(MessageTexts(s), std::vector<String>{"Invalid data type for 'StartUp settings'"});
    EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::Error);
    EXPECT_EQ(ProfilePanel(), "");
    EXPECT_TRUE(MainForm->Visible());
}

TEST(StartUpLoad, AFileThatCannotBeReadIsLeftByteForByte) {
    // Just the Delay line is malformed. The Range line before it is well formed, but its 3 must
    // not reach the controls either: one bad line rules out the whole file.
    const std::string bytes = Store("EASY", {{"EASY", {"\"Range\"=dword:00000003", "\"Delay\"=dword:??"}}});
    Scenario s(WithStore{bytes});
    testing::internal::CaptureStderr();
    s.RunUntil(100);
    EXPECT_EQ(Controls(), kFirstRun);
    EXPECT_EQ(ProfilePanel(), "Settings= ");
    EXPECT_TRUE(s.Messages().empty());

    // InSettings opens the window 50 ms before the first step, at 150, which has to lie past the
    // 100 already run. Save raises its box at 300, OK answers it at 400, and the window is closed
    // at 500.
    InSettings(s, 200,
               {[] { TypeOver(SettingsForm->Edit1, "new"); }, [] { ClickSave(); }, [] { input::PressOk(); },
                [] { CloseSettingsIfOpen(); }});
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(MessageTexts(s), std::vector<String>{"Failed to set data for 'Range'"});
    EXPECT_EQ(StoreBytes(s), bytes);
    EXPECT_EQ(ProfilePanel(), "Settings= ");
    EXPECT_NE(said.find(s.StoreFile() + ":8:"), std::string::npos) << said;
}

TEST(Save, DefaultThenSaveStoresTheProfileAndTheStartUpName) {
    Scenario s;
    InSettings(s, 200, {[] { input::Click(SettingsForm->BitBtn1); }, [] { ClickSave(); }});
    EXPECT_FALSE(SettingsForm->Visible());
    // A comparison of bytes, so the order of sections and values and the eight lower-case hex
    // digits count too; 0000002d is a delay of 45.
    EXPECT_EQ(StoreBytes(s), kHead + "[HKEY_CURRENT_USER\\Software]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane]\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup]\n"
                                     "\"StartUp settings\"=\"DEFAULT\"\n\n"
                                     "[HKEY_CURRENT_USER\\Software\\Tarveno\\Quorvane\\Setup\\DEFAULT]\n"
                                     "\"Range\"=dword:00000001\n"
                                     "\"Rounded\"=dword:00000001\n"
                                     "\"NPropositions\"=dword:00000001\n"
                                     "\"UseAllPropos\"=dword:00000001\n"
                                     "\"ShowHowMany\"=dword:00000000\n"
                                     "\"Delay\"=dword:0000002d\n\n");
    EXPECT_EQ(ProfilePanel(), "Settings= DEFAULT");
    EXPECT_EQ(SettingsForm->Edit1->Text(), "DEFAULT");
    EXPECT_TRUE(SettingsForm->StartUpCheckBox->Checked());
    EXPECT_TRUE(s.Messages().empty());
}

TEST(Save, AnEmptyNameOnlyTellsThePlayer) {
    Scenario s;
    s.RunUntil(100);
    // The start has already stored the Setup key, so the file is removed to make any write by Save
    // show up as a new file.
    std::filesystem::remove(s.StoreFile());
    bool open = false;
    InSettings(s, 200,
               {[] { ClickSave(); }, [] { input::PressOk(); }, [&] { open = SettingsForm->Visible(); }});
    EXPECT_EQ(MessageTexts(s), std::vector<String>{"Please enter a valid name in the Settings' name."});
    EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::None);
    EXPECT_FALSE(std::filesystem::exists(s.StoreFile())) << "not even the Setup key";
    EXPECT_TRUE(open);
    EXPECT_EQ(ProfilePanel(), "Settings= ");
}

TEST(Save, ThePresetsNameAndTwoSavesUnderIt) {
    Scenario s(WithStore{Store("", {{"INTERMEDIATE", {"\"Kept\"=\"yes\"", "\"Range\"=dword:00000005"}}})});
    // Two presses of Right reach the preset, which supplies the name as well as the controls;
    // nothing is typed.
    InSettings(s, 200,
               {[] { QTest::keyClick(SettingsForm->DifficultyBar->Widget(), Qt::Key_Right); },
                [] { QTest::keyClick(SettingsForm->DifficultyBar->Widget(), Qt::Key_Right); },
                [] { ClickSave(); }});
    EXPECT_EQ(ProfilePanel(), "Settings= INTERMEDIATE");
    regfile::Document doc = StoreDocument(s);
    const std::vector<String> key = ProfilePath("INTERMEDIATE");
    const char* names[] = {"Range", "Rounded", "NPropositions", "UseAllPropos", "ShowHowMany", "Delay"};
    std::vector<int> stored;
    for (const char* n : names) stored.push_back(StoredNumber(doc, key, n));
    EXPECT_EQ(stored, (std::vector<int>{1, 0, 1, 1, 1, 60}));
    EXPECT_EQ(StoredText(doc, key, "Kept"), "yes") << "other values of the key stay";
    EXPECT_EQ(StoredText(doc, kSetup, "StartUp settings"), "(absent)");

    // The first round ran until 500, so opening at 950 is still ahead. The name is still in the
    // box, so this Save changes Range from 1 to 4 in the same key.
    InSettings(s, 1000, {[] { SettingsForm->RadioGroup1->SetItemIndex(4); }, [] { ClickSave(); }});
    doc = StoreDocument(s);
    EXPECT_EQ(doc.SubkeyNames(kSetup), std::vector<String>{"INTERMEDIATE"});
    EXPECT_EQ(StoredNumber(doc, key, "Range"), 4);
}

TEST(Save, TheStartUpNameIsReplacedOnlyWhenAsked) {
    Scenario s;
    std::vector<String> startUp;
    std::vector<std::function<void()>> steps;
    for (auto [name, atStartUp] : {std::pair{"first", true}, {"second", false}, {"third", true}}) {
        // The name and the tick are captured by value because the steps run after this loop has
        // ended; the next lambda can hold references, as the scenario and the list outlive the
        // run.
        steps.push_back([name, atStartUp] {
            TypeOver(SettingsForm->Edit1, name);
            SettingsForm->StartUpCheckBox->SetChecked(atStartUp);
            ClickSave();
        });
        steps.push_back([&] {
            startUp.push_back(StoredText(StoreDocument(s), kSetup, "StartUp settings"));
            input::Choose(MainForm->Settings1);
        });
    }
    steps.push_back([] { CloseSettingsIfOpen(); });
    InSettings(s, 200, steps);
    // Names typed in small letters are stored in capitals. Saving with the box unticked keeps the
    // former name instead of clearing it, hence FIRST twice.
    EXPECT_EQ(startUp, (std::vector<String>{"FIRST", "FIRST", "THIRD"}));
    EXPECT_EQ(StoreDocument(s).SubkeyNames(kSetup), (std::vector<String>{"FIRST", "SECOND", "THIRD"}));
}

TEST(Save, DelayIsTheUpDownsPosition) {
    Scenario s;
    int delay80 = 0, delay5 = 0;
    // The track bar brings the up-down to 80. On the second visit 5 is below the lowest position,
    // 10, so the up-down stays at 80 and Save stores 80 again, while Play reads the text.
    InSettings(s, 200,
               {[] {
                    TypeOver(SettingsForm->Edit1, "A");
                    SettingsForm->TrackBar1->NotifyMoved(80);
                    SettingsForm->TrackBar1->NotifyEndTrack();
                },
                [] { ClickSave(); },
                [&] { delay80 = StoredNumber(StoreDocument(s), ProfilePath("A"), "Delay"); },
                [] { input::Choose(MainForm->Settings1); },
                [] {
                    TypeOver(SettingsForm->DelaiSpinEdit, "5");
                    ClickSave();
                },
                [&] { delay5 = StoredNumber(StoreDocument(s), ProfilePath("A"), "Delay"); },
                [] { input::Key(MainForm, Qt::Key_Return); }});
    EXPECT_EQ(delay80, 80);
    EXPECT_EQ(delay5, 80) << "the box's 5 lies outside 10 to 120";
    EXPECT_EQ(MainForm->Timer->Tag, 5) << "Play counts down from the box's text";
}

TEST(Save, AReadOnlyFolderTakesNothing) {
    const std::string bytes = Store("", {});
    Scenario s(WithStore{bytes});
    // The start-up load must be over before the folder is locked, so that Save alone meets the
    // lock.
    s.RunUntil(100);
    String folder = std::filesystem::path(s.StoreFile()).parent_path().string();
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    bool open = false;
    {
        // Has to live through the run, since Save writes there; the end of the block gives the
        // privilege back before the checks.
        WithoutFileOverride plainUser;
        InSettings(s, 200,
                   {[] { TypeOver(SettingsForm->Edit1, "mine"); }, [] { ClickSave(); },
                    [] { input::PressOk(); }, [&] { open = SettingsForm->Visible(); }});
    }
    EXPECT_EQ(MessageTexts(s), std::vector<String>{"Failed to set data for 'Range'"});
    EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::Error);
    EXPECT_EQ(StoreBytes(s), bytes);
    auto files =
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1) << "no lock or temporary file left";
    EXPECT_TRUE(open);
    EXPECT_EQ(ProfilePanel(), "Settings= ");
}
