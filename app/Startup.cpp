#include "app/Startup.h"

#include "game/windows/MainUnit.h"
#include "game/windows/SolutionUnit.h"
#include "platform/Forms.h"
#include "settings/SetSelectUnit.h"
#include "settings/SetupUnit.h"

void StartApplication() {
    Application->Initialize();
    Application->Title = "Quorvane";
    Application->HelpFile = "D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP";
    Application->CreateForm(MainForm);
    Application->CreateForm(SettingsForm);
    Application->CreateForm(SetSelctForm);
    Application->CreateForm(SolutionForm);
}
