// The main window's menu: music, calculator, help, exit and the shortcut keys, run through the game's
// own loop on virtual time with recording media device, launcher and help viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "game/windows/MainUnit.h"
#include "game/windows/SolutionUnit.h"
#include "platform/HostFiles.h"
#include "platform/Windows.h"
#include "platform/qt/QtForms.h"
#include "settings/SetupUnit.h"
#include "tests/support/Scenario.h"

namespace {

// HelpRequests compares this with the file name in each recorded help call, so it has to match the
// program's text character for character.
const String kHelpFile = "D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP";
// The text names 'morvelan.mid' whatever path was tried: the state table points the game at
// Gone.mid and still expects this wording.
const String kNoMusic =
    "Unfortunately, the sound file 'morvelan.mid' has not been found. It may be renamed, deleted or moved.";
// The message names 'calc.exe', while the launcher fake is filled under names such as
// gnome-calculator and xcalc.
const String kNoCalculator = "Unfortunately, your calculator 'calc.exe' has not been found.";

// A music file of our own in a temporary folder, and a name beside it that names nothing.
class MusicFiles {
public:
    // mkdtemp writes the unique suffix over the X's in place, so the template has to be a writable
    // array and not a string literal. Only `present` is created, with four bytes in it; `missing`
    // is just a path in the same folder.
    MusicFiles() {
        char tmpl[] = "/tmp/quorvane-menu-XXXXXX";
        dir_ = mkdtemp(tmpl);
        present = dir_ + "/Morvelan.mid";
        missing = dir_ + "/Gone.mid";
        std::FILE* f = std::fopen(present.c_str(), "wb");
        std::fputs("MThd", f);
        std::fclose(f);
    }
    // rmdir removes a folder only when it is empty, so the tune goes first. A test that puts
    // another file in this folder has to remove it itself, or the folder stays behind without any
    // error showing.
    ~MusicFiles() {
        std::remove(present.c_str());
        rmdir(dir_.c_str());
    }
    String present, missing;

private:
    String dir_;
};

// Quick settings for as long as the object lives. The tests declare it after their Scenario, so it
// is destroyed before the Scenario is. The delay is passed as text.
struct QuickPlay : ScopedSettings {
    explicit QuickPlay(const String& delay = "30") : ScopedSettings(QuickSettings(delay)) {}
};

// Goes through the button itself, so its enabled state matters: after a Play the puzzle has to be
// aborted before the next Play can count.
void Play() { input::Click(MainForm->PlayButton); }

using Calls = std::vector<String>;

} // namespace

// The expected folder is worked out twice, once from the application's own idea of its path and
// once from the system's link to the running binary, so an error in ExeName can't hide by
// appearing on both sides.
TEST(Menu, MusicFileLiesBesideTheExecutable) {
    Scenario s;
    s.RunUntil(100);
    EXPECT_EQ(MainForm->Game().MusicFile, ExtractFilePath(Application->ExeName()) + "Morvelan.mid");
    // parent_path drops the last separator, which is why a slash is added here and none after
    // ExtractFilePath. A binary /b/menu gives /b/Morvelan.mid by both routes.
    EXPECT_EQ(MainForm->Game().MusicFile,
              std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/Morvelan.mid");
    EXPECT_TRUE(FileExists(MainForm->Game().MusicFile))
        << MainForm->Game().MusicFile << ": the build puts the tune beside the binaries";
}

TEST(Menu, WithoutTheExecutablesPathTheMusicIsMissingNotTakenFromTheWorkingDirectory) {
    // A decoy tune in the working directory, and no proc file system to find the executable with.
    struct Decoy {
        // Working directory and proc folder are changed here, before the Scenario below is made,
        // so the application finds them changed from its start. Declared first, the decoy is also
        // destroyed last, after the Scenario.
        Decoy() {
            char tmpl[] = "/tmp/quorvane-decoy-XXXXXX";
            dir = mkdtemp(tmpl);
            std::ofstream(dir / "Morvelan.mid") << "MThd";
            std::filesystem::current_path(dir);
            proc = SetProcSelfFolder("/nonexistent/proc/self");
        }
        // SetProcSelfFolder returned the earlier folder to the constructor, and it is handed back
        // here. The working directory is restored before remove_all, so the process doesn't stand
        // in a folder that is being deleted.
        ~Decoy() {
            SetProcSelfFolder(proc);
            std::filesystem::current_path(before);
            std::filesystem::remove_all(dir);
        }
        // This initializer runs before the constructor's body, so `before` holds the directory the
        // test started in and not the decoy's.
        std::filesystem::path before = std::filesystem::current_path(), dir;
        String proc;
    } decoy;
    Scenario s;
    s.At(1000, [] { input::Choose(MainForm->Musique); });
    s.At(1100, [] { input::PressOk(); });
    s.RunUntil(1200);
    // With an empty ExeName, the folder plus the file name would be plain "Morvelan.mid", a
    // relative path that the decoy satisfies. The message box and the empty list of device calls
    // show that it was not used.
    EXPECT_EQ(Application->ExeName(), "");
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].text, kNoMusic);
    EXPECT_TRUE(s.Media().calls.empty());
    // The entry becomes checked even though nothing can be played; the state table expects the
    // same of its "M-" steps.
    EXPECT_TRUE(MainForm->Musique->Checked());
}

