/*
 * Holds the state of labels, edit boxes, memos and combo boxes, fills it from form properties, and
 * takes text changes from both program and user. Setters and Notify methods store the text through
 * SetCaption, and the Push methods bring the widget in line with it. An edit box runs OnChange for
 * program changes too, a combo box only for the player's. The combo box counts its selection in
 * characters while its strings are UTF-8 bytes, so small helpers convert between the two. Its list
 * and its picked index change together, so that the index keeps naming the same item.
 */
#include "platform/StdCtrls.h"

#include <algorithm>
#include <cctype>

#include "platform/Forms.h"
#include "platform/qt/QtBridge.h"

namespace {

TAlignment AlignmentOf(const FormValue& v, const String& name) {
    static constexpr FormEnumName<TAlignment> names[] = {{"taLeftJustify", TAlignment::taLeftJustify},
                                                         {"taRightJustify", TAlignment::taRightJustify},
                                                         {"taCenter", TAlignment::taCenter}};
    return FormEnum(v, name, names, "alignment");
}

// Also used to fold text for comparing, with ecUpperCase whatever the box's own case is.
String ApplyCase(const String& s, TEditCharCase c) {
    if (c == TEditCharCase::ecUpperCase) return qtbridge::UnicodeUpper(s);
    if (c == TEditCharCase::ecLowerCase) return qtbridge::UnicodeLower(s);
    return s;
}

} // namespace

void TCustomLabel::SetProperty(const String& name, const FormValue& v) {
    if (name == "AutoSize") AutoSize = FormBool(v, name);
    else if (name == "Alignment") Alignment = AlignmentOf(v, name);
    else if (name == "WordWrap") WordWrap = FormBool(v, name);
    else if (name == "Transparent") Transparent = FormBool(v, name);
    else if (name == "Layout") {
        static constexpr FormEnumName<TTextLayout> names[] = {{"tlTop", TTextLayout::tlTop},
                                                              {"tlCenter", TTextLayout::tlCenter},
                                                              {"tlBottom", TTextLayout::tlBottom}};
        Layout = FormEnum(v, name, names, "layout");
    } else if (name == "FocusControl") {
    } else TControl::SetProperty(name, v);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) { color_ = clWindow; }

// The comparison is with the text as stored, after the case change, so setting "ab" over "AB" in
// an upper-case box reports nothing.
void TEdit::SetText(const String& text) {
    String before = Text();
    SetCaption(ApplyCase(text, charCase_));
    if (Text() != before && OnChange) OnChange(this);
}

void TEdit::SetReadOnly(bool v) { SetAndPush(readOnly_, v); }

void TEdit::SetMaxLength(int v) { SetAndPush(maxLength_, v); }

void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    // Setting the text again puts what is already there in the new case, and runs OnChange if that
    // alters it.
    SetText(Text());
}

void TEdit::NotifyTextEdited(const String& text) {
    if (ReadOnly() || !Enabled()) {
        // The widget already shows the refused edit, so the stored text is pushed back over it.
        PushCaption();
        return;
    }
    String before = Text();
    String cased = ApplyCase(text, charCase_);
    SetCaption(cased);
    // The widget still shows what was typed: after "ab" in an upper-case box the stored text is
    // "AB", and it must be shown even when it equals the text before.
    if (cased != text) PushCaption();
    if (Text() != before && OnChange) Application->Dispatch([&] { OnChange(this); });
}

// Writes the fields directly, so unlike the setters it neither changes the case of existing text
// nor runs OnChange.
void TEdit::SetProperty(const String& name, const FormValue& v) {
    if (name == "ReadOnly") readOnly_ = FormBool(v, name);
    else if (name == "MaxLength") maxLength_ = FormInt(v, name);
    else if (name == "CharCase") {
        static constexpr FormEnumName<TEditCharCase> names[] = {{"ecUpperCase", TEditCharCase::ecUpperCase},
                                                                {"ecLowerCase", TEditCharCase::ecLowerCase},
                                                                {"ecNormal", TEditCharCase::ecNormal}};
        charCase_ = FormEnum(v, name, names, "case");
    } else if (name == "BorderStyle") {
        static constexpr FormEnumName<TBorderStyle> names[] = {{"bsNone", TBorderStyle::bsNone},
                                                               {"bsSingle", TBorderStyle::bsSingle}};
        BorderStyle = FormEnum(v, name, names, "border");
    } else if (name == "Ctl3D" || name == "ParentCtl3D" || name == "AutoSelect" || name == "AutoSize") {
    } else TWinControl::SetProperty(name, v);
}

