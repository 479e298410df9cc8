// The main block: the application's title and help file, its windows, and the message loop.
#include <cstdio>

#include "game/windows/MainUnit.h"
#include "game/windows/SolutionUnit.h"
#include "platform/Forms.h"

int main() {
    try {
        Application->Initialize();
        Application->Title = "Quorvane";
        Application->HelpFile = "D:\\Projets de Tarveno\\Quorvane\\QUORVANE.HLP";
        Application->CreateForm(MainForm);
        Application->CreateForm(SolutionForm);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane: %s\n", e.what());
        return 1;
    }
    int code = Application->Run();
    delete Application;
    Application = nullptr;
    return code;
}
