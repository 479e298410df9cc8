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
    // The screen cursor outlives the application; a test that fails with the hourglass up must not
    // leave it to the next one.
    Screen->SetCursor(crDefault);
    Application = new TApplication();
    Application->SetClocks(&clock_, &clock_);
    Application->Initialize();
}

void TestEnvironment::At(std::int64_t ms, std::function<void()> action) {
    Application->ScheduleAt(origin_ + ms, std::move(action));
}

void TestEnvironment::RunUntil(std::int64_t ms) {
    Application->ResetHalt();
    Application->ScheduleAt(origin_ + ms, [] { Application->Halt(); });
    Application->Run();
    Application->ResetHalt();
}

std::int64_t TestEnvironment::Now() const { return Application->GetTickClock().NowMs() - origin_; }

void TestEnvironment::SetOriginAt(std::int64_t atMs, std::uint32_t timeOfDayMs) {
    origin_ = atMs;
    // The time of day at atMs, as the clock runs now.
    constexpr std::int64_t day = 86400000;
    const std::int64_t then = (clock_.TimeOfDayMs() + (atMs - clock_.NowMs()) % day + day) % day;
    clock_.SetTimeOfDayBy((static_cast<std::int64_t>(timeOfDayMs) - then + day) % day);
}
