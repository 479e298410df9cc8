/*
 * Writes the session's current puzzle as a chain of steps, one label per step, and can copy it as
 * text. BuildLines does the writing, both when the window is shown and when BringUp finds it
 * already visible. The clipboard text joins the labels here with the captions and box texts of the
 * main window, so it needs the board as Play left it. Erasing goes through the main window's
 * ClearBoard.
 */
#include "game/windows/SolutionUnit.h"

#include "game/windows/MainUnit.h"

TSolutionForm* SolutionForm = nullptr;

TSolutionForm::TSolutionForm(TComponent* AOwner) : TForm(AOwner) {
    Handler("FormShow", [this](TObject* s) { FormShow(s); });
    Handler("Image1Click", [this](TObject* s) { Image1Click(s); });
    Handler("Image2Click", [this](TObject* s) { Image2Click(s); });
    MouseHandler("Image1MouseDown", [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    });
    MouseHandler("Image1MouseUp", [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseUp(s, b, sh, x, y);
    });
    MouseHandler("Image2MouseDown", [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image2MouseDown(s, b, sh, x, y);
    });
    MouseHandler("Image2MouseUp", [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Image2MouseUp(s, b, sh, x, y);
    });
}

void TSolutionForm::FindControls() {
    Image1 = Find<TImage>("Image1");
    Label1 = Find<TLabel>("Label1");
    Label2 = Find<TLabel>("Label2");
    Label3 = Find<TLabel>("Label3");
    Label4 = Find<TLabel>("Label4");
    Label5 = Find<TLabel>("Label5");
    Image2 = Find<TImage>("Image2");
    Memo1 = Find<TMemo>("Memo1");
}

void TSolutionForm::FormShow(TObject*) { BuildLines(); }

void TSolutionForm::BuildLines() {
    // SetGame must have been called before the window is first shown, since game_ starts as
    // nullptr.
    const Puzzle& p = game_->CurrentPuzzle();
    // Step k: the left operand, the operator, the right operand, " =  " and the result. An operator of
    // code 0 (before the first puzzle) ends the caption there.
    auto line = [&](int k, const String& left) {
        // Step k uses operator and result k - 1 but proposition text k. For k = 3 that is
        // Operators[2], PropositionTexts[3] and Results[2], with Results[1] passed in as the left
        // operand.
        std::size_t i = static_cast<std::size_t>(k - 1);
        return left + " " + String(1, p.Operators[i]) + " " + p.PropositionTexts[i + 1] + " =  " +
               IntToStr(p.Results[i]);
    };
    Label1->SetCaption(line(1, p.PropositionTexts[0]));
    Label2->SetCaption(line(2, IntToStr(p.Results[0])));
    Label3->SetCaption(line(3, IntToStr(p.Results[1])));
    // A chain has one step fewer than the numbers used: 5 numbers need the fourth line, and only 6
    // need the fifth as well.
    if (p.UsedCount < 5) {
        Label4->SetVisible(false);
    } else {
        Label4->SetCaption(line(4, IntToStr(p.Results[2])));
        Label4->SetVisible(true);
    }
    if (p.UsedCount == 6) {
        Label5->SetCaption(line(5, IntToStr(p.Results[3])));
        Label5->SetVisible(true);
    } else {
        Label5->SetVisible(false);
    }
}

void TSolutionForm::BringUp() {
    // FormShow writes the lines when a hidden window appears; a window already on screen gets no
    // such event, so they are rewritten here.
    if (Visible()) BuildLines();
    Show();
}

void TSolutionForm::Image1Click(TObject*) {
    MainForm->ClearBoard();
    SolutionForm->Hide();
}

void TSolutionForm::Image2Click(TObject*) {
    TMainForm* m = MainForm;
    String list =
        m->Edit1->Text() + ", " + m->Edit2->Text() + ", " + m->Edit3->Text() + ", " + m->Edit4->Text();
    // Visibility tells how many propositions the round has. With six, the list ends in a comma
    // before the fifth and " and " before the sixth.
    if (m->Edit5->Visible()) list += ", " + m->Edit5->Text();
    if (m->Edit6->Visible()) list += " and " + m->Edit6->Text();

    Memo1->Clear();
    Memo1->Lines.Add("Here is the solution to " + m->LeNombreATrouver->Caption());
    Memo1->Lines.Add("The propositions were: " + list);
    Memo1->Lines.Add("and " + m->TIP->Caption());
    Memo1->Lines.Add("");
    Memo1->Lines.Add(Label1->Caption());
    Memo1->Lines.Add(Label2->Caption());
    Memo1->Lines.Add(Label3->Caption());
    // Hidden labels may still hold a line from an earlier, longer chain, so visibility decides
    // what is copied.
    if (Label4->Visible()) Memo1->Lines.Add(Label4->Caption());
    if (Label5->Visible()) Memo1->Lines.Add(Label5->Caption());
    // CopyToClipboard takes only the selected text, so everything is selected first.
    Memo1->SelectAll();
    Memo1->CopyToClipboard();
}

// A picture button looks pressed while a mouse button is held on it.
void TSolutionForm::Image1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    Image1->SetVisible(false);
}
void TSolutionForm::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int) { Image1->SetVisible(true); }
void TSolutionForm::Image2MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    Image2->SetVisible(false);
}
void TSolutionForm::Image2MouseUp(TObject*, TMouseButton, TShiftState, int, int) { Image2->SetVisible(true); }
