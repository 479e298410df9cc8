// The settings window: its controls hold the current settings, from which Play draws every puzzle.
// It has the Default and Help buttons, the delay controls and the difficulty presets.
#pragma once

#include <memory>

#include "game/Session.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/GroupCtrls.h"
#include "platform/RangeCtrls.h"
#include "platform/StdCtrls.h"

class TSettingsForm : public TForm {
public:
    explicit TSettingsForm(TComponent* AOwner);
    ~TSettingsForm() override;
    String ClassName() const override { return "TSettingsForm"; }

    TGroupBox* GroupBox4 = nullptr;
    TTrackBar* DifficultyBar = nullptr;
    TLabel* DifficultyLabel = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TCheckBox* RoundedCheckbox = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TTrackBar* TrackBar1 = nullptr;
    TEdit* DelaiSpinEdit = nullptr;
    TUpDown* UpDown1 = nullptr;
    TLabel* Label1 = nullptr;
    TGroupBox* GroupBox3 = nullptr;
    TEdit* Edit1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TCheckBox* StartUpCheckBox = nullptr;

    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void TrackBar1Change(TObject* Sender);
    void DifficultyBarChange(TObject* Sender);

    // Makes these controls the place where the game reads its settings.
    void SetGame(Session& game);

protected:
    void FindControls() override;

private:
    std::unique_ptr<SettingsPort> port_;
    Session* game_ = nullptr;
};

extern TSettingsForm* SettingsForm;
