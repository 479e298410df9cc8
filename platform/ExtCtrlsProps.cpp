/*
 * Checks form-file values for panels, bevels, pictures, buttons and status bars, and throws
 * EFormError with the property's name in front when a value does not fit. Each setter tries its
 * own names first and leaves the rest to its base class. A few names are accepted and dropped, so
 * forms that carry them still load. A button's Click also decides here whether the click counts.
 */
#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"

namespace {

TBevelCut CutOf(const FormValue& v, const String& name) {
    // The kind is tested as well as the text, because a quoted string fills the same text field:
    // bvNone is taken, 'bvNone' in quotes is refused.
    if (v.kind == FormValue::Kind::Ident) {
        if (v.text == "bvNone") return TBevelCut::bvNone;
        if (v.text == "bvLowered") return TBevelCut::bvLowered;
        if (v.text == "bvRaised") return TBevelCut::bvRaised;
    }
    throw EFormError(name + ": bevel expected");
}

} // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {}

void TPanel::SetProperty(const String& name, const FormValue& v) {
    if (name == "BevelInner") BevelInner = CutOf(v, name);
    else if (name == "BevelOuter") BevelOuter = CutOf(v, name);
    else TWinControl::SetProperty(name, v);
}

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) {}

void TBevel::SetProperty(const String& name, const FormValue& v) {
    if (name == "Shape") {
        static const std::map<String, TBevelShape> shapes = {
            {"bsBox", TBevelShape::bsBox},           {"bsFrame", TBevelShape::bsFrame},
            {"bsTopLine", TBevelShape::bsTopLine},   {"bsBottomLine", TBevelShape::bsBottomLine},
            {"bsLeftLine", TBevelShape::bsLeftLine}, {"bsRightLine", TBevelShape::bsRightLine},
            {"bsSpacer", TBevelShape::bsSpacer}};
        auto it = shapes.find(v.text);
        // Both tests come before the iterator is used; a quoted 'bsBox' is found in the map but
        // still throws because of its kind.
        if (v.kind != FormValue::Kind::Ident || it == shapes.end()) throw EFormError(name + ": shape expected");
        Shape = it->second;
    } else if (name == "Style") {
        if (v.kind == FormValue::Kind::Ident && v.text == "bsRaised") Style = TBevelStyle::bsRaised;
        else if (v.kind == FormValue::Kind::Ident && v.text == "bsLowered") Style = TBevelStyle::bsLowered;
        else throw EFormError(name + ": style expected");
    } else TControl::SetProperty(name, v);
}

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {}

void TImage::SetProperty(const String& name, const FormValue& v) {
    if (name == "Picture") Picture = FormString(v, name);
    else if (name == "Stretch") Stretch = FormBool(v, name);
    else TControl::SetProperty(name, v);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {}

void TBitBtn::Click() {
    TForm* f = ParentForm();
    // A click counts only while the button is enabled and showing and its form is visible and not
    // disabled by a modal window. A button without a form skips the form's tests.
    if (!Enabled() || !Showing() || (f && (!f->Visible() || !f->WindowEnabled()))) return;
    NotifyClick();
}

void TBitBtn::SetProperty(const String& name, const FormValue& v) {
    if (name == "Glyph") Glyph = FormString(v, name);
    else if (name == "NumGlyphs") NumGlyphs = FormInt(v, name);
    else if (name == "Default") Default = FormBool(v, name);
    else if (name == "Kind" || name == "Layout" || name == "Margin" || name == "Spacing") {
    } else TWinControl::SetProperty(name, v);
}

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TStatusBar::SetProperty(const String& name, const FormValue& v) {
    if (name == "Panels") {
        if (v.kind != FormValue::Kind::Collection) throw EFormError(name + ": items expected");
        // A new Panels value replaces the old panels, so an empty collection leaves none.
        panels_.clear();
        for (const auto& record : v.records) {
            // Keys the item leaves out keep the defaults of TStatusPanel. Panels are kept in file
            // order.
            TStatusPanel panel;
            for (const auto& [key, value] : record) {
                if (key == "Width") panel.Width = FormInt(value, key);
                else if (key == "Text") panel.Text = FormString(value, key);
                else throw EFormError(name + ": unknown panel property " + key);
            }
            panels_.push_back(panel);
        }
    } else if (name == "SimplePanel") SimplePanel = FormBool(v, name);
    else if (name == "SizeGrip") {
    } else TWinControl::SetProperty(name, v);
}