// Each row is a chain of steps that leads to a state, followed by one last step whose effects are
// compared. Earlier steps only prepare, so their device calls and boxes are cut away before the
// comparison.
TEST(Menu, MusicFollowsItsStateTable) {
    MusicFiles files;
    const String open = "Open " + files.present;
    // M: the Music entry; P: Play (then Abort). '+' with the file present, '-' with it missing, '!' present
    // but the device cannot open it.
    struct Row {
        const char* name;
        std::vector<String> steps;
        Calls lastCalls; // what the last step asked of the devices
        bool checked;
        std::vector<MessageBoxRecord> lastBoxes;
    };
    using Box = MessageBoxRecord;
    const Box missing{Box::Icon::None, "Quorvane", kNoMusic};
    const Box noDevice{Box::Icon::Error, "Quorvane", "No MCI device open."};
    // Switching off sends just "Stop" and leaves the device open. That is why the third step of M+
    // M+ M+ begins with "Close" before it opens the file again, while the very first M+ has
    // nothing to close.
    const Row rows[] = {
        {"off, no device; on, file present", {"M+"}, {open, "Rewind", "Play"}, true, {}},
        {"off, no device; on, file missing", {"M-"}, {}, true, {missing}},
        {"on, playing; off", {"M+", "M+"}, {"Stop"}, false, {}},
        {"on, playing; Play", {"M+", "P+"}, {"Close", open, "Rewind", "Play"}, true, {}},
        {"on, no device; off", {"M-", "M-"}, {}, false, {noDevice}},
        {"on, no device; Play, file present", {"M-", "P+"}, {open, "Rewind", "Play"}, true, {}},
        {"on, no device; Play, file missing", {"M-", "P-"}, {}, true, {}},
        {"off, device open; on, file present",
         {"M+", "M+", "M+"},
         {"Close", open, "Rewind", "Play"},
         true,
         {}},
        {"off, device open; on, file missing", {"M+", "M+", "M-"}, {}, true, {missing}},
        {"off; Play, file present", {"P+"}, {}, false, {}},
        {"off, device open; Play", {"M+", "M+", "P+"}, {}, false, {}},
        {"the opening fails", {"M!"}, {open}, true, {{Box::Icon::Error, "Quorvane", "no MIDI output."}}},
        {"after a failed opening; off", {"M!", "M+"}, {}, false, {noDevice}},
    };
    // A new Scenario for each row, so no open device or check mark carries over from the row
    // before.
    for (const Row& row : rows) {
        Scenario s;
        QuickPlay quick;
        std::size_t callsBefore = 0, boxesBefore = 0;
        // Steps lie 1000 apart, which leaves room for the OK at +100 and the abort at +200. A row
        // of two steps acts at 1000 and 2000, and t ends at 3000, the time the run stops.
        std::int64_t t = 1000;
        for (std::size_t i = 0; i < row.steps.size(); ++i, t += 1000) {
            const String step = row.steps[i];
            bool last = i + 1 == row.steps.size();
            // `step` and `last` belong to one pass of the loop and are gone when the callback
            // runs, so they are copied. The rest is captured by reference and lives until after
            // RunUntil.
            s.At(t, [&, step, last] {
                if (last) {
                    // Counted before the step acts, so whatever is appended later belongs to the
                    // last step, including its box and the abort that follows it.
                    callsBefore = s.Media().calls.size();
                    boxesBefore = s.Messages().size();
                }
                // Set anew at every step, since the file may be there for one step and missing for
                // the next. '!' also takes the present file: the path is good and it is the device
                // that refuses.
                MainForm->Game().MusicFile = step[1] == '-' ? files.missing : files.present;
                // The reason is given without a full stop, while the row for this case expects "no
                // MIDI output." with one in the box.
                if (step[1] == '!') s.Media().failNextOpen = "no MIDI output";
                if (step[0] == 'M') input::Choose(MainForm->Musique);
                else Play();
            });
            // A message box waits for OK; a puzzle is aborted so that Play is enabled again.
            s.At(t + 100, [] {
                if (OpenMessageBoxCount() > 0) input::PressOk();
            });
            // Chosen after Music steps too, when no puzzle is running. The expected calls leave no
            // room for any from this abort, so it must not touch the device.
            s.At(t + 200, [] { input::Choose(MainForm->Abortthisone1); });
        }
        s.RunUntil(t);
        const Calls& all = s.Media().calls;
        // Keeps the calls from callsBefore to the end. For "M+", "M+" the first step made three
        // calls, so the slice starts at index 3 and holds "Stop".
        EXPECT_EQ(Calls(all.begin() + static_cast<long>(callsBefore), all.end()), row.lastCalls) << row.name;
        EXPECT_EQ(MainForm->Musique->Checked(), row.checked) << row.name;
        std::vector<MessageBoxRecord> boxes = s.Messages();
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<long>(boxesBefore));
        // An ASSERT, because the loop below uses the same index for both lists and would run past
        // the end of the shorter one.
        ASSERT_EQ(boxes.size(), row.lastBoxes.size()) << row.name;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].icon, row.lastBoxes[i].icon) << row.name;
            EXPECT_EQ(boxes[i].caption, row.lastBoxes[i].caption) << row.name;
            EXPECT_EQ(boxes[i].text, row.lastBoxes[i].text) << row.name;
        }
    }
}

