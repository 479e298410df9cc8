#pragma once

#include <array>
#include <cstdint>

#include "game/GameSettings.h"
#include "game/Puzzle.h"
#include "game/PuzzleRandom.h"
#include "platform/Clock.h"

// Before a search: with six propositions, range 0 falls back to five propositions and ranges 1 and 2
// clear "use all propositions". A changed field is written back through the port at once.
void AdjustSettings(SettingsPort& settings);

// Draws candidates until one meets the range, positivity and rounding rules, and returns it.
// The clock seeds the random numbers; it is also slept on while a new reading is the only way to a new
// candidate.
Puzzle GeneratePuzzle(const GameSettings& settings, PuzzleRandom& random, WallClock& clock);

// The pieces of one attempt.

// The target's exclusive bounds.
struct TargetRange {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};
TargetRange TargetRangeFor(int range);

std::int32_t ShownCountFor(int nPropositions);
std::int32_t FirstUsedCountFor(int nPropositions);
// The count used, from the count draw c (0..98).
std::int32_t UsedCountFor(std::int32_t shownCount, std::int32_t countDraw);

// Fills Operators, Results and Target from Propositions, UsedCount and the five operator draws
// (d1 to d3 and d5 in 0..7, d4 in 0..99). Results of steps not taken are 1.
void RunChain(Puzzle& puzzle, const std::array<std::int32_t, 5>& operatorDraws);

// The rounding rule and the acceptance test.
bool Passes(const Puzzle& puzzle, TargetRange range, bool rounded);
