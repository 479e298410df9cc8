#include "StdCtrls.h"

#include "Forms.h"
#include "qt/QtBridge.h"

namespace {

TAlignment AlignmentOf(const FormValue& v, const String& name) {
    if (v.kind == FormValue::Kind::Ident) {
        if (v.text == "taLeftJustify") return TAlignment::taLeftJustify;
        if (v.text == "taRightJustify") return TAlignment::taRightJustify;
        if (v.text == "taCenter") return TAlignment::taCenter;
    }
    throw EFormError(name + ": alignment expected");
}

String ApplyCase(const String& s, TEditCharCase c) {
    if (c == TEditCharCase::ecUpperCase) return qtbridge::UnicodeUpper(s);
    if (c == TEditCharCase::ecLowerCase) return qtbridge::UnicodeLower(s);
    return s;
}

} // namespace

void TLabel::SetProperty(const String& name, const FormValue& v) {
    if (name == "AutoSize") AutoSize = FormBool(v, name);
    else if (name == "Alignment") Alignment = AlignmentOf(v, name);
    else if (name == "WordWrap") WordWrap = FormBool(v, name);
    else if (name == "Transparent") Transparent = FormBool(v, name);
    else if (name == "Layout" || name == "FocusControl") {
    } else TControl::SetProperty(name, v);
}

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) { color_ = clWindow; }

void TEdit::SetText(const String& text) {
    String before = Text();
    SetCaption(ApplyCase(text, charCase_));
    if (Text() != before && OnChange) OnChange(this);
}

void TEdit::SetReadOnly(bool v) { SetAndPush(readOnly_, v); }

void TEdit::SetMaxLength(int v) { SetAndPush(maxLength_, v); }

void TEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    SetText(Text());
}

void TEdit::NotifyTextEdited(const String& text) {
    if (ReadOnly() || !Enabled()) {
        PushCaption();
        return;
    }
    String before = Text();
    String cased = ApplyCase(text, charCase_);
    SetCaption(cased);
    if (cased != text) PushCaption();
    if (Text() != before && OnChange) Application->Dispatch([&] { OnChange(this); });
}

void TEdit::SetProperty(const String& name, const FormValue& v) {
    if (name == "ReadOnly") readOnly_ = FormBool(v, name);
    else if (name == "MaxLength") maxLength_ = FormInt(v, name);
    else if (name == "CharCase") {
        if (v.kind == FormValue::Kind::Ident && v.text == "ecUpperCase") charCase_ = TEditCharCase::ecUpperCase;
        else if (v.kind == FormValue::Kind::Ident && v.text == "ecLowerCase") charCase_ = TEditCharCase::ecLowerCase;
        else if (v.kind == FormValue::Kind::Ident && v.text == "ecNormal") charCase_ = TEditCharCase::ecNormal;
        else throw EFormError(name + ": case expected");
    } else if (name == "BorderStyle") {
        if (v.kind == FormValue::Kind::Ident && v.text == "bsNone") BorderStyle = TBorderStyle::bsNone;
        else if (v.kind == FormValue::Kind::Ident && v.text == "bsSingle") BorderStyle = TBorderStyle::bsSingle;
        else throw EFormError(name + ": border expected");
    } else if (name == "Ctl3D" || name == "ParentCtl3D" || name == "AutoSelect" || name == "AutoSize") {
    } else TWinControl::SetProperty(name, v);
}

void TEdit::SetEvent(const String& name, const THandler& h) {
    if (name == "OnChange") OnChange = h.notify;
    else TWinControl::SetEvent(name, h);
}

String TStrings::Text() const {
    String out;
    for (const String& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {}

void TMemo::SetProperty(const String& name, const FormValue& v) {
    if (name == "Lines.Strings") {
        Lines.Clear();
        for (const String& s : v.items) Lines.Add(s);
    } else if (name == "ScrollBars" || name == "ReadOnly" || name == "WordWrap") {
    } else TWinControl::SetProperty(name, v);
}
