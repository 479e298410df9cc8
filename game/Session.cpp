/*
 * Holds the game's state between window events: the current puzzle, the random state its draws
 * advance, and the countdown. Box rotation and preset lookup are separate functions without state.
 */
#include "game/Session.h"

namespace {

// The box cycle, as box indexes (0 for box 1).
constexpr std::array<int, 6> Cycle{0, 4, 3, 1, 5, 2};

constexpr Preset Presets[] = {
    {"Level is EASIEST", 0, 0, "110", true, true, "Easiest"},
    {"Level is EASY", 0, 0, "100", true, true, "Easy"},
    {"Level is INTERMEDIATE", 1, 1, "60", true, true, "Intermediate"},
    {"Level is HARD", 3, 2, "60", true, false, "Hard"},
    {"Level is MOST DIFFICULT", 4, 3, "20", true, false, "Woow"},
};

} // namespace

std::array<int, 6> NextSlots(const std::array<int, 6>& lefts) {
    std::array<int, 6> next = lefts;
    for (int& left : next) left += 25;
    for (int box = 0; box < 6; ++box) {
        // With box 3 at 275, adding 25 gives 300, so box 3 restarts at 25, box 1 takes 75 and box
        // 6 takes 275.
        if (next[static_cast<std::size_t>(box)] <= 275) continue;
        std::size_t start = 0;
        while (Cycle[start] != box) ++start;
        for (std::size_t slot = 0; slot < 6; ++slot)
            next[static_cast<std::size_t>(Cycle[(start + slot) % 6])] = 25 + 50 * static_cast<int>(slot);
        break; // every box now stands in a slot, none past the last
    }
    return next;
}

const Preset* PresetAt(int position) {
    if (position < 1 || position > 5) return nullptr;
    return &Presets[position - 1];
}

const Puzzle& Session::NewPuzzle(const GameSettings& settings, WallClock& clock) {
    // The returned reference shows the next puzzle after another call.
    puzzle_ = GeneratePuzzle(settings, random_, clock);
    return puzzle_;
}

Session::Tick Session::TickCountdown() {
    // The tick is taken before lowering, so a start of 2 shows 2, 1, 0.
    const Tick tick{counter_, counter_ == 0};
    if (!tick.Ends) --counter_;
    return tick;
}
