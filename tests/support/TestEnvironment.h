// One test's world: a fresh application object on virtual time, which the test drives with a timeline.
// When the test ends, its application goes (and its windows with it) and a fresh one stands in, so
// nothing one test made reaches the next.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"

class TestEnvironment {
public:
    // Tick time starts at 0, the time of day at the one given (UTC).
    explicit TestEnvironment(std::uint32_t timeOfDayMs = 12 * 3600 * 1000);
    virtual ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // Times on the timeline count from its origin: tick time 0 unless the test moves it (SetOrigin).
    // Runs the action when the timeline reaches ms, in whatever loop runs then.
    void At(std::int64_t ms, std::function<void()> action);
    // Runs the message loop until the timeline reaches ms; every loop, nested ones too, stops there.
    void RunUntil(std::int64_t ms);
    // Runs the message loop for ms of tick time from now.
    void FastForwardBy(std::int64_t ms) { RunUntil(Now() + ms); }
    std::int64_t Now() const;

    // Tick time and the time of day of the test.
    VirtualClock& Clock() { return clock_; }

    // The test's application goes, with its windows and what they hold, as at the end of the game's
    // run; a fresh one without windows stands in, on the test's clock.
    void ReplaceApplication();

protected:
    // The timeline counts from the present tick time on, where the time of day is the one given.
    void SetOrigin(std::uint32_t timeOfDayMs) { SetOriginAt(clock_.NowMs(), timeOfDayMs); }
    // The timeline counts from tick time atMs on, where the time of day is the one given.
    void SetOriginAt(std::int64_t atMs, std::uint32_t timeOfDayMs);

private:
    VirtualClock clock_;
    std::int64_t origin_ = 0;
};