// Music goes on at 1000, then come Play at 2000, 3000 and 4000 with aborts at 2500 and 3500. The
// exit key at 5000 arrives while the third puzzle is still running.
TEST(Menu, MusicLeftOnRestartsWithEveryPlayAndStopsAtTheEnd) {
    MusicFiles files;
    const String open = "Open " + files.present;
    Scenario s;
    QuickPlay quick;
    s.At(1000, [&] {
        MainForm->Game().MusicFile = files.present;
        input::Key(MainForm, Qt::Key_M, Qt::ControlModifier);
    });
    for (std::int64_t t : {2000, 3000}) {
        s.At(t, [] { Play(); });
        s.At(t + 500, [] { input::Key(MainForm, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); });
    }
    s.At(4000, [] { Play(); });
    s.At(5000, [] { input::Key(MainForm, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier); });
    s.RunUntil(6000);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(MainForm->Timer->Enabled()); // the countdown ran; nothing was asked
    EXPECT_TRUE(s.Messages().empty());
    // Three calls from switching on, without a "Close" since no device was open, then four for
    // each Play: 3 + 3 * 4 = 15. An abort or the exit key that touched the device would break this
    // exact list.
    Calls playing{open, "Rewind", "Play"};
    for (int play = 0; play < 3; ++play) playing.insert(playing.end(), {"Close", open, "Rewind", "Play"});
    EXPECT_EQ(s.Media().calls, playing);
    s.ReplaceApplication(); // the windows go, and with them the media player
    playing.push_back("Close");
    EXPECT_EQ(s.Media().calls, playing);
}

