/*
 * Turns button, menu and timer events into calls on one Session and copies the results to the
 * controls. A Play corrects and reads the settings, draws a puzzle, moves the boxes and starts the
 * countdown, whose last tick brings up the solution window. The puzzle and the counter live in the
 * session, not in the controls, so the board can be emptied while the puzzle stays. ClearBoard
 * ends a round and makes Play available again.
 */
#include "game/windows/MainUnit.h"

#include "about/InfoUnit.h"
#include "app/IntroUnit.h"
#include "game/windows/SolutionUnit.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Windows.h"
#include "settings/ProfileStore.h"
#include "settings/SetSelectUnit.h"
#include "settings/SetupUnit.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {
    // The form file binds its events by these strings, so a handler renamed here must be renamed
    // there as well.
    Handler("FormCreate", [this](TObject* s) { FormCreate(s); });
    Handler("FormShow", [this](TObject* s) { FormShow(s); });
    Handler("FormActivate", [this](TObject* s) { FormActivate(s); });
    Handler("ShowIntroFormTimerTimer", [this](TObject* s) { ShowIntroFormTimerTimer(s); });
    Handler("PlayButtonClick", [this](TObject* s) { PlayButtonClick(s); });
    Handler("TimerTimer", [this](TObject* s) { TimerTimer(s); });
    Handler("Iwantthesolution1Click", [this](TObject* s) { Iwantthesolution1Click(s); });
    Handler("Abortthisone1Click", [this](TObject* s) { Abortthisone1Click(s); });
    Handler("MusiqueClick", [this](TObject* s) { MusiqueClick(s); });
    Handler("Calculator1Click", [this](TObject* s) { Calculator1Click(s); });
    Handler("index1Click", [this](TObject* s) { index1Click(s); });
    Handler("Exit1Click", [this](TObject* s) { Exit1Click(s); });
    Handler("Settings1Click", [this](TObject* s) { Settings1Click(s); });
    Handler("Loadsettings1Click", [this](TObject* s) { Loadsettings1Click(s); });
    Handler("About1Click", [this](TObject* s) { About1Click(s); });
}

void TMainForm::FindControls() {
    // The control pointers are nullptr until this method sets them, so no handler or Box call that
    // uses them may run earlier.
    Bevel2 = Find<TBevel>("Bevel2");
    Bevel3 = Find<TBevel>("Bevel3");
    Bevel1 = Find<TBevel>("Bevel1");
    Label1 = Find<TLabel>("Label1");
    LeNombreATrouver = Find<TLabel>("LeNombreATrouver");
    TIP = Find<TLabel>("TIP");
    temps = Find<TLabel>("temps");
    Panel1 = Find<TPanel>("Panel1");
    Edit1 = Find<TEdit>("Edit1");
    Edit2 = Find<TEdit>("Edit2");
    Edit3 = Find<TEdit>("Edit3");
    Edit4 = Find<TEdit>("Edit4");
    Edit5 = Find<TEdit>("Edit5");
    Edit6 = Find<TEdit>("Edit6");
    StatusBar1 = Find<TStatusBar>("StatusBar1");
    PlayButton = Find<TBitBtn>("PlayButton");
    Player = Find<TMediaPlayer>("Player");
    Timer = Find<TTimer>("Timer");
    ShowIntroFormTimer = Find<TTimer>("ShowIntroFormTimer");
    ImageList1 = Find<TImageList>("ImageList1");
    MainMenu1 = Find<TMainMenu>("MainMenu1");
    File1 = Find<TMenuItem>("File1");
    Exit1 = Find<TMenuItem>("Exit1");
    Options1 = Find<TMenuItem>("Options1");
    Settings1 = Find<TMenuItem>("Settings1");
    Loadsettings1 = Find<TMenuItem>("Loadsettings1");
    Musique = Find<TMenuItem>("Musique");
    ools1 = Find<TMenuItem>("ools1");
    Calculator1 = Find<TMenuItem>("Calculator1");
    Abortthisone1 = Find<TMenuItem>("Abortthisone1");
    Iwantthesolution1 = Find<TMenuItem>("Iwantthesolution1");
    Help1 = Find<TMenuItem>("Help1");
    index1 = Find<TMenuItem>("index1");
    About1 = Find<TMenuItem>("About1");
}

