/*
 * Ties the about box to its controls and its button handler by name, so renaming a control means
 * changing its string here too.
 */
#include "about/InfoUnit.h"

TInfoForm* InfoForm = nullptr;

TInfoForm::TInfoForm(TComponent* AOwner) : TForm(AOwner) {
    Handler("BitBtn3Click", [this](TObject* s) { BitBtn3Click(s); });
}

void TInfoForm::FindControls() {
    PageControl1 = Find<TPageControl>("PageControl1");
    AboutTabSheet = Find<TTabSheet>("AboutTabSheet");
    Panel1 = Find<TPanel>("Panel1");
    Image1 = Find<TImage>("Image1");
    Label7 = Find<TLabel>("Label7");
    Label4 = Find<TLabel>("Label4");
    URLLabel1 = Find<TURLLabel>("URLLabel1");
    BitBtn3 = Find<TBitBtn>("BitBtn3");
    ImageList1 = Find<TImageList>("ImageList1");
}

// Acts through the global InfoForm, not this, so that pointer must be set before a click.
void TInfoForm::BitBtn3Click(TObject*) { InfoForm->SetModalResult(mrOk); }
