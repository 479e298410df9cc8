#include "platform/Forms.h"

int main(int argc, char** argv) {
    Application->Initialize();
    Application->Title = "Quorvane";
    return Application->Run();
}
