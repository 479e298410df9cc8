// Built only with QUORVANE_LEAK_DEMO, to show by hand that the leak suppressions hide no leak of ours:
// a click handler, run from Qt's event loop, leaks 1000 bytes, and the sanitizer run must fail.
#include <gtest/gtest.h>

#include "game/windows/MainUnit.h"
#include "tests/support/Scenario.h"

TEST(LeakDemo, AClickHandlerThatLeaksFailsTheSanitizerRun) {
    Scenario s;
    static char* leaked = nullptr;
    MainForm->PlayButton->OnClick = [](TObject*) {
        leaked = new char[1000];
        leaked = nullptr;
    };
    s.At(1000, [] { input::Click(MainForm->PlayButton); });
    s.RunUntil(2000);
}
