/*
 * Keeps one 32-bit state, so equal clock readings give equal draws.
 */
#include "game/PuzzleRandom.h"

#include "platform/Clock.h"

std::uint32_t PuzzleRandom::SeedFromClock(WallClock& clock) {
    state_ = clock.TimeOfDayMs();
    return state_;
}

std::int32_t PuzzleRandom::DrawBelow(std::int32_t n) {
    state_ = state_ * 134775813u + 1u; // wraps modulo 2^32
    // The high half scales the state: 2^31 with n 6 gives 3.
    const std::uint64_t product = std::uint64_t{state_} * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(product >> 32);
}
