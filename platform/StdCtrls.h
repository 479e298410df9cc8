// Labels, edit boxes and memos.
#pragma once

#include "platform/Controls.h"

enum class TTextLayout { tlTop, tlCenter, tlBottom };

// The label base: draws its caption and, with AutoSize, sizes itself to it (a word-wrapped label keeps
// its width and takes the height of its lines).
class TCustomLabel : public TControl {
public:
    explicit TCustomLabel(TComponent* AOwner);
    bool AutoSize = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool WordWrap = false;
    bool Transparent = false;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
    void PushColor() override;
    void FontChanged() override;
    void ScreenGeometry(int& x, int& y, int& w, int& h) const override;
};

class TLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
};
QUORVANE_REGISTER_CLASS(TLabel);

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TBorderStyle { bsNone, bsSingle };

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);
    // The text ends at its first zero character, as a caption does.
    const String& Text() const { return Caption(); }
    void SetText(const String& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // Typing stops at this many characters; 0 for no limit. Setting the text is not limited.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    TNotifyEvent OnChange;

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;
    // The user edited the text in the widget.
    void NotifyTextEdited(const String& text);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
    void PushColor() override;

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};
QUORVANE_REGISTER_CLASS(TEdit);

// A multi-line edit; here only the carrier of text for the clipboard, never shown.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings Lines;
    void Clear() {
        Lines.Clear();
        selectAll_ = false;
    }
    void SelectAll() { selectAll_ = true; }
    // Puts the selected text on the clipboard as plain text (all of it after SelectAll).
    void CopyToClipboard();
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;

private:
    bool selectAll_ = false;
};
QUORVANE_REGISTER_CLASS(TMemo);

// The clipboard's plain text (for the layer's tests and automation).
String ClipboardText();

class TComboBox;

// The list of a combo box. A name added takes its place in the sorted order when the box sorts, in the
// box's letter case; emptying the list leaves the edit text as it was. Neither reports a change.
class TComboBoxStrings : public TStrings {
public:
    explicit TComboBoxStrings(TComboBox* box) : box_(box) {}
    void Clear() override;
    void Add(const String& s) override;

private:
    TComboBox* box_;
};

// A combo box of the drop-down style: an edit part that the player types into and a list to pick from,
// showing DropDownCount names at a time. OnChange runs on every change of the edit text that the player
// makes, and on a pick from the list once the picked name has become the edit text; never on what the
// program sets, the list included. Typing at the end of the edit text the beginning of a listed name
// completes it to the first listed name that begins so (letter case aside), with the completed part
// selected. The text has no length limit.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    TComboBoxStrings Items{this};
    // The edit text; setting it picks the listed name it equals, if any.
    const String& Text() const { return Caption(); }
    void SetText(const String& text);
    // The listed name last picked or completed to; -1 for none. Setting it puts that name in the edit part.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The selected part of the edit text, in characters.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    bool Sorted() const { return sorted_; }
    TEditCharCase CharCase() const { return charCase_; }
    int DropDownCount = 8;
    TNotifyEvent OnChange;

    void SetProperty(const String& name, const FormValue& value) override;
    void SetEvent(const String& name, const THandler& handler) override;

    // Qt side: a character typed, with the selection (in characters) as it stood; any other edit of the
    // text (deleting, pasting), with the cursor after it; a name picked from the list.
    void NotifyKeyChar(const String& ch, int selStart, int selLength);
    void NotifyTextEdited(const String& text, int cursor);
    void NotifyPicked(int index);

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;

private:
    friend class TComboBoxStrings;
    void PushItems();
    // Stores the edit text and its selection, and reports the player's change.
    void Edited(const String& text, int selStart, int selLength, int itemIndex);

    int itemIndex_ = -1, selStart_ = 0, selLength_ = 0;
    bool sorted_ = false;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};
QUORVANE_REGISTER_CLASS(TComboBox);
