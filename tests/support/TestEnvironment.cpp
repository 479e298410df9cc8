#include "tests/support/TestEnvironment.h"

#include "platform/Dialogs.h"
#include "platform/Forms.h"

TestEnvironment::TestEnvironment(std::uint32_t timeOfDayMs) : clock_(timeOfDayMs) { ReplaceApplication(); }

TestEnvironment::~TestEnvironment() {
    ReplaceApplication();
    Application->SetClocks(nullptr, nullptr);
}

void TestEnvironment::ReplaceApplication() {
    while (OpenMessageBoxCount() > 0) PressMessageBoxOk();
    delete Application;
    Application = new TApplication();
    Application->SetClocks(&clock_, &clock_);
    Application->Initialize();
}

void TestEnvironment::At(std::int64_t ms, std::function<void()> action) {
    Application->ScheduleAt(ms, std::move(action));
}

void TestEnvironment::RunUntil(std::int64_t ms) {
    Application->ResetHalt();
    Application->ScheduleAt(ms, [] { Application->Halt(); });
    Application->Run();
    Application->ResetHalt();
}

std::int64_t TestEnvironment::Now() const { return Application->GetTickClock().NowMs(); }
