#include "app/Startup.h"

#include "about/InfoUnit.h"
#include "app/IntroUnit.h"
#include "game/windows/MainUnit.h"
#include "game/windows/SolutionUnit.h"
#include "platform/Forms.h"
#include "settings/SetSelectUnit.h"
#include "settings/SetupUnit.h"

void StartApplication() {
    Application->Initialize();
    Application->Title = "Quorvane";
    Application->HelpFile = "D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP";
    // Every window exists once for the whole run. The first one made is the main window: closing it
    // ends the program.
    Application->CreateForm(MainForm);
    Application->CreateForm(IntroForm);
    Application->CreateForm(InfoForm);
    Application->CreateForm(SettingsForm);
    Application->CreateForm(SetSelctForm);
    Application->CreateForm(SolutionForm);
    SettingsForm->SetGame(MainForm->Game());
    SolutionForm->SetGame(MainForm->Game());
    // The main window stays hidden until the splash window's last tick reveals it.
    Application->ShowMainForm = false;
    MainForm->SetVisible(false);
}
