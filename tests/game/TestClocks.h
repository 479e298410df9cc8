#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/Clock.h"

constexpr std::uint32_t MsPerDay = 86'400'000;

inline std::uint32_t NextMs(std::uint32_t reading, std::uint32_t by = 1) { return (reading + by) % MsPerDay; }

// Keeps its reading; counts what is asked of it.
class FixedClock : public WallClock {
public:
    explicit FixedClock(std::uint32_t reading) : Reading(reading) {}
    std::uint32_t TimeOfDayMs() override {
        ++Reads;
        return Reading;
    }
    void WaitForNextMs() override { ++Waits; }

    std::uint32_t Reading;
    int Reads = 0;
    int Waits = 0;
};

// Read this often on one reading without a wait, a search is spinning: the clocks below refuse to go on,
// so that a search that fails to sleep fails its test instead of hanging it.
constexpr int SpinLimit = 64;

inline void CheckNotSpinning(int readsOnOneReading) {
    if (readsOnOneReading > SpinLimit) throw std::runtime_error("the search spins on one clock reading");
}

// Keeps its reading until it is waited on, then moves to the next millisecond: every attempt's two
// seedings read the same value.
class SteppingClock : public FixedClock {
public:
    using FixedClock::FixedClock;
    std::uint32_t TimeOfDayMs() override {
        CheckNotSpinning(++sinceWait_);
        return FixedClock::TimeOfDayMs();
    }
    void WaitForNextMs() override {
        FixedClock::WaitForNextMs();
        Reading = NextMs(Reading);
        sinceWait_ = 0;
    }

private:
    int sinceWait_ = 0;
};

// A clock whose reading moves on at random between any two readings (so also between the two seedings
// of one attempt), by one or two milliseconds, and by one while it is waited on, except for the first
// `stuckWaits` waits, which leave it as it is. It records every reading it gave and, for every wait, how
// many readings it had given before it.
class TimelineClock : public WallClock {
public:
    TimelineClock(std::uint32_t start, double changeChance, std::uint32_t seed, std::size_t stuckWaits = 0)
        : reading_(start), change_(changeChance), stuckWaits_(stuckWaits), rng_(seed) {}

    std::uint32_t TimeOfDayMs() override {
        if (pendingWait_ || std::bernoulli_distribution(change_)(rng_)) {
            reading_ =
                NextMs(reading_, pendingWait_ ? 1 : std::uniform_int_distribution<std::uint32_t>(1, 2)(rng_));
        }
        pendingWait_ = false;
        CheckNotSpinning(Readings.empty() || Readings.back() != reading_ ? sameReads_ = 1 : ++sameReads_);
        Readings.push_back(reading_);
        return reading_;
    }
    void WaitForNextMs() override {
        WaitsAfter.push_back(Readings.size());
        pendingWait_ = WaitsAfter.size() > stuckWaits_;
    }

    std::vector<std::uint32_t> Readings;
    std::vector<std::size_t> WaitsAfter;

private:
    std::uint32_t reading_;
    double change_;
    std::size_t stuckWaits_;
    bool pendingWait_ = false;
    int sameReads_ = 0;
    std::mt19937 rng_;
};

// Gives a fixed list of readings, one per call; running out of them is an error.
class ScriptClock : public WallClock {
public:
    explicit ScriptClock(std::vector<std::uint32_t> readings) : readings_(std::move(readings)) {}

    std::uint32_t TimeOfDayMs() override {
        if (Used == readings_.size()) throw std::runtime_error("clock script exhausted");
        return readings_[Used++];
    }
    void WaitForNextMs() override { throw std::logic_error("the reference search never waits"); }

    std::size_t Size() const { return readings_.size(); }
    std::size_t Used = 0;

private:
    std::vector<std::uint32_t> readings_;
};