TEdit* TMainForm::Box(int k) const {
    // The table is built on each call and so follows the pointers that FindControls set. k must be
    // 1 to 6, since it is used as index k - 1.
    TEdit* boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    return boxes[k - 1];
}

// ---- start-up ---------------------------------------------------------------------------------------

void TMainForm::FormCreate(TObject*) {
    LeNombreATrouver->SetCaption("");
    ShowIntroFormTimer->SetEnabled(true);
}

// Half a second after the window's creation: the splash window, shown modally; it reveals this window.
void TMainForm::ShowIntroFormTimerTimer(TObject*) {
    // Stopped first, because ShowModal does not return until the splash window closes, and another
    // tick in the meantime would ask for it again.
    ShowIntroFormTimer->SetEnabled(false);
    IntroForm->ShowModal();
}

void TMainForm::FormShow(TObject*) {
    // Showing the window puts the board in its state before a Play: no countdown running, Play
    // enabled, and no target, texts or tip.
    Timer->SetEnabled(false);
    PlayButton->SetEnabled(true);
    LeNombreATrouver->SetCaption("");
    for (int k = 1; k <= 6; ++k) Box(k)->SetText("");
    TIP->SetCaption("");

    // The start-up load: the profile that the Setup key names, when its key is there.
    String name;
    {
        TRegistry registry;
        // True creates the Setup key when it is missing, so the value can be looked up on a first
        // run too.
        registry.OpenKey(SetupKeyPath, true);
        if (registry.ValueExists(StartUpValueName)) name = registry.ReadString(StartUpValueName);
        // Only the profile key is read: when it does not open, the Setup key (still open) is not.
        if (!name.empty() && registry.KeyExists(ProfileKeyPath(name)) &&
            registry.OpenKey(ProfileKeyPath(name), false))
            ReadProfile(registry);
    }
    StatusBar1->SetPanelText(1, "Settings= " + name);
}

void TMainForm::FormActivate(TObject*) {
    // The path is rebuilt on each activation from the executable's folder, so it does not depend
    // on the current directory.
    game_.MusicFile = ExtractFilePath(Application->ExeName()) + "Morvelan.mid";
}

// ---- Play -------------------------------------------------------------------------------------------

void TMainForm::PlayButtonClick(TObject*) {
    // The result is dropped on purpose of flow: a missing music file does not stop a Play, while
    // MusiqueClick reports it.
    if (Musique->Checked()) StartMusic();
    StatusBar1->SetPanelText(0, " Calculating ...Please wait...");
    // Repaints the panel now, since the search below keeps this handler busy and the message would
    // otherwise wait until it is over.
    StatusBar1->Update();
    // Must come before the settings are read below, because it writes its corrections through the
    // same port.
    AdjustSettings(game_.Settings());
    TCursor saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);

    // The closing actions run however the block is left.
    struct Closing {
        TMainForm* form;
        TCursor cursor;
        ~Closing() {
            // Runs at the end of PlayButtonClick or when an exception leaves it, so the hourglass
            // cannot stay on.
            Screen->SetCursor(cursor);
            form->StatusBar1->SetPanelText(0, "  OK, you can start playing now !");
        }
    } closing{this, saved};

    // Play stays disabled during the round; ClearBoard or a new FormShow enables it again.
    PlayButton->SetEnabled(false);
    // One copy serves the draw, the tip and the delay, so all three follow the same settings.
    GameSettings settings = game_.Settings().Read();
    // This refers to the puzzle stored in the session, the same one that the solution window reads
    // later.
    const Puzzle& puzzle = game_.NewPuzzle(settings, Application->GetWallClock());

    // The boxes are hidden while their texts and positions change, so the player does not see them
    // move one by one.
    for (int k = 1; k <= 6; ++k) Box(k)->SetVisible(false);
    for (int k = 1; k <= 6; ++k) Box(k)->SetText(puzzle.PropositionTexts[static_cast<std::size_t>(k - 1)]);
    std::array<int, 6> lefts;
    for (int k = 1; k <= 6; ++k) lefts[static_cast<std::size_t>(k - 1)] = Box(k)->Left();
    // All six boxes move, hidden ones included, because NextSlots works on the whole cycle and the
    // next Play starts from these positions.
    lefts = NextSlots(lefts);
    for (int k = 1; k <= 6; ++k) Box(k)->SetLeft(lefts[static_cast<std::size_t>(k - 1)]);

    for (int k = 1; k <= 4; ++k) Box(k)->SetVisible(true);
    LeNombreATrouver->SetCaption("Find    " + IntToStr(puzzle.Target));
    if (settings.ShowHowMany) TIP->SetCaption("Tip : " + IntToStr(puzzle.UsedCount) + " numbers were used");
    else TIP->SetCaption("");
    // Four boxes are shown in every round. A ShownCount of 5 adds Edit5, and 6 adds Edit6 too.
    Edit5->SetVisible(puzzle.ShownCount > 4);
    Edit6->SetVisible(puzzle.ShownCount > 5);
    temps->SetVisible(true);
    // The time label keeps its earlier caption until the first tick writes the new count.
    game_.StartCountdown(StrToInt(settings.Delay));
    Timer->Tag = game_.Countdown(); // the form's counter, as the session keeps it
    Timer->SetEnabled(true);
}