void TEdit::SetEvent(const String& name, const THandler& h) {
    if (name == "OnChange") OnChange = h.notify;
    else TWinControl::SetEvent(name, h);
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {}

void TMemo::SetProperty(const String& name, const FormValue& v) {
    if (name == "Lines.Strings") {
        // The property replaces the lines; without this they would be added to those already
        // there.
        Lines.Clear();
        for (const String& s : v.items) Lines.Add(s);
    } else if (name == "ScrollBars" || name == "ReadOnly" || name == "WordWrap") {
    } else TWinControl::SetProperty(name, v);
}

// ---- TComboBox --------------------------------------------------------------------------------------

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters of UTF-8 text.
int CharCount(const String& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte offset of character n (the end when the text is shorter).
std::size_t ByteOf(const String& s, int n) {
    // Each round steps over one lead byte and its continuation bytes: for "éa" and n = 1, i goes
    // to 1, then to 2, where "a" starts. An n of zero or less gives 0.
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n) do
            ++i;
        while (i < s.size() && IsContinuation(s[i]));
    return i;
}

// Does text begin with prefix, letter case aside, as the list's search matches?
bool BeginsWith(const String& text, const String& prefix) {
    String t = ApplyCase(text, TEditCharCase::ecUpperCase), p = ApplyCase(prefix, TEditCharCase::ecUpperCase);
    // A text shorter than the prefix compares unequal, and an empty prefix matches every text.
    return t.compare(0, p.size(), p) == 0;
}

} // namespace

void TComboBoxStrings::Clear() {
    lines_.clear();
    // The index would otherwise point into a list that is gone.
    box_->itemIndex_ = -1;
    if (box_->Widget()) box_->PushItems();
}

void TComboBoxStrings::Add(const String& s) {
    String line = ApplyCase(s, box_->charCase_);
    auto at = lines_.end();
    if (box_->sorted_) {
        String key = ApplyCase(line, TEditCharCase::ecUpperCase);
        // upper_bound needs the list already in order by upper-case form; a name equal to listed
        // ones goes after them.
        at = std::upper_bound(lines_.begin(), lines_.end(), key, [](const String& k, const String& item) {
            return k < ApplyCase(item, TEditCharCase::ecUpperCase);
        });
    }
    // Taken before the insertion, which invalidates the iterator.
    int index = static_cast<int>(at - lines_.begin());
    lines_.insert(at, line);
    // Keeps the index on the same name: with ANNA and CARL listed and CARL picked (1), adding BERT
    // at 1 moves the index to 2. At -1 it stays, as no position is that low.
    if (box_->itemIndex_ >= index) ++box_->itemIndex_;
    if (box_->Widget()) box_->PushItems();
}

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) { color_ = clWindow; }

void TComboBox::SetText(const String& text) {
    String cased = ApplyCase(text, charCase_);
    itemIndex_ = -1;
    // The match is exact, letter case included, and among duplicates the last one wins.
    for (int i = 0; i < Items.Count(); ++i)
        if (Items.Strings(i) == cased) itemIndex_ = i;
    selStart_ = CharCount(cased);
    selLength_ = 0;
    SetCaption(cased);
    if (Widget()) PushCaption();
}

void TComboBox::SetItemIndex(int index) {
    // An index outside the list counts as none, which also empties the edit text below.
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    SetCaption(index < 0 ? String() : Items.Strings(index));
    selStart_ = CharCount(Text());
    selLength_ = 0;
    if (Widget()) PushCaption();
}

