// The real clocks: against the system's own clocks, and over a system whose time of day is set back or
// forward while a search waits for a new reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "game/GeneratePuzzle.h"
#include "platform/Clock.h"

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kHourNs = 3'600'000'000'000;

std::int64_t PosixMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1'000'000;
}

// Milliseconds from a to b on the clock face of a day.
std::int64_t DayDistance(std::int64_t a, std::int64_t b) {
    const std::int64_t d = ((b - a) % kDayMs + kDayMs) % kDayMs;
    return std::min(d, kDayMs - d);
}

// A local time zone far from UTC for the test's duration, so that local time cannot pass for UTC.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

// A system whose clocks move only while slept on; from its `jumpAt`-th reading of the time of day on,
// that reads `jump` away, as when the user or a time service sets the clock.
class JumpingSystem : public SystemTime {
public:
    JumpingSystem(int jumpAt, std::int64_t jump) : jumpAt_(jumpAt), jump_(jump) {}
    std::int64_t MonotonicNs() override { return monotonic_; }
    std::int64_t RealTimeNs() override {
        if (++reads_ == jumpAt_) real_ += jump_;
        return real_;
    }
    void SleepNs(std::int64_t ns) override {
        ++Sleeps;
        LongestSleep = std::max(LongestSleep, ns);
        monotonic_ += ns;
        real_ += ns;
        // A clock that waits for the time of day to come back would sleep on for an hour.
        if (monotonic_ - kStart > 10'000'000'000) throw std::runtime_error("held for ten seconds");
    }

    static constexpr std::int64_t kStart = 5'000'000'000;
    int Sleeps = 0;
    std::int64_t LongestSleep = 0;

private:
    int jumpAt_, reads_ = 0;
    std::int64_t jump_;
    std::int64_t monotonic_ = kStart;
    std::int64_t real_ = 1'700'000'000'000'000'000 + 12'000'000; // a noon, UTC, and 12 ms
};

} // namespace

TEST(RealClocks, ReadTheMonotonicClockAndTheUtcTimeOfDay) {
    TimeZone zone("QRV-5:30"); // local time 5 h 30 min ahead of UTC
    RealTickClock tick;
    RealWallClock wall;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t before = PosixMs(CLOCK_MONOTONIC);
        const std::int64_t ms = tick.NowMs();
        const std::int64_t after = PosixMs(CLOCK_MONOTONIC);
        EXPECT_GE(ms, before - 2);
        EXPECT_LE(ms, after + 2);

        const std::int64_t utc = PosixMs(CLOCK_REALTIME) % kDayMs;
        const std::uint32_t ofDay = wall.TimeOfDayMs();
        EXPECT_LT(ofDay, kDayMs);
        EXPECT_LE(DayDistance(utc, ofDay), 2) << "UTC " << utc << ", read " << ofDay;
    }
}

TEST(RealClocks, ATimeOfDaySetBackOrForwardHoldsNeitherTheSearchNorTickTime) {
    // The rarest settings, so that the search waits for new readings many times; the jump falls on each
    // of the first readings in turn, also on the one a wait takes before it sleeps.
    GameSettings rarest;
    rarest.Range = 4;
    rarest.NPropositions = 0;
    rarest.Rounded = true;
    for (std::int64_t jump : {-kHourNs, kHourNs}) {
        for (int jumpAt = 1; jumpAt <= 24; ++jumpAt) {
            SCOPED_TRACE(testing::Message() << "jump " << jump / kHourNs << " h at reading " << jumpAt);
            JumpingSystem system(jumpAt, jump);
            RealWallClock wall(system);
            RealTickClock tick(system);
            const std::int64_t start = tick.NowMs();
            PuzzleRandom random;
            const Puzzle p = GeneratePuzzle(rarest, random, wall);
            EXPECT_TRUE(Passes(p, TargetRangeFor(4), true));
            EXPECT_GT(system.Sleeps, 0);
            EXPECT_LE(system.LongestSleep, 1'000'000);
            // Tick time, on which the countdown runs, moved by the time slept and nothing else.
            EXPECT_EQ(tick.NowMs() - start, (system.MonotonicNs() - JumpingSystem::kStart) / 1'000'000);
        }
    }
}