// ---- countdown, solution, abort ---------------------------------------------------------------------

void TMainForm::TimerTimer(TObject*) {
    // The label gets the count from before the tick and Tag the one after it. A delay of 20 shows
    // 20 on the first tick and leaves 19; the 21st shows 0 and brings up the solution.
    const Session::Tick tick = game_.TickCountdown();
    Timer->Tag = game_.Countdown();
    temps->SetCaption(IntToStr(tick.Shown) + " sec");
    if (tick.Ends) {
        Timer->SetEnabled(false);
        SolutionForm->BringUp();
    }
}

void TMainForm::Iwantthesolution1Click(TObject*) {
    // Without this stop, the countdown would go on and bring the solution window up a second time
    // at 0.
    Timer->SetEnabled(false);
    SolutionForm->BringUp();
}

void TMainForm::Abortthisone1Click(TObject*) {
    ClearBoard();
    // ClearBoard leaves the time label alone, so the abort command resets it here.
    temps->SetCaption("0");
}

void TMainForm::ClearBoard() {
    Timer->SetEnabled(false);
    PlayButton->SetEnabled(true);
    LeNombreATrouver->SetCaption("");
    TIP->SetCaption("");
    for (int k = 1; k <= 6; ++k) Box(k)->SetText("");
    // Only visibility and texts change; the boxes keep their positions, from which the next Play
    // moves them on.
    for (int k = 1; k <= 6; ++k) Box(k)->SetVisible(false);
    StatusBar1->SetPanelText(0, " Click PLAY to start again");
}

// ---- menu commands ----------------------------------------------------------------------------------

bool TMainForm::StartMusic() {
    if (!FileExists(game_.MusicFile)) return false;
    Player->FileName = game_.MusicFile;
    // The file name has to be set before Open, and the device has to be open before Rewind and
    // Play can act on it.
    Player->Open();
    Player->Rewind();
    Player->Play();
    return true;
}

void TMainForm::MusiqueClick(TObject*) {
    // The check mark is switched first, and its new state then decides between stopping and
    // starting. PlayButtonClick reads the same mark.
    Musique->SetChecked(!Musique->Checked());
    if (!Musique->Checked()) {
        Player->Stop();
        return;
    }
    if (!StartMusic()) {
        ShowMessage("Unfortunately, the sound file 'morvelan.mid' has not been found. It may be renamed, "
                    "deleted or moved.");
    }
}

void TMainForm::Calculator1Click(TObject*) {
    char path[212];
    GetWindowsDirectoryA(path, 210);
    StrCat(path, "\\calc.exe");
    // 2 is the WinExec result for a file that was not found; other results show no message.
    if (WinExec(path, SW_SHOW) == 2)
        ShowMessage("Unfortunately, your calculator 'calc.exe' has not been found.");
}

void TMainForm::index1Click(TObject*) { Application->HelpCommand(HELP_CONTENTS, 0); }

void TMainForm::Exit1Click(TObject*) { Application->Terminate(); }

void TMainForm::Settings1Click(TObject*) { SettingsForm->ShowModal(); }

void TMainForm::Loadsettings1Click(TObject*) { SetSelctForm->ShowModal(); }

void TMainForm::About1Click(TObject*) {
    // Selects the first page each time, whichever page was left open before.
    InfoForm->PageControl1->SetActivePageIndex(0);
    InfoForm->ShowModal();
}
