// Timers and the loop, in an application without windows on virtual time.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Real time that moves on at every reading: a timer can come due between any two readings of the loop.
class SteppingTickClock : public TickClock {
public:
    explicit SteppingTickClock(std::int64_t step) : step_(step) {}
    std::int64_t NowMs() override { return now_ += step_; }

private:
    std::int64_t step_, now_ = 0;
};

} // namespace

TEST(Timer, TicksOncePerIntervalAndNotBeforeAFullOne) {
    TestEnvironment env;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    env.FastForwardBy(999);
    EXPECT_EQ(ticks, 0);
    env.FastForwardBy(9001);
    EXPECT_EQ(ticks, 10);
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt) {
    TestEnvironment env;
    TTimer timer(nullptr);
    std::vector<std::int64_t> at;
    timer.OnTimer = [&](TObject*) { at.push_back(env.Now()); };
    timer.SetEnabled(true);
    env.At(600, [&] { timer.SetEnabled(true); });
    env.At(1500, [&] {
        timer.SetEnabled(false);
        timer.SetEnabled(true); // a stopped timer starts a full interval
    });
    env.RunUntil(3000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1000, 2500}));
}

TEST(Timer, ALateTickIsNotMadeUpFor) {
    TestEnvironment env;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(true);
    // A handler that holds the loop for 3.5 s, as a long search would.
    env.At(500, [&] { env.Clock().AdvanceTo(4000); });
    env.RunUntil(4999);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, NestedLoopsServeTimers) {
    TestEnvironment env;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(true);
    int inside = -1;
    env.At(100, [&] {
        Application->ProcessUntil([&] { return env.Now() >= 3500; });
        inside = ticks;
    });
    env.RunUntil(4000);
    EXPECT_EQ(inside, 3);
}

TEST(Timer, ATimerThatComesDueBeforeTheLoopWaitsIsDeliveredAtOnce) {
    TestEnvironment env;
    SteppingTickClock clock(6);
    Application->SetClocks(&clock, &env.Clock());
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(10);
    timer.SetEnabled(true); // started at 6, due at 16
    // The loop finds nothing due at 12 and computes its wait at 18, when the timer is overdue. A loop that
    // took that for "no timer" would wait for input; only this real-time bound would end its wait.
    bool heldUp = false;
    QTimer::singleShot(5000, [&] { heldUp = true; });
    Application->ProcessUntil([&] { return ticks > 0 || heldUp; });
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(heldUp);
}
