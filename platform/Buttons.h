// Push buttons with an optional picture.
#pragma once

#include "platform/Controls.h"

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TComponent* AOwner);
    // Resource path of the picture; with NumGlyphs 2 the right half is the disabled look.
    String Glyph;
    int NumGlyphs = 1;
    bool Default = false;
    bool IsDefault() const override { return Default; }
    // Clicks the button as the user would: only while it is enabled and shown, an error of the click
    // event going to the error box.
    void Click() override;
    void SetProperty(const String& name, const FormValue& value) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    void PushAll() override;
    void PushCaption() override;
};
QUORVANE_REGISTER_CLASS(TBitBtn);
