// The start-up from the program's entry: the hidden main window, the splash window and its timers, the
// reveal of the main window, run through the game's own loop on virtual time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/IntroUnit.h"
#include "game/windows/MainUnit.h"
#include "settings/SetupUnit.h"
#include "tests/support/Scenario.h"

namespace {

struct Tick {
    String timer;
    std::int64_t at;
    bool operator==(const Tick&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tick& t) { return os << t.timer << "@" << t.at; }

// Logs every tick of the three start-up timers, in the order the loops serve them.
struct TickLog {
    std::vector<Tick> ticks;
    explicit TickLog(Scenario& s) {
        Watch(s, MainForm->ShowIntroFormTimer, "ShowIntroFormTimer");
        Watch(s, IntroForm->IntroTimer, "IntroTimer");
        Watch(s, IntroForm->WaitingTimer, "WaitingTimer");
    }
    void Watch(Scenario& s, TTimer* timer, const String& name) {
        TNotifyEvent handler = timer->OnTimer;
        timer->OnTimer = [this, &s, name, handler](TObject* sender) {
            ticks.push_back({name, s.Now()});
            handler(sender);
        };
    }
};

// The windows of the game on the screen, by class.
std::vector<String> Shown() {
    std::vector<String> shown;
    for (TForm* f : Application->Forms())
        if (f->Visible()) shown.push_back(f->ClassName());
    return shown;
}

using Names = std::vector<String>;

// The moment of the main window's first activation, and whether the splash window was still up then.
struct Reveal {
    std::int64_t at = -1;
    bool splashUp = false;
    Reveal(Scenario& s) {
        TNotifyEvent handler = MainForm->OnActivate;
        MainForm->OnActivate = [this, &s, handler](TObject* sender) {
            if (at < 0) {
                at = s.Now();
                splashUp = IntroForm->Visible();
            }
            handler(sender);
        };
    }
};

String ExecutableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

} // namespace

TEST(Startup, SplashWindowStandsAloneThenRevealsTheMainWindow) {
    Scenario s(AtProcessStart);
    EXPECT_EQ(Application->MainForm(), MainForm);
    Reveal reveal(s);
    std::map<std::int64_t, Names> shown;
    String musicBefore;
    for (std::int64_t t : {0, 499, 500, 1500, 2799, 2801}) s.At(t, [&shown, t] { shown[t] = Shown(); });
    s.At(2799, [&] { musicBefore = MainForm->Game().MusicFile; });
    s.RunUntil(2801);

    EXPECT_EQ(shown[0], Names{});
    EXPECT_EQ(shown[499], Names{});
    EXPECT_EQ(shown[500], Names{"TIntroForm"});
    EXPECT_EQ(shown[1500], Names{"TIntroForm"});
    EXPECT_EQ(shown[2799], Names{"TIntroForm"});
    EXPECT_EQ(shown[2801], Names{"TMainForm"});
    // The main window comes up inside the splash window's last tick; the splash window leaves after it.
    EXPECT_EQ(reveal.at, 2800);
    EXPECT_TRUE(reveal.splashUp);
    EXPECT_EQ(Application->ActiveForm(), MainForm);

    EXPECT_EQ(MainForm->Caption(), "Quorvane");
    EXPECT_EQ(MainForm->LeNombreATrouver->Caption(), "");
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(MainForm->Box(k)->Visible()) << k;
    EXPECT_TRUE(MainForm->PlayButton->Enabled());
    EXPECT_FALSE(MainForm->Timer->Enabled());
    EXPECT_EQ(MainForm->temps->Caption(), "0");
    EXPECT_EQ(MainForm->StatusBar1->PanelText(0), " Welcome to Quorvane");

    EXPECT_EQ(musicBefore, "");
    EXPECT_EQ(MainForm->Game().MusicFile, ExecutableFolder() + "Morvelan.mid");
    // Neither the music nor the help file is looked for at start-up.
    EXPECT_TRUE(s.Media().calls.empty());
    EXPECT_TRUE(s.Help().calls.empty());
    EXPECT_TRUE(s.Messages().empty());
}

TEST(Startup, EachTimerTicksOnlyAsOftenAsTheSequenceNeeds) {
    // The splash window's activation sets WaitingTimer's Tag to 1 over the form file's 3: two ticks.
    struct Case {
        std::int64_t creationMs; // how long the windows' creation took before the loop started
        std::vector<Tick> ticks;
    };
    const Case cases[] = {
        {0,
         {{"ShowIntroFormTimer", 500}, {"IntroTimer", 800}, {"WaitingTimer", 1800}, {"WaitingTimer", 2800}}},
        // A late first tick comes as soon as the loop starts, and the rest follow it.
        {700,
         {{"ShowIntroFormTimer", 700}, {"IntroTimer", 1000}, {"WaitingTimer", 2000}, {"WaitingTimer", 3000}}},
    };
    for (const Case& c : cases) {
        Scenario s(AtProcessStart);
        TickLog log(s);
        Reveal reveal(s);
        Application->GetTickClock().AdvanceTo(c.creationMs);
        s.RunUntil(20000);
        EXPECT_EQ(log.ticks, c.ticks) << c.creationMs;
        EXPECT_EQ(reveal.at, c.ticks.back().at) << c.creationMs;
        EXPECT_EQ(Shown(), Names{"TMainForm"}) << c.creationMs;
        for (TTimer* t : {MainForm->ShowIntroFormTimer, IntroForm->IntroTimer, IntroForm->WaitingTimer})
            EXPECT_FALSE(t->Enabled()) << t->Name;
    }
}

TEST(Startup, InputOnTheSplashWindowChangesNothing) {
    Scenario s(AtProcessStart);
    Reveal reveal(s);
    s.At(1000, [] {
        for (TControl* c :
             std::initializer_list<TControl*>{IntroForm->Panel1, IntroForm->logo, IntroForm->Label1}) {
            input::Click(c);
            input::Click(c, Qt::RightButton);
        }
        // Keys that a dialog might take for OK or Cancel. (The main menu's shortcut keys act here too:
        // the hidden main window is not disabled by the splash window's modal showing.)
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) input::Key(IntroForm, key);
    });
    Names at2799;
    s.At(2799, [&] { at2799 = Shown(); });
    s.RunUntil(3000);
    EXPECT_EQ(at2799, Names{"TIntroForm"});
    EXPECT_EQ(reveal.at, 2800);
    EXPECT_EQ(Shown(), Names{"TMainForm"});
    EXPECT_TRUE(s.Help().calls.empty());
    EXPECT_TRUE(s.Messages().empty());
}

