#pragma once

#include <array>
#include <cstdint>
#include <string>

// One drawn puzzle. Index 0 is proposition 1, step 1, result 1.
// A default Puzzle is the one the game holds before the first Play: every number 0, every text empty,
// every operator the character of code 0.
struct Puzzle {
    std::array<std::int32_t, 6> Propositions{};
    std::array<std::string, 6> PropositionTexts;
    std::array<char, 5> Operators{}; // '-', '+' or 'x' for the steps taken
    std::array<std::int32_t, 5> Results{};
    std::int32_t ShownCount = 0, UsedCount = 0, Target = 0;
};
