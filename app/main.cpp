// The main block: start the application, run the message loop, end with the run's exit code.
#include <cstdio>
#include <exception>

#include "app/Startup.h"
#include "platform/Forms.h"

int main() {
    try {
        StartApplication();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane: %s\n", e.what());
        return 1;
    }
    int code = Application->Run();
    delete Application;
    Application = nullptr;
    return code;
}
