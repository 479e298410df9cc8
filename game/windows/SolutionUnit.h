// The solution window: a blackboard that writes the chain of the current puzzle, with an erase button
// and a button that copies the puzzle and its solution to the clipboard.
#pragma once

#include "game/Session.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TSolutionForm : public TForm {
public:
    explicit TSolutionForm(TComponent* AOwner);
    String ClassName() const override { return "TSolutionForm"; }

    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TImage* Image2 = nullptr;
    TMemo* Memo1 = nullptr;

    void FormShow(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image2Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Writes the solution lines of the current puzzle.
    void BuildLines();
    // The end of the countdown and the solution request: show the window with the current puzzle's
    // lines, also when it is already shown, and bring it to the front.
    void BringUp();

    // The game whose puzzle the window writes.
    void SetGame(Session& game) { game_ = &game; }

protected:
    void FindControls() override;

private:
    Session* game_ = nullptr;
};

extern TSolutionForm* SolutionForm;