TEST(Menu, ClosingTheMainWindowEndsTheRun) {
    MusicFiles files;
    Scenario s;
    s.At(1000, [&] {
        MainForm->Game().MusicFile = files.present;
        input::Choose(MainForm->Musique);
    });
    // Opens the solution window, so that closing the main window has to end the run with a second
    // window still up.
    s.At(1500, [] { input::Choose(MainForm->Iwantthesolution1); });
    s.At(2000, [] { input::CloseBox(MainForm); });
    s.RunUntil(3000);
    EXPECT_TRUE(Application->Terminated());
    // The clock stopped short of the limit, so the loop ended because of the close and not because
    // the time given to RunUntil was used up.
    EXPECT_LT(s.Now(), 3000);
    s.ReplaceApplication(); // the windows go, and with them the media player
    EXPECT_EQ(s.Media().calls.back(), "Close");
}

TEST(Menu, CalculatorStartsOnePerUseOrSaysItIsMissing) {
    {
        Scenario s;
        // Maps a program name to the path the launcher finds for it. The second block leaves the
        // map unfilled, which makes the calculator missing.
        s.Launcher().programs["gnome-calculator"] = "/usr/bin/gnome-calculator";
        s.At(1000, [] { input::Key(MainForm, Qt::Key_F2); });
        s.At(2000, [] { input::Choose(MainForm->Calculator1); });
        s.RunUntil(3000);
        using Argv = std::vector<String>;
        // One start for the key and one for the menu entry, each with the full path and no
        // arguments. A second use starts a second calculator and does not go back to the first.
        EXPECT_EQ(s.Launcher().starts,
                  (std::vector<Argv>{{"/usr/bin/gnome-calculator"}, {"/usr/bin/gnome-calculator"}}));
        EXPECT_TRUE(s.Messages().empty());
    }
    {
        Scenario s;
        s.At(1000, [] { input::Choose(MainForm->Calculator1); });
        bool waiting = false;
        s.At(1500, [&] {
            // Read inside the loop because it holds just while the box is open: one box is up and
            // the main window is disabled under it. After OK there would be nothing left to see.
            waiting = OpenMessageBoxCount() == 1 && !MainForm->WindowEnabled();
            input::PressOk();
        });
        s.RunUntil(2000);
        EXPECT_TRUE(waiting);
        EXPECT_TRUE(s.Launcher().starts.empty());
        ASSERT_EQ(s.Messages().size(), 1u);
        EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::None);
        EXPECT_EQ(s.Messages()[0].caption, "Quorvane");
        EXPECT_EQ(s.Messages()[0].text, kNoCalculator);
    }
}

TEST(Menu, HelpRequests) {
    struct Call {
        unsigned command;
        unsigned long data;
    };
    Scenario s;
    std::vector<std::vector<Call>> seen;
    // Moves the calls made since the last record into an entry of their own. Clearing the list is
    // what ties each entry to one action; without it later entries would repeat earlier calls.
    auto record = [&] {
        std::vector<Call> calls;
        for (const auto& c : s.Help().calls) {
            EXPECT_EQ(c.helpFile, kHelpFile);
            calls.push_back({c.command, c.data});
        }
        s.Help().calls.clear();
        seen.push_back(calls);
    };
    s.At(1000, [&] {
        input::Key(MainForm, Qt::Key_F1);
        record();
        input::Choose(MainForm->index1);
        record();
        input::Choose(MainForm->Iwantthesolution1);
        input::Key(SolutionForm, Qt::Key_F1);
        record();
        // F1 in each open menu, on its first entry.
        for (TMenuItem* top : {MainForm->File1, MainForm->Options1, MainForm->ools1, MainForm->Help1}) {
            QMenu* menu = top->SubMenu();
            // popup returns at once, where exec would wait for a choice, so the lines after it can
            // highlight the first entry and send F1 straight to the menu.
            menu->popup(QPoint(0, 0));
            menu->setActiveAction(top->Items(0)->Action());
            QTest::keyClick(menu, Qt::Key_F1);
            menu->hide();
            record();
        }
    });
    s.RunUntil(1500);
    // Seven actions: F1 in the main window, the index entry, F1 in the solution window and F1 in
    // four menus. The first three ask for the contents page, the menus for a context.
    ASSERT_EQ(seen.size(), 7u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(seen[i].size(), 1u) << i;
        EXPECT_EQ(seen[i][0].command, HELP_CONTENTS) << i;
        EXPECT_EQ(seen[i][0].data, 0u) << i;
    }
    for (std::size_t i = 3; i < 7; ++i) {
        ASSERT_EQ(seen[i].size(), 1u) << "menu " << i - 3;
        EXPECT_EQ(seen[i][0].command, HELP_CONTEXT) << "menu " << i - 3;
        EXPECT_EQ(seen[i][0].data, 4u) << "menu " << i - 3;
    }
}

