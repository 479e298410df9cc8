// The load/delete window: the stored settings profiles by name, to load one into the settings window or
// to delete one. Created once at start-up, shown modally from the Options menu.
#pragma once

#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TSetSelctForm : public TForm {
public:
    explicit TSetSelctForm(TComponent* AOwner);
    String ClassName() const override { return "TSetSelctForm"; }

    TBevel* Bevel1 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    void FormShow(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

protected:
    void FindControls() override;
};

extern TSetSelctForm* SetSelctForm;
