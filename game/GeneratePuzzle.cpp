/*
 * Draws random arithmetic puzzles until one meets the settings. GeneratePuzzle draws six numbers,
 * settles how many are used, reseeds from the clock and draws five operator values; RunChain turns
 * these into operators, step results and a target, and Passes accepts or refuses the candidate. A
 * new attempt carries on from the random state the last one left, so the order of seeds and draws
 * decides the puzzle. AdjustSettings stands apart: GeneratePuzzle does not call it.
 */
#include "game/GeneratePuzzle.h"

#include <string>

namespace {

// Where each step's draw changes from "-" to "+" and from "+" to "x".
struct OperatorBands {
    // A draw below PlusFrom gives '-', one from TimesFrom up gives 'x': at step 3, 35 is '-', 36
    // is '+' and 73 is 'x'.
    std::int32_t PlusFrom;
    std::int32_t TimesFrom;
};
constexpr std::array<OperatorBands, 5> Bands{{{2, 6}, {2, 6}, {3, 6}, {36, 73}, {4, 7}}};
constexpr std::array<std::int32_t, 5> OperatorDrawLimits{8, 8, 8, 100, 8};

char OperatorFor(int step, std::int32_t draw) {
    if (draw < Bands[step].PlusFrom) return '-';
    if (draw < Bands[step].TimesFrom) return '+';
    return 'x';
}

std::int32_t Apply(std::int32_t left, char op, std::int32_t right) {
    switch (op) {
    case '-': return left - right;
    case '+': return left + right;
    default: return left * right;
    }
}

// The readings and starting state that decide one attempt's candidate.
struct AttemptKey {
    std::uint32_t Start = 0;
    std::uint32_t CountReading = 0;
    std::uint32_t OperatorReading = 0;
};

} // namespace

void AdjustSettings(SettingsPort& port) {
    const GameSettings settings = port.Read();
    // Only six propositions are adjusted: range 0 drops to five, ranges 1 and 2 give up using all.
    if (settings.NPropositions != 2) return;
    if (settings.Range == 0) {
        port.SetNPropositions(1);
    } else if ((settings.Range == 1 || settings.Range == 2) && settings.UseAllPropos) {
        port.SetUseAllPropos(false);
    }
}

TargetRange TargetRangeFor(int range) {
    switch (range) {
    case 1: return {501, 1000};
    case 2: return {1001, 2000};
    case 3: return {2001, 3000};
    case 4: return {3001, 4000};
    case 5: return {100, 5000};
    default: return {100, 500};
    }
}

std::int32_t ShownCountFor(int nPropositions) {
    return nPropositions >= 0 && nPropositions <= 2 ? nPropositions + 4 : 4;
}

// Gives 3 for -1, which GeneratePuzzle raises to 4; the result counts only while UseAllPropos is
// set.
std::int32_t FirstUsedCountFor(int nPropositions) { return nPropositions + 4; }

// With six shown, a draw of 32 uses four, 33 uses five and 67 all six.
std::int32_t UsedCountFor(std::int32_t shownCount, std::int32_t countDraw) {
    if (countDraw <= 32) return shownCount - 2;
    if (countDraw <= 66) return shownCount - 1;
    return shownCount;
}

// Works strictly left to right, without precedence: 3, 4, 10, 20 with '+', 'x', 'x' runs 7, 70,
// 1400.
void RunChain(Puzzle& puzzle, const std::array<std::int32_t, 5>& operatorDraws) {
    const int steps = puzzle.UsedCount == 6 ? 5 : puzzle.UsedCount == 5 ? 4 : 3;
    // Steps beyond the used ones keep 1, so the check for positive results in Passes lets them
    // through.
    puzzle.Results.fill(1);
    std::int32_t result = puzzle.Propositions[0];
    for (int step = 0; step < steps; ++step) {
        const char op = OperatorFor(step, operatorDraws[step]);
        result = Apply(result, op, puzzle.Propositions[step + 1]);
        puzzle.Operators[step] = op;
        puzzle.Results[step] = result;
    }
    puzzle.Target = result;
}

bool Passes(const Puzzle& puzzle, TargetRange range, bool rounded) {
    if (rounded && puzzle.Target % 10 != 0) return false;
    // Both bounds are exclusive: range 1, {501, 1000}, admits 502 to 999.
    if (puzzle.Target <= range.Min || puzzle.Target >= range.Max) return false;
    for (std::int32_t result : puzzle.Results) {
        if (result <= 0) return false;
    }
    return true;
}

Puzzle GeneratePuzzle(const GameSettings& settings, PuzzleRandom& random, WallClock& clock) {
    const TargetRange range = TargetRangeFor(settings.Range);
    const std::int32_t shownCount = ShownCountFor(settings.NPropositions);
    std::int32_t usedCount = FirstUsedCountFor(settings.NPropositions);

    random.SeedFromClock(clock);
    AttemptKey previous;
    bool havePrevious = false;
    for (;;) {
        // While the clock keeps the reading of the last attempt, an attempt that starts from the same
        // state as the last one draws the same refused candidate again: wait for a new reading instead.
        const std::uint32_t start = random.State();
        // Differing count and operator readings mean the clock moved during the last attempt, so
        // no wait is needed then.
        if (havePrevious && start == previous.Start &&
            (settings.UseAllPropos || previous.CountReading == previous.OperatorReading)) {
            clock.WaitForNextMs();
        }

        Puzzle candidate;
        candidate.ShownCount = shownCount;
        candidate.Propositions[0] = random.DrawBetween(1, 5);
        candidate.Propositions[1] = random.DrawBetween(1, 8);
        candidate.Propositions[2] = random.DrawBetween(5, 16);
        candidate.Propositions[3] = random.DrawBetween(10, 31);
        candidate.Propositions[4] = random.DrawBetween(20, 90);
        candidate.Propositions[5] = random.DrawBetween(1, 8);
        for (int i = 0; i < 6; ++i) {
            candidate.PropositionTexts[i] = std::to_string(candidate.Propositions[i]);
        }

        AttemptKey key{start, 0, 0};
        if (!settings.UseAllPropos) {
            key.CountReading = random.SeedFromClock(clock);
            usedCount = UsedCountFor(shownCount, random.DrawBelow(99));
        }
        // Four shown with a low draw gives 2, yet RunChain runs three steps, which take four
        // numbers.
        if (usedCount < 4) usedCount = 4;
        candidate.UsedCount = usedCount;

        key.OperatorReading = random.SeedFromClock(clock);
        std::array<std::int32_t, 5> draws{};
        // All five are drawn whatever usedCount is, so the state left for the next attempt does
        // not depend on it.
        for (int step = 0; step < 5; ++step) {
            draws[step] = random.DrawBelow(OperatorDrawLimits[step]);
        }
        RunChain(candidate, draws);

        if (Passes(candidate, range, settings.Rounded)) return candidate;
        previous = key;
        havePrevious = true;
    }
}
