#include "game/PuzzleClock.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;
constexpr std::int64_t NsPerMs = 1'000'000;

std::int64_t RealTimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

} // namespace

std::uint32_t SystemPuzzleClock::TimeOfDayMs() {
    const std::int64_t ns = RealTimeNs();
    lastMs_ = ns / NsPerMs;
    std::int64_t ofDay = lastMs_ % MsPerDay;
    if (ofDay < 0) ofDay += MsPerDay;
    return static_cast<std::uint32_t>(ofDay);
}

void SystemPuzzleClock::WaitForNextMs() {
    const std::int64_t now = RealTimeNs();
    const std::int64_t boundary = ((lastMs_ >= 0 ? lastMs_ : now / NsPerMs) + 1) * NsPerMs;
    std::int64_t remaining = boundary - now;
    if (remaining <= 0) return;
    // Sleep on the monotonic clock for at most one millisecond, so that a real-time clock set back
    // meanwhile cannot hold the game for long: its reading has changed then anyway.
    if (remaining > NsPerMs) remaining = NsPerMs;
    timespec pause{0, static_cast<long>(remaining)};
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) == EINTR) {
    }
}