// Runs each key against each window state, 5 * 7 = 35 runs with a Scenario of their own. A key has
// to act from either window while no modal window is up, and from neither while one is.
TEST(Menu, ShortcutKeysActWhileTheMainWindowIsEnabled) {
    MusicFiles files;
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Called after the run has ended, so it has to look at something that lasts: a check mark,
        // a recorded call or the terminated flag. For the abort key that is the Play button, which
        // is disabled while the puzzle runs.
        std::function<bool(Scenario&)> acted;
    };
    const Key keys[] = {
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, [](Scenario&) { return MainForm->Musique->Checked(); }},
        {"F2", Qt::Key_F2, Qt::NoModifier, [](Scenario& s) { return !s.Launcher().starts.empty(); }},
        {"Ctrl+Alt+A", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier,
         [](Scenario&) { return MainForm->PlayButton->Enabled(); }},
        {"F1", Qt::Key_F1, Qt::NoModifier,
         [](Scenario& s) {
             // F1 leads to a help call in other ways too, so a call alone proves nothing.
             // HELP_CONTENTS marks the shortcut; a call with HELP_CONTEXT counts as the shortcut
             // not acting.
             for (const auto& c : s.Help().calls)
                 if (c.command == HELP_CONTENTS) return true;
             return false;
         }},
        {"Ctrl+Alt+X", Qt::Key_X, Qt::ControlModifier | Qt::AltModifier,
         [](Scenario&) { return Application->Terminated(); }},
    };
    // Play at 1000 with delay 1: the solution window comes up at 3000 and takes the focus.
    struct Target {
        const char* name;
        bool toSolution;
        std::int64_t boxAt;  // 0: no message box
        bool settingsWindow; // the settings window in place of the message box
        bool acts;
        // F1 that is no shortcut asks for the help context of an enabled window: 0 for none.
        unsigned long f1Context;
    };
    // A box at 3200 comes up over a solution window already shown at 3000; one at 1500 is there
    // first. In the second case the solution window is enabled, so F1 gets its context 1, yet the
    // shortcuts still must not act.
    const Target targets[] = {
        {"main window", false, 0, false, true, 0},
        {"solution window", true, 0, false, true, 0},
        {"main window under a message box", false, 3200, false, false, 0},
        {"solution window under a message box", true, 3200, false, false, 0},
        {"solution window that came up under a message box", true, 1500, false, false, 1},
        {"main window under the settings window", false, 3200, true, false, 0},
        {"solution window that came up under the settings window", true, 1500, true, false, 1},
    };
    for (const Target& target : targets) {
        for (const Key& key : keys) {
            Scenario s;
            QuickPlay quick("1");
            s.Launcher().programs["xcalc"] = "/usr/bin/xcalc";
            bool solutionUp = false;
            s.At(1000, [] { Play(); });
            if (target.boxAt && target.settingsWindow)
                s.At(target.boxAt, [] { input::Choose(MainForm->Settings1); });
            else if (target.boxAt) s.At(target.boxAt, [] { ShowMessage("Wait"); });
            s.At(3500, [&] {
                // Noted at the moment of the key press, because the states of the table rest on
                // the solution window being up by then.
                solutionUp = SolutionForm->Visible();
                // With a tune in place Ctrl+M plays without a box. A missing file would bring up a
                // message and upset the count of boxes below.
                MainForm->Game().MusicFile = files.present;
                s.Help().calls.clear();
                input::Key(target.toSolution ? static_cast<TForm*>(SolutionForm) : MainForm, key.key,
                           key.modifiers);
            });
            // Ends the modal state so that the main window can be checked for being enabled again.
            // The message box is closed by its OK button, the settings window as a modal form.
            s.At(4000, [] {
                if (OpenMessageBoxCount() > 0) input::PressOk();
                for (TForm* f : Application->Forms())
                    if (f->Modal()) input::CloseBox(f);
            });
            s.RunUntil(4500);
            EXPECT_TRUE(MainForm->WindowEnabled()) << target.name << ", " << key.name;
            EXPECT_TRUE(solutionUp) << target.name << ", " << key.name;
            EXPECT_EQ(key.acted(s), target.acts) << target.name << ", " << key.name;
            EXPECT_EQ(s.Messages().size(), target.boxAt && !target.settingsWindow ? 1u : 0u)
                << target.name << ", " << key.name;
            if (key.key == Qt::Key_F1 && !target.acts) {
                std::vector<unsigned long> contexts;
                for (const auto& c : s.Help().calls) {
                    EXPECT_EQ(c.command, HELP_CONTEXT) << target.name;
                    contexts.push_back(c.data);
                }
                EXPECT_EQ(contexts, target.f1Context ? std::vector<unsigned long>{target.f1Context}
                                                     : std::vector<unsigned long>{})
                    << target.name;
            }
        }
    }
}

