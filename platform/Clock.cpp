/*
 * Turns the nanosecond readings of a SystemTime into tick time and time of day in milliseconds,
 * and does the same day arithmetic for virtual time. Real readings are rounded down to
 * milliseconds, and a time of day is what is left once whole days are taken out. RealWallClock
 * keeps its last reading, so that a wait is measured from that reading and not from the moment of
 * the call.
 */
#include "platform/Clock.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;
constexpr std::int64_t NsPerMs = 1'000'000;
constexpr std::int64_t NsPerSecond = 1'000'000'000;

std::int64_t Read(clockid_t id) {
    timespec now{};
    clock_gettime(id, &now);
    return std::int64_t{now.tv_sec} * NsPerSecond + now.tv_nsec;
}

class PosixTime : public SystemTime {
public:
    std::int64_t MonotonicNs() override { return Read(CLOCK_MONOTONIC); }
    std::int64_t RealTimeNs() override { return Read(CLOCK_REALTIME); }
    void SleepNs(std::int64_t ns) override {
        timespec pause{static_cast<time_t>(ns / NsPerSecond), static_cast<long>(ns % NsPerSecond)};
        // A signal ends the sleep early with EINTR and the time left is written back to pause, so
        // each further round sleeps only the remainder.
        while (clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) == EINTR) {
        }
    }
};

// Rounds down for a positive b, where plain division rounds toward zero: -1 over 1,000,000 gives
// -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

std::uint32_t OfDay(std::int64_t ms) {
    std::int64_t ofDay = ms % MsPerDay;
    if (ofDay < 0) ofDay += MsPerDay;
    return static_cast<std::uint32_t>(ofDay);
}

} // namespace

SystemTime& PosixSystemTime() {
    static PosixTime system;
    return system;
}

std::int64_t RealTickClock::NowMs() { return FloorDiv(system_.MonotonicNs(), NsPerMs); }

std::uint32_t RealWallClock::TimeOfDayMs() {
    lastMs_ = FloorDiv(system_.RealTimeNs(), NsPerMs);
    return OfDay(lastMs_);
}

void RealWallClock::WaitForNextMs() {
    const std::int64_t now = system_.RealTimeNs();
    const std::int64_t last = lastMs_ >= 0 ? lastMs_ : FloorDiv(now, NsPerMs);
    std::int64_t remaining = (last + 1) * NsPerMs - now;
    if (remaining <= 0) return;
    // With a last reading of 1000 ms and the clock set back to 400 ms, remaining would be 601 ms;
    // the cap makes it 1 ms.
    if (remaining > NsPerMs) remaining = NsPerMs;
    system_.SleepNs(remaining);
}

std::uint32_t VirtualClock::TimeOfDayMs() {
    std::int64_t ms = start_ + now_;
    for (const auto& [at, delta] : changes_)
        if (at <= now_) ms += delta;
    return OfDay(ms);
}

void VirtualClock::SetTimeOfDayBy(std::int64_t deltaMs, std::int64_t atMs) {
    changes_.emplace_back(atMs, deltaMs);
}
