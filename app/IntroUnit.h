// The splash window: the product logo for a moment at start-up; its last tick reveals the main window.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TIntroForm : public TForm {
public:
    explicit TIntroForm(TComponent* AOwner);
    String ClassName() const override { return "TIntroForm"; }

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TImage* logo = nullptr;
    TTimer* IntroTimer = nullptr;
    TTimer* WaitingTimer = nullptr;

    void FormActivate(TObject* Sender);
    void IntroTimerTimer(TObject* Sender);
    void WaitingTimerTimer(TObject* Sender);

protected:
    void FindControls() override;
};

extern TIntroForm* IntroForm;
