/*
 * Lets the game read its settings straight from the settings window's controls, which are the
 * state shared by everything here. FindControls looks the controls up and makes the port, SetGame
 * hands that port to the session, and the destructor takes it back. The defaults and the
 * difficulty presets write into the controls, and saving copies them into a registry profile.
 * FindControls has to run before SetGame and before a handler touches a control.
 */
#include "settings/SetupUnit.h"

#include "game/windows/MainUnit.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "settings/ProfileStore.h"

TSettingsForm* SettingsForm = nullptr;

namespace {

// The settings as the window's controls hold them; the generator's adjustments go back into them.
class ControlsSettingsPort : public SettingsPort {
public:
    explicit ControlsSettingsPort(TSettingsForm* form) : form_(form) {}

    // Reads the controls afresh at each call, so a change in the window shows in the next Read
    // without being saved first. The delay is passed on as the edit's text, not as a number.
    GameSettings Read() const override {
        GameSettings s;
        s.Range = form_->RadioGroup1->ItemIndex();
        s.NPropositions = form_->RadioGroup2->ItemIndex();
        s.UseAllPropos = form_->CheckBox1->Checked();
        s.ShowHowMany = form_->CheckBox2->Checked();
        s.Rounded = form_->RoundedCheckbox->Checked();
        s.Delay = form_->DelaiSpinEdit->Text();
        return s;
    }
    void SetNPropositions(int value) override { form_->RadioGroup2->SetItemIndex(value); }
    void SetUseAllPropos(bool value) override { form_->CheckBox1->SetChecked(value); }

private:
    TSettingsForm* form_;
};

} // namespace

TSettingsForm::TSettingsForm(TComponent* AOwner) : TForm(AOwner) {
    Handler("BitBtn1Click", [this](TObject* s) { BitBtn1Click(s); });
    Handler("BitBtn2Click", [this](TObject* s) { BitBtn2Click(s); });
    Handler("BitBtn3Click", [this](TObject* s) { BitBtn3Click(s); });
    Handler("TrackBar1Change", [this](TObject* s) { TrackBar1Change(s); });
    Handler("DifficultyBarChange", [this](TObject* s) { DifficultyBarChange(s); });
}

TSettingsForm::~TSettingsForm() {
    // The session would otherwise keep pointing at a port that is destroyed with this window. The
    // addresses are compared so that a port set by someone else in the meantime stays in place.
    if (game_ && &game_->Settings() == port_.get()) game_->SetSettingsPort(nullptr);
}

void TSettingsForm::SetGame(Session& game) {
    game_ = &game;
    // The window keeps ownership of the port and the session only borrows it. Before FindControls
    // has run there is no port yet, and null would be handed over.
    game.SetSettingsPort(port_.get());
}

void TSettingsForm::FindControls() {
    GroupBox4 = Find<TGroupBox>("GroupBox4");
    DifficultyBar = Find<TTrackBar>("DifficultyBar");
    DifficultyLabel = Find<TLabel>("DifficultyLabel");
    RadioGroup1 = Find<TRadioGroup>("RadioGroup1");
    RoundedCheckbox = Find<TCheckBox>("RoundedCheckbox");
    GroupBox1 = Find<TGroupBox>("GroupBox1");
    RadioGroup2 = Find<TRadioGroup>("RadioGroup2");
    CheckBox1 = Find<TCheckBox>("CheckBox1");
    CheckBox2 = Find<TCheckBox>("CheckBox2");
    GroupBox2 = Find<TGroupBox>("GroupBox2");
    TrackBar1 = Find<TTrackBar>("TrackBar1");
    DelaiSpinEdit = Find<TEdit>("DelaiSpinEdit");
    UpDown1 = Find<TUpDown>("UpDown1");
    Label1 = Find<TLabel>("Label1");
    GroupBox3 = Find<TGroupBox>("GroupBox3");
    Edit1 = Find<TEdit>("Edit1");
    BitBtn1 = Find<TBitBtn>("BitBtn1");
    BitBtn2 = Find<TBitBtn>("BitBtn2");
    BitBtn3 = Find<TBitBtn>("BitBtn3");
    StartUpCheckBox = Find<TCheckBox>("StartUpCheckBox");
    port_ = std::make_unique<ControlsSettingsPort>(this);
}

// ---- Default, Save, Help ----------------------------------------------------------------------------

void TSettingsForm::BitBtn1Click(TObject*) {
    RadioGroup1->SetItemIndex(1);
    RadioGroup2->SetItemIndex(1);
    DelaiSpinEdit->SetText("45");
    CheckBox1->SetChecked(true);
    CheckBox2->SetChecked(false);
    RoundedCheckbox->SetChecked(true);
    Edit1->SetText("Default");
    StartUpCheckBox->SetChecked(true);
}

// Save: the controls as the profile named in the name box, marked as the start-up profile when asked.
void TSettingsForm::BitBtn2Click(TObject*) {
    // The name is put in capitals in the box itself, so the profile key, the start-up value and
    // the status bar agree: "Default" is saved as "DEFAULT". An empty name leaves the window open
    // and writes nothing.
    Edit1->SetText(UpperCase(Edit1->Text()));
    if (Edit1->Text().empty()) {
        ShowMessage("Please enter a valid name in the Settings' name.");
        return;
    }
    {
        TRegistry registry;
        registry.OpenKey(ProfileKeyPath(Edit1->Text()), true);
        registry.WriteInteger("Range", RadioGroup1->ItemIndex());
        registry.WriteBool("Rounded", RoundedCheckbox->Checked());
        registry.WriteInteger("NPropositions", RadioGroup2->ItemIndex());
        registry.WriteBool("UseAllPropos", CheckBox1->Checked());
        registry.WriteBool("ShowHowMany", CheckBox2->Checked());
        registry.WriteInteger("Delay", UpDown1->Position());
        // The start-up name goes into the Setup key only: when that does not open, it is not recorded
        // (the profile key, still open then, must not receive it).
        if (StartUpCheckBox->Checked() && registry.OpenKey(SetupKeyPath, true))
            registry.WriteString(StartUpValueName, Edit1->Text());
    }
    MainForm->StatusBar1->SetPanelText(1, "Settings= " + Edit1->Text());
    SetModalResult(mrOk);
}

void TSettingsForm::BitBtn3Click(TObject*) { Application->HelpContext(3); }

// ---- sliders ----------------------------------------------------------------------------------------

void TSettingsForm::TrackBar1Change(TObject*) { DelaiSpinEdit->SetText(IntToStr(TrackBar1->Position())); }

void TSettingsForm::DifficultyBarChange(TObject*) {
    // A position without a preset gives null and leaves the controls as they are. Otherwise the
    // row fills the label, the controls and the profile name, while RoundedCheckbox and
    // StartUpCheckBox are not part of a preset and are not set here.
    const Preset* row = PresetAt(DifficultyBar->Position());
    if (!row) return;
    DifficultyLabel->SetCaption(row->Label);
    RadioGroup1->SetItemIndex(row->Range);
    RadioGroup2->SetItemIndex(row->Propositions);
    DelaiSpinEdit->SetText(row->Delay);
    CheckBox1->SetChecked(row->UseAll);
    CheckBox2->SetChecked(row->Tip);
    Edit1->SetText(row->Name);
}