TEST(Startup, AnErrorWhileTheMainWindowIsShownComesUpOverTheSplashWindow) {
    Scenario s(AtProcessStart);
    TickLog log(s);
    // The start-up load ends the main window's showing; here it fails as it does on a value of the
    // wrong type in the store.
    TNotifyEvent show = MainForm->OnShow;
    MainForm->OnShow = [show](TObject* sender) {
        show(sender);
        throw Exception("Invalid data type for 'Range'");
    };
    Names duringBox;
    int boxesOpen = 0;
    bool playDuringBox = false;
    // The box waits across two more periods of WaitingTimer, which must not tick again.
    s.At(5000, [&] {
        duringBox = Shown();
        boxesOpen = OpenMessageBoxCount();
        playDuringBox = MainForm->PlayButton->Enabled();
        input::PressOk();
    });
    Names afterOk;
    s.At(5001, [&] { afterOk = Shown(); });
    s.RunUntil(10000);

    EXPECT_EQ(duringBox, Names{"TIntroForm"});
    EXPECT_EQ(boxesOpen, 1);
    EXPECT_TRUE(playDuringBox); // what the showing did before the error stays done
    ASSERT_EQ(s.Messages().size(), 1u);
    EXPECT_EQ(s.Messages()[0].icon, MessageBoxRecord::Icon::Error);
    EXPECT_EQ(s.Messages()[0].caption, "Quorvane");
    EXPECT_EQ(s.Messages()[0].text, "Invalid data type for 'Range'"); // no full stop after a quote
    EXPECT_EQ(afterOk, Names{"TMainForm"});
    EXPECT_EQ(Application->ActiveForm(), MainForm);
    EXPECT_EQ(MainForm->Game().MusicFile, ExecutableFolder() + "Morvelan.mid");
    EXPECT_EQ(log.ticks.size(), 4u);
}

TEST(Startup, MusicFileFollowsTheExecutableOnEveryActivation) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path("/");
    {
        Scenario s;
        EXPECT_EQ(MainForm->Game().MusicFile, ExecutableFolder() + "Morvelan.mid");
        String afterSettings;
        s.At(100, [] {
            MainForm->Game().MusicFile = "elsewhere";
            input::Choose(MainForm->Settings1);
        });
        s.At(200, [] { input::CloseBox(SettingsForm); });
        s.At(300, [&] { afterSettings = MainForm->Game().MusicFile; });
        s.RunUntil(400);
        EXPECT_EQ(afterSettings, ExecutableFolder() + "Morvelan.mid");
    }
    std::filesystem::current_path(cwd);
}
