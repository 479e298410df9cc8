// The about box: the product logo, the version, the copyright notice and the product website as a link
// label, on the About page; OK closes it. Made hidden at the start, it lives for the whole run.
#pragma once

#include "about/URLLabel.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

class TInfoForm : public TForm {
public:
    explicit TInfoForm(TComponent* AOwner);
    String ClassName() const override { return "TInfoForm"; }

    TPageControl* PageControl1 = nullptr;
    TTabSheet* AboutTabSheet = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label4 = nullptr;
    TURLLabel* URLLabel1 = nullptr;
    TBitBtn* BitBtn3 = nullptr;
    TImageList* ImageList1 = nullptr;

    // Ends the showing with mrOk.
    void BitBtn3Click(TObject* Sender);

protected:
    void FindControls() override;
};

extern TInfoForm* InfoForm;
