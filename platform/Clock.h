// Time for the message loop and the puzzle search: real time in the game, virtual time in tests.
#pragma once

#include <cstdint>
#include <memory>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::int64_t NowMs() = 0;
    // UTC time of day in milliseconds, below 86,400,000.
    virtual std::uint32_t TimeOfDayMs() = 0;
    // Returns once the millisecond reading may have changed.
    virtual void WaitForNextMs() = 0;
    // Virtual time only moves when the loop (or a waiting search) moves it.
    virtual bool IsVirtual() const = 0;
    virtual void AdvanceTo(std::int64_t) {}
};

std::unique_ptr<Clock> MakeRealClock();

class VirtualClock : public Clock {
public:
    // The time of day at virtual time 0.
    explicit VirtualClock(std::uint32_t timeOfDayAtStart = 12 * 3600 * 1000) : start_(timeOfDayAtStart) {}
    std::int64_t NowMs() override { return now_; }
    std::uint32_t TimeOfDayMs() override {
        return static_cast<std::uint32_t>((start_ + static_cast<std::uint64_t>(now_)) % 86400000u);
    }
    void WaitForNextMs() override { ++now_; }
    bool IsVirtual() const override { return true; }
    void AdvanceTo(std::int64_t t) override {
        if (t > now_) now_ = t;
    }

private:
    std::uint64_t start_;
    std::int64_t now_ = 0;
};
