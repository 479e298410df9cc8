/*
 * Builds the registry path of a profile and copies an opened profile into the settings window's
 * controls, which must have been found by then.
 */
#include "settings/ProfileStore.h"

#include "settings/SetupUnit.h"

String ProfileKeyPath(const String& name) { return String(SetupKeyPath) + "\\" + name; }

void ReadProfile(TRegistry& registry) {
    TSettingsForm* f = SettingsForm;
    if (registry.ValueExists("Range")) f->RadioGroup1->SetItemIndex(registry.ReadInteger("Range"));
    if (registry.ValueExists("Rounded")) f->RoundedCheckbox->SetChecked(registry.ReadBool("Rounded"));
    if (registry.ValueExists("NPropositions"))
        f->RadioGroup2->SetItemIndex(registry.ReadInteger("NPropositions"));
    if (registry.ValueExists("UseAllPropos")) f->CheckBox1->SetChecked(registry.ReadBool("UseAllPropos"));
    if (registry.ValueExists("ShowHowMany")) f->CheckBox2->SetChecked(registry.ReadBool("ShowHowMany"));
    // The delay goes to UpDown1, the control from which saving takes it.
    if (registry.ValueExists("Delay")) f->UpDown1->SetPosition(registry.ReadInteger("Delay"));
}
