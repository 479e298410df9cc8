/*
 * Radio groups and check boxes keep their state in their own fields, and the setters push a change
 * to the widget only once there is one. Properties from a form file go straight into the fields
 * without a push. A user's click arrives through the Notify methods, which change the state only
 * while the control is enabled but push it either way, so the widget falls back to the stored
 * state.
 */
#include "platform/GroupCtrls.h"

#include <algorithm>

// ---- TGroupBox --------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {}

// ---- TRadioGroup ------------------------------------------------------------------------------------

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner) {}

// The result lies in -1 to count - 1: with three items 5 gives 2 and -4 gives -1; with none, 0
// gives -1.
int TRadioGroup::Clamp(int v, int count) {
    if (v < -1) return -1;
    if (v >= count) return count - 1;
    return v;
}

void TRadioGroup::SetItems(const std::vector<String>& items) {
    items_ = items;
    // Must follow the assignment, since the new count is the limit: index 4 with three new items
    // becomes 2.
    itemIndex_ = Clamp(itemIndex_, static_cast<int>(items_.size()));
    if (Widget()) {
        PushItems();
        PushChecks();
    }
}

void TRadioGroup::SetColumns(int v) {
    columns_ = v < 1 ? 1 : v;
    if (Widget()) PushLayout();
}

void TRadioGroup::SetItemIndex(int v) {
    // Clamped before the comparison, so setting 7 while the last of three items is selected
    // changes nothing.
    int index = Clamp(v, static_cast<int>(items_.size()));
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (Widget()) PushChecks();
}

void TRadioGroup::NotifyItemClicked(int index) {
    // SetItemIndex returns early when the selected item is clicked again, so only the push below
    // restores its button.
    if (Enabled()) SetItemIndex(index);
    // The button may have toggled itself; the group's state is what it shows.
    if (Widget()) PushChecks();
}

void TRadioGroup::SetProperty(const String& name, const FormValue& v) {
    // The index is kept as read and brought onto the items once the whole control is read.
    if (name == "ItemIndex") itemIndex_ = FormInt(v, name);
    else if (name == "Columns") columns_ = std::max(1, FormInt(v, name));
    else if (name == "Items.Strings") {
        if (v.kind != FormValue::Kind::List) throw EFormError(name + ": list of strings expected");
        items_ = v.items;
    } else TWinControl::SetProperty(name, v);
}

// Clamping waits until here because an ItemIndex of 2 read before the items would meet an empty
// list and become -1.
void TRadioGroup::Loaded() {
    itemIndex_ = Clamp(itemIndex_, static_cast<int>(items_.size()));
    TWinControl::Loaded();
}

// ---- TCheckBox --------------------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {}

void TCheckBox::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (Widget()) PushChecked();
}

void TCheckBox::SetAlignment(TAlignment a) { SetAndPush(alignment_, a); }

void TCheckBox::NotifyToggled() {
    // Flips the stored state without asking the widget, so each click must be notified exactly
    // once.
    if (Enabled()) checked_ = !checked_;
    if (Widget()) PushChecked();
}

void TCheckBox::SetProperty(const String& name, const FormValue& v) {
    if (name == "Checked") checked_ = FormBool(v, name);
    else if (name == "State") {
        // State and Checked write the same field; the one read last wins.
        static constexpr FormEnumName<bool> names[] = {{"cbChecked", true}, {"cbUnchecked", false}};
        checked_ = FormEnum(v, name, names, "cbChecked or cbUnchecked");
    } else if (name == "Alignment") {
        static constexpr FormEnumName<TAlignment> names[] = {{"taLeftJustify", TAlignment::taLeftJustify},
                                                             {"taRightJustify", TAlignment::taRightJustify}};
        alignment_ = FormEnum(v, name, names, "taLeftJustify or taRightJustify");
    } else TWinControl::SetProperty(name, v);
}