TEST(Menu, NoPathReachesTheMenusOfTheMainWindowUnderAModalWindow) {
    // How the player reaches the menu: each ends on "&Abort" if anything gets through.
    struct Path {
        const char* name;
        bool openedBefore; // the Tools menu was open when the modal window came up
        std::function<void(QMenuBar*)> go;
    };
    // Keys as the window system gives them: to an open menu when there is one, else to the main window.
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // An open popup gets the keys first, so in "Alt+T, A" the A goes to the Tools menu if
        // Alt+T opened it, and to the main window if it did not.
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, k, m);
        else input::Key(MainForm, k, m);
    };
    auto tools = [](QMenuBar* bar) { return bar->actionGeometry(MainForm->ools1->Action()).center(); };
    const Path paths[] = {
        {"Alt+T, A", false, [&](QMenuBar*) { key(Qt::Key_T, Qt::AltModifier), key(Qt::Key_A); }},
        {"Alt, T, A", false, [&](QMenuBar*) { key(Qt::Key_Alt), key(Qt::Key_T), key(Qt::Key_A); }},
        {"a click on Tools, A", false,
         [&](QMenuBar* bar) { QTest::mouseClick(bar, Qt::LeftButton, {}, tools(bar)), key(Qt::Key_A); }},
        {"Ctrl+Alt+A", false, [&](QMenuBar*) { key(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier); }},
        {"Tools open before, A", true, [&](QMenuBar*) { key(Qt::Key_A); }},
        {"Tools open before, a click on Abort", true,
         [&](QMenuBar*) {
             QMenu* menu = MainForm->ools1->SubMenu();
             QTest::mouseClick(menu, Qt::LeftButton, {},
                               menu->actionGeometry(MainForm->Abortthisone1->Action()).center());
         }},
    };
    // Each path is tried under both kinds of modal window, 2 * 6 = 12 runs.
    for (bool settingsWindow : {true, false}) {
        for (const Path& path : paths) {
            String name = String(settingsWindow ? "settings window, " : "message box, ") + path.name;
            Scenario s;
            QuickPlay quick;
            QWidget* modal = nullptr;
            // menuOpen and modalActive start with the values the checks reject, so a step that
            // never ran shows up as a failure.
            bool reached = false, menuOpen = true, modalActive = false;
            QWindow* transientParent = nullptr;
            s.At(1000, [] { Play(); });
            if (path.openedBefore)
                s.At(1500, [&] {
                    auto* bar = MainForm->Window()->findChild<QMenuBar*>();
                    // A press without a release is enough, since a menu bar opens its menu on the
                    // press. The menu is then still up when the modal window appears at 2000.
                    QTest::mousePress(bar, Qt::LeftButton, {}, tools(bar));
                });
            s.At(2000, [settingsWindow] {
                if (settingsWindow) input::Choose(MainForm->Settings1);
                else ShowMessage("Wait");
            });
            s.At(2500, [&] {
                // The message box has no form to ask, so it is found as the active window. This
                // has to be read before the main window is made active a few lines below.
                modal = settingsWindow ? static_cast<QWidget*>(SettingsForm->Window())
                                       : QApplication::activeWindow();
                // Read while the modal window exists and kept as a plain pointer, which is later
                // compared and never followed.
                transientParent =
                    modal && modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
                // The player clicks on the main window, which the window system activates.
                QApplication::setActiveWindow(MainForm->Window());
                path.go(MainForm->Window()->findChild<QMenuBar*>());
                // Play at 1000 disabled this button and Abort enables it again, so finding it
                // enabled here means the path got through.
                reached = MainForm->PlayButton->Enabled();
                menuOpen = QApplication::activePopupWidget() != nullptr;
            });
            // The window system activates the main window: the modal one comes back up.
            s.At(2550, [&] {
                QApplication::setActiveWindow(modal);
                MainForm->Window()->activateWindow();
            });
            s.At(2600, [&] { modalActive = modal && QApplication::activeWindow() == modal; });
            s.At(3000, [] {
                if (OpenMessageBoxCount() > 0) input::PressOk();
                if (SettingsForm->Visible()) input::CloseBox(SettingsForm);
            });
            s.RunUntil(3500);
            EXPECT_FALSE(reached) << name;
            EXPECT_FALSE(menuOpen) << name;
            EXPECT_TRUE(modalActive) << name << ": activating the main window brings the modal one up";
            EXPECT_EQ(transientParent, MainForm->Window()->windowHandle()) << name;
            EXPECT_EQ(s.Messages().size(), settingsWindow ? 0u : 1u) << name;
            EXPECT_FALSE(Application->Terminated()) << name;
            EXPECT_TRUE(MainForm->WindowEnabled()) << name;
            // Closed, the settings window is a plain window again.
            EXPECT_EQ(SettingsForm->Window()->windowType(), Qt::Window) << name;
            // And the menu works again.
            input::Choose(MainForm->Abortthisone1);
            // Shows that Abort does work once nothing is modal. Without this, a dead menu entry
            // would pass the checks above.
            EXPECT_TRUE(MainForm->PlayButton->Enabled()) << name;
        }
    }
}