// The index, selection and text are all stored before OnChange runs, so a handler reads the new
// state. An edit that leaves the text equal still updates index and selection, but is not
// reported.
void TComboBox::Edited(const String& text, int selStart, int selLength, int itemIndex) {
    String before = Text();
    itemIndex_ = itemIndex;
    selStart_ = selStart;
    selLength_ = selLength;
    SetCaption(text);
    if (Widget()) PushCaption();
    if (Text() != before && OnChange) Application->Dispatch([&] { OnChange(this); });
}

// Replaces the selection with the typed character, then tries to complete. With ANNA and ANTON
// listed and "ANNA" shown with "NNA" selected, typing N gives typed "AN", completed to "ANNA" with
// selection start 2 and length 2; typing T next gives "ANTON" with start 3, length 2 and index 1.
void TComboBox::NotifyKeyChar(const String& ch, int selStart, int selLength) {
    if (!Enabled()) return;
    String text = Text();
    std::size_t from = ByteOf(text, selStart), to = ByteOf(text, selStart + selLength);
    String typed = text.substr(0, from) + ApplyCase(ch, charCase_);
    String edited = typed + text.substr(to);
    // Completion is tried only when nothing follows the replaced part; a character typed in the
    // middle must not pull in the rest of a name.
    if (to == text.size()) {
        for (int i = 0; i < Items.Count(); ++i) {
            const String& item = Items.Strings(i);
            if (!BeginsWith(item, typed)) continue;
            // The typed letters keep their case and only the rest comes from the item. The cut is
            // counted in characters, as the two cases of a letter can differ in bytes.
            String completed = typed + item.substr(ByteOf(item, CharCount(typed)));
            Edited(completed, CharCount(typed), CharCount(completed) - CharCount(typed), i);
            return;
        }
    }
    Edited(edited, CharCount(typed), 0, -1);
}

// Does not complete, since deleting the selected end of a completed name would bring it straight
// back. The index becomes -1 even if the text equals a listed name.
void TComboBox::NotifyTextEdited(const String& text, int cursor) {
    if (!Enabled()) {
        PushCaption();
        return;
    }
    Edited(ApplyCase(text, charCase_), cursor, 0, -1);
}

void TComboBox::NotifyPicked(int index) {
    if (!Enabled() || index < 0 || index >= Items.Count()) return;
    const String& name = Items.Strings(index);
    // A pick selects the whole name and always reports, also when the edit text already read so.
    itemIndex_ = index;
    selStart_ = 0;
    selLength_ = CharCount(name);
    SetCaption(name);
    if (Widget()) PushCaption();
    // Comes last, as the handler may change the list that name refers to.
    if (OnChange) Application->Dispatch([&] { OnChange(this); });
}

void TComboBox::SetProperty(const String& name, const FormValue& v) {
    if (name == "Style") {
        if (v.kind != FormValue::Kind::Ident || v.text != "csDropDown")
            throw EFormError(name + ": csDropDown expected");
    } else if (name == "Sorted") sorted_ = FormBool(v, name);
    else if (name == "DropDownCount") DropDownCount = FormInt(v, name);
    else if (name == "CharCase") {
        static constexpr FormEnumName<TEditCharCase> names[] = {{"ecUpperCase", TEditCharCase::ecUpperCase},
                                                                {"ecNormal", TEditCharCase::ecNormal}};
        charCase_ = FormEnum(v, name, names, "case");
    } else if (name == "Items.Strings") {
        if (v.kind != FormValue::Kind::List) throw EFormError(name + ": list of strings expected");
        // Goes through Add, so the case and sorting in force at this point decide each name's form
        // and place. Names already listed stay.
        for (const String& s : v.items) Items.Add(s);
    } else if (name == "ItemHeight" || name == "Ctl3D" || name == "ParentCtl3D") {
    } else TWinControl::SetProperty(name, v);
}

void TComboBox::SetEvent(const String& name, const THandler& h) {
    if (name == "OnChange") OnChange = h.notify;
    else TWinControl::SetEvent(name, h);
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TControl(AOwner) {}

// An AutoSize label's size depends on its font, so its geometry is pushed again; a fixed-size
// label keeps its own.
void TCustomLabel::FontChanged() {
    if (Widget() && AutoSize) PushGeometry();
}
