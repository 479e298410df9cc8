// The main window: the board, Play, the countdown and the menu bar.
#pragma once

#include "game/Session.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/MPlayer.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

class TMainForm : public TForm {
public:
    explicit TMainForm(TComponent* AOwner);
    String ClassName() const override { return "TMainForm"; }

    TBevel* Bevel2 = nullptr;
    TBevel* Bevel3 = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* LeNombreATrouver = nullptr;
    TLabel* TIP = nullptr;
    TLabel* temps = nullptr;
    TPanel* Panel1 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TEdit* Edit6 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TBitBtn* PlayButton = nullptr;
    TMediaPlayer* Player = nullptr;
    TTimer* Timer = nullptr;
    TTimer* ShowIntroFormTimer = nullptr;
    TImageList* ImageList1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Options1 = nullptr;
    TMenuItem* Settings1 = nullptr;
    TMenuItem* Loadsettings1 = nullptr;
    TMenuItem* Musique = nullptr;
    TMenuItem* ools1 = nullptr;
    TMenuItem* Calculator1 = nullptr;
    TMenuItem* Abortthisone1 = nullptr;
    TMenuItem* Iwantthesolution1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* index1 = nullptr;
    TMenuItem* About1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void ShowIntroFormTimerTimer(TObject* Sender);
    void PlayButtonClick(TObject* Sender);
    void TimerTimer(TObject* Sender);
    void Iwantthesolution1Click(TObject* Sender);
    void Abortthisone1Click(TObject* Sender);
    void MusiqueClick(TObject* Sender);
    void Calculator1Click(TObject* Sender);
    void index1Click(TObject* Sender);
    void Exit1Click(TObject* Sender);
    void Settings1Click(TObject* Sender);
    void Loadsettings1Click(TObject* Sender);
    void About1Click(TObject* Sender);

    // The six boxes in number order.
    TEdit* Box(int k) const; // k from 1 to 6

    // The game this window shows: the puzzle, the settings' place, the countdown, the music file.
    Session& Game() { return game_; }

    // Abort and the solution window's erase: the countdown stops, Play is enabled again, the board is
    // emptied and its boxes hidden, and the message panel asks for the next Play. The puzzle stays.
    void ClearBoard();
    // Play and the music entry: when the music file exists, the player opens it and plays it from its
    // start. False, with nothing done, when the file is missing; a failing device raises EMCIDeviceError.
    bool StartMusic();

protected:
    void FindControls() override;

private:
    Session game_;
};

extern TMainForm* MainForm;
