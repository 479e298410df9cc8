#include "platform/ComCtrls.h"

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner) {}

void TStatusBar::SetProperty(const String& name, const FormValue& v) {
    if (name == "Panels") {
        if (v.kind != FormValue::Kind::Collection) throw EFormError(name + ": items expected");
        panels_.clear();
        for (const auto& record : v.records) {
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
