#pragma once

#include <cstdint>

class WallClock;

// The generator's pseudo-random numbers: a linear congruential generator over one unsigned 32-bit word,
// seeded from the time of day.
class PuzzleRandom {
public:
    PuzzleRandom() = default;
    explicit PuzzleRandom(std::uint32_t state) : state_(state) {}

    // State := the clock's time of day in milliseconds. Returns the reading.
    std::uint32_t SeedFromClock(WallClock& clock);
    // 0 to n - 1, for n of at least 1.
    std::int32_t DrawBelow(std::int32_t n);
    // a to b - 1, for a below b.
    std::int32_t DrawBetween(std::int32_t a, std::int32_t b) { return a + DrawBelow(b - a); }

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0;
};
