// Timers and the loop on virtual time.
#include <gtest/gtest.h>

#include <QTimer>

#include "Scenario.h"
#include "platform/ExtCtrls.h"

namespace {

struct Loop {
    Loop() {
        delete Application;
        Application = new TApplication();
        Application->SetClocks(&clock, &clock);
        Application->Initialize();
    }
    ~Loop() {
        delete Application;
        Application = new TApplication();
    }
    VirtualClock clock;
    void RunUntil(std::int64_t t) {
        Application->ResetHalt();
        Application->ScheduleAt(t, [] { Application->Halt(); });
        Application->ProcessUntil([] { return false; });
        Application->ResetHalt();
    }
};

// Real time that moves on at every reading, so that a timer comes due between any two readings of the loop.
class SteppingTickClock : public TickClock {
public:
    explicit SteppingTickClock(std::int64_t step) : step_(step) {}
    std::int64_t NowMs() override { return now_ += step_; }

private:
    std::int64_t step_, now_ = 0;
};

} // namespace

TEST(Timer, TicksOncePerIntervalAndNotBeforeAFullOne) {
    Loop loop;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetInterval(1000);
    timer.SetEnabled(true);
    loop.RunUntil(999);
    EXPECT_EQ(ticks, 0);
    loop.RunUntil(10000);
    EXPECT_EQ(ticks, 10);
}

TEST(Timer, EnablingARunningTimerDoesNotRestartIt) {
    Loop loop;
    TTimer timer(nullptr);
    std::vector<std::int64_t> at;
    timer.OnTimer = [&](TObject*) { at.push_back(Application->GetTickClock().NowMs()); };
    timer.SetEnabled(true);
    Application->ScheduleAt(600, [&] { timer.SetEnabled(true); });
    Application->ScheduleAt(1500, [&] {
        timer.SetEnabled(false);
        timer.SetEnabled(true); // a stopped timer starts a full interval
    });
    loop.RunUntil(3000);
    EXPECT_EQ(at, (std::vector<std::int64_t>{1000, 2500}));
}

TEST(Timer, ALateTickIsNotMadeUpFor) {
    Loop loop;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(true);
    // A handler that holds the loop for 3.5 s, as a long search would.
    Application->ScheduleAt(500, [] { Application->GetTickClock().AdvanceTo(4000); });
    loop.RunUntil(4999);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, NestedLoopsServeTimers) {
    Loop loop;
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    timer.SetEnabled(true);
    int inside = -1;
    Application->ScheduleAt(100, [&] {
        Application->ProcessUntil([&] { return Application->GetTickClock().NowMs() >= 3500; });
        inside = ticks;
    });
    loop.RunUntil(4000);
    EXPECT_EQ(inside, 3);
}

TEST(Timer, ATimerThatComesDueBeforeTheLoopWaitsIsDeliveredAtOnce) {
    Loop loop;
    SteppingTickClock clock(6);
    Application->SetClocks(&clock, &loop.clock);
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
