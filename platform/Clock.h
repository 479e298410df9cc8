// The program's two clocks: tick time (monotonic milliseconds, the time of the message loop and of the
// timers) and the time of day (UTC, what the puzzle search seeds its random numbers from). Real ones in
// the game; one virtual clock that is both in tests. Plain C++: the puzzle search uses it too.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary start. Never goes back, whatever is done to the time of day.
    virtual std::int64_t NowMs() = 0;
    // A virtual clock moves only when told to: the loop then jumps to the next due time instead of
    // waiting for it.
    virtual bool IsVirtual() const { return false; }
    virtual void AdvanceTo(std::int64_t) {}
};

class WallClock {
public:
    virtual ~WallClock() = default;
    // The UTC time of day in milliseconds, below 86,400,000.
    virtual std::uint32_t TimeOfDayMs() = 0;
    // Returns once the reading may have changed: at the latest about a millisecond of tick time after
    // the last reading, also when the time of day was set back meanwhile.
    virtual void WaitForNextMs() = 0;
};

// What the real clocks read: the system's monotonic and real-time clocks, and a sleep on the monotonic
// one. The system itself unless a test gives another.
class SystemTime {
public:
    virtual ~SystemTime() = default;
    virtual std::int64_t MonotonicNs() = 0;
    // Since the epoch, in UTC.
    virtual std::int64_t RealTimeNs() = 0;
    // Sleeps on the monotonic clock.
    virtual void SleepNs(std::int64_t ns) = 0;
};
SystemTime& PosixSystemTime();

class RealTickClock : public TickClock {
public:
    explicit RealTickClock(SystemTime& system = PosixSystemTime()) : system_(system) {}
    std::int64_t NowMs() override;

private:
    SystemTime& system_;
};

class RealWallClock : public WallClock {
public:
    explicit RealWallClock(SystemTime& system = PosixSystemTime()) : system_(system) {}
    std::uint32_t TimeOfDayMs() override;
    // Sleeps to the next millisecond boundary after the last reading, in one monotonic sleep of at most a
    // millisecond: a time of day set back meanwhile has given a new reading by then anyway.
    void WaitForNextMs() override;

private:
    SystemTime& system_;
    std::int64_t lastMs_ = -1; // milliseconds since the epoch at the last reading, -1 before the first
};

// Tick time and the time of day on virtual time: tick time moves only when told to, the time of day
// moves with it, and a wait for the next reading moves both on by a millisecond.
class VirtualClock : public TickClock, public WallClock {
public:
    // The time of day at tick time 0.
    explicit VirtualClock(std::uint32_t timeOfDayAtStart = 12 * 3600 * 1000) : start_(timeOfDayAtStart) {}

    std::int64_t NowMs() override { return now_; }
    bool IsVirtual() const override { return true; }
    void AdvanceTo(std::int64_t t) override {
        if (t > now_) now_ = t;
    }

    std::uint32_t TimeOfDayMs() override;
    void WaitForNextMs() override { ++now_; }

    // The time of day set forward by deltaMs (back when negative), as the user or a time service does,
    // once tick time reaches atMs: also in the middle of a search, whose waits move tick time on.
    // Tick time does not jump.
    void SetTimeOfDayBy(std::int64_t deltaMs, std::int64_t atMs);
    void SetTimeOfDayBy(std::int64_t deltaMs) { SetTimeOfDayBy(deltaMs, now_); }

private:
    std::int64_t start_;
    std::int64_t now_ = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> changes_; // (tick time, delta)
};
