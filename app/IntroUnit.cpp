#include "app/IntroUnit.h"

#include "game/windows/MainUnit.h"

TIntroForm* IntroForm = nullptr;

TIntroForm::TIntroForm(TComponent* AOwner) : TForm(AOwner) {
    Handler("FormActivate", [this](TObject* s) { FormActivate(s); });
    Handler("IntroTimerTimer", [this](TObject* s) { IntroTimerTimer(s); });
    Handler("WaitingTimerTimer", [this](TObject* s) { WaitingTimerTimer(s); });
}

void TIntroForm::FindControls() {
    Panel1 = Find<TPanel>("Panel1");
    Label1 = Find<TLabel>("Label1");
    logo = Find<TImage>("logo");
    IntroTimer = Find<TTimer>("IntroTimer");
    WaitingTimer = Find<TTimer>("WaitingTimer");
}

// The window is shown modally from the main window's first timer tick; it stands for one short and
// two long ticks.
void TIntroForm::FormActivate(TObject*) {
    MainForm->SetCaption("Quorvane");
    WaitingTimer->Tag = 1;
    IntroTimer->SetEnabled(true);
}

void TIntroForm::IntroTimerTimer(TObject*) {
    IntroTimer->SetEnabled(false);
    WaitingTimer->SetEnabled(true);
}

// The last tick ends the modal showing and makes the main window visible, whose showing and activation
// run inside this tick; the splash window leaves the screen once the tick has returned. Each timer is
// stopped before the sequence moves on, so none can tick again in a nested loop (an error box raised
// while the main window is shown).
void TIntroForm::WaitingTimerTimer(TObject*) {
    if (WaitingTimer->Tag > 0) {
        WaitingTimer->Tag = WaitingTimer->Tag - 1;
        return;
    }
    WaitingTimer->SetEnabled(false);
    SetModalResult(mrOk);
    MainForm->SetVisible(true);
}
