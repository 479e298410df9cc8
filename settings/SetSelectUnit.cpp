#include "settings/SetSelectUnit.h"

#include "game/windows/MainUnit.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "settings/ProfileStore.h"

TSetSelctForm* SetSelctForm = nullptr;

namespace {

String MissingProfile(const String& name) {
    return "There is a problem : The Settings called: '" + name + "' don't exist.";
}

} // namespace

TSetSelctForm::TSetSelctForm(TComponent* AOwner) : TForm(AOwner) {
    Handler("FormShow", [this](TObject* s) { FormShow(s); });
    Handler("ComboBox1Change", [this](TObject* s) { ComboBox1Change(s); });
    Handler("BitBtn1Click", [this](TObject* s) { BitBtn1Click(s); });
    Handler("BitBtn2Click", [this](TObject* s) { BitBtn2Click(s); });
}

void TSetSelctForm::FindControls() {
    Bevel1 = Find<TBevel>("Bevel1");
    Label1 = Find<TLabel>("Label1");
    ComboBox1 = Find<TComboBox>("ComboBox1");
    BitBtn1 = Find<TBitBtn>("BitBtn1");
    BitBtn2 = Find<TBitBtn>("BitBtn2");
}

// The list is read again at every showing; the edit text and the Load button stay as they were.
void TSetSelctForm::FormShow(TObject*) {
    TRegistry registry;
    registry.OpenKey(SetupKeyPath, true);
    registry.GetKeyNames(ComboBox1->Items);
}

void TSetSelctForm::ComboBox1Change(TObject*) { BitBtn1->SetEnabled(!ComboBox1->Text().empty()); }

// Load: the profile named in the edit part into the settings window's controls.
void TSetSelctForm::BitBtn1Click(TObject*) {
    if (ComboBox1->Text().empty()) return;
    TRegistry registry;
    if (registry.KeyExists(ProfileKeyPath(ComboBox1->Text()))) {
        registry.OpenKey(ProfileKeyPath(ComboBox1->Text()), false);
        ReadProfile(registry);
        ShowMessage("OK, the settings have been reloaded.");
        MainForm->StatusBar1->SetPanelText(1, "Settings= " + ComboBox1->Text());
        SetModalResult(mrOk);
    } else {
        ShowMessage(MissingProfile(ComboBox1->Text()));
    }
}

// Delete: the profile named in the edit part, with any keys below it; the window stays open.
void TSetSelctForm::BitBtn2Click(TObject*) {
    if (ComboBox1->Text().empty()) return;
    TRegistry registry;
    if (registry.KeyExists(ProfileKeyPath(ComboBox1->Text()))) {
        registry.DeleteKey(ProfileKeyPath(ComboBox1->Text()));
        registry.OpenKey(SetupKeyPath, true);
        registry.GetKeyNames(ComboBox1->Items);
        ShowMessage("All right !  The settings : '" + ComboBox1->Text() + "' have been deleted.");
    } else {
        ShowMessage(MissingProfile(ComboBox1->Text()));
    }
}