TEST(Menu, MusicEntryShowsACheckMarkOverItsPicture) {
    auto picture = [] { return MainForm->Musique->Action()->icon().pixmap(QSize(16, 16)).toImage(); };
    MusicFiles files;
    Scenario s;
    std::vector<QImage> shown;
    std::vector<bool> checked;
    // Each visit looks first and toggles afterwards, so the three pictures show the entry off, on
    // and off again.
    for (std::int64_t t : {1000, 2000, 3000}) {
        s.At(t, [&] {
            shown.push_back(picture());
            checked.push_back(MainForm->Musique->Checked());
            MainForm->Game().MusicFile = files.present;
            input::Choose(MainForm->Musique);
        });
    }
    s.RunUntil(3500);
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false}));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], shown[2]) << "the plain picture while unchecked";
    // Checked: a mark in black over the picture, edged in white, over a good part of it.
    int changed = 0, black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QRgb before = shown[0].pixel(x, y), after = shown[1].pixel(x, y);
            if (before == after) continue;
            ++changed;
            // The comparison adds 1 for an opaque and nearly black pixel. The white edge counts in
            // `changed` but not here, so a mark in the wrong colour fails even if it covers enough
            // of the 256 pixels.
            black += qAlpha(after) == 255 && qGray(after) < 40;
        }
    EXPECT_GE(changed, 40);
    EXPECT_GE(black, 15);
}
