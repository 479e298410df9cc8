/*
 * Guards a push button's clicks and reads its form-file properties, leaving other names to
 * TWinControl.
 */
#include "platform/Buttons.h"

#include "platform/Forms.h"

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner) {}

void TBitBtn::Click() {
    TForm* f = ParentForm();
    if (!Enabled() || !Showing() || (f && (!f->Visible() || !f->WindowEnabled()))) return;
    Application->Dispatch([&] { TWinControl::Click(); });
}

void TBitBtn::SetProperty(const String& name, const FormValue& v) {
    // Kind, Layout, Margin and Spacing are accepted without effect, so form files that set them
    // still load.
    if (name == "Glyph") Glyph = FormString(v, name);
    else if (name == "NumGlyphs") NumGlyphs = FormInt(v, name);
    else if (name == "Default") Default = FormBool(v, name);
    else if (name == "Kind" || name == "Layout" || name == "Margin" || name == "Spacing") {
    } else TWinControl::SetProperty(name, v);
}
