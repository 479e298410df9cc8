#pragma once

#include <cstdint>

// The time of day the puzzle generator seeds from.
class PuzzleClock {
public:
    virtual ~PuzzleClock() = default;
    // UTC time of day in milliseconds, below 86,400,000.
    virtual std::uint32_t TimeOfDayMs() = 0;
    // Sleeps until the reading may have changed: to the next millisecond boundary after the last reading.
    virtual void WaitForNextMs() = 0;
};

// The system's real-time clock.
class SystemPuzzleClock : public PuzzleClock {
public:
    std::uint32_t TimeOfDayMs() override;
    void WaitForNextMs() override;

private:
    std::int64_t lastMs_ = -1; // milliseconds since the epoch at the last reading, -1 before the first
};
