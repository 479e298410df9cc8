// Group boxes, radio groups and check boxes.
#pragma once

#include <vector>

#include "platform/Controls.h"

// A framed group of controls with its caption on the frame. Its controls lie within it, placed from its
// top-left corner.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushCaption() override;
};
QUORVANE_REGISTER_CLASS(TGroupBox);

// A group box of radio buttons, one per item, laid out column by column (top to bottom, then the next
// column) with as many rows as needed.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* AOwner);

    const std::vector<String>& Items() const { return items_; }
    // New items keep the index where it still names an item and bring it onto the last one otherwise.
    void SetItems(const std::vector<String>& items);
    int Columns() const { return columns_; }
    void SetColumns(int v);

    // The selected item, -1 for none. Setting an index below -1 gives -1, one at or past the number of
    // items selects the last item, and the index already selected changes nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);

    void SetProperty(const String& name, const FormValue& value) override;
    void Loaded() override;

    // Qt side: the button of an item, and the user's click on it.
    QWidget* ItemWidget(int index) const;
    // The focus goes to its buttons.
    void CollectFocusChain(std::vector<QWidget*>& chain) override;
    void NotifyItemClicked(int index);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;

private:
    static int Clamp(int v, int count);
    void PushItems();
    void PushChecks();
    void PushLayout();

    std::vector<String> items_;
    int columns_ = 1;
    int itemIndex_ = -1;
};
QUORVANE_REGISTER_CLASS(TRadioGroup);

// A check box with its caption. Alignment taRightJustify puts the caption on the right of the box,
// taLeftJustify on its left.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    void SetProperty(const String& name, const FormValue& value) override;

    // Qt side: the user clicked the box (or pressed the space bar on it).
    void NotifyToggled();

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;

private:
    void PushChecked();
    bool checked_ = false;
    TAlignment alignment_ = TAlignment::taRightJustify;
};
QUORVANE_REGISTER_CLASS(TCheckBox);
