/*
 * Builds a puzzle from clock readings and settings alone. The constructor turns the settings into
 * counts and target bounds, Run seeds once and repeats Attempt until a candidate passes, and
 * Attempt draws the numbers, then seeds again before the operators. The state carries over between
 * attempts, so the draws of a refused candidate decide the numbers of the next one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/GameSettings.h"
#include "game/Puzzle.h"
#include "platform/Clock.h"

// The search written out plainly, step by step, with nothing skipped: it seeds from the clock at every
// seeding place and keeps drawing, also while the clock keeps its reading. The generator must return
// what this returns for the same readings.
class ReferenceSearch {
public:
    explicit ReferenceSearch(const GameSettings& settings) : settings_(settings) {
        if (settings.NPropositions == 0) shown_ = 4;
        else if (settings.NPropositions == 1) shown_ = 5;
        else if (settings.NPropositions == 2) shown_ = 6;
        else shown_ = 4;
        // A setting of -1 gives 3 here, which Attempt raises to 4. With UseAllPropos this count
        // serves for the whole search.
        used_ = settings.NPropositions + 4;
        switch (settings.Range) {
        case 0: min_ = 100, max_ = 500; break;
        case 1: min_ = 501, max_ = 1000; break;
        case 2: min_ = 1001, max_ = 2000; break;
        case 3: min_ = 2001, max_ = 3000; break;
        case 4: min_ = 3001, max_ = 4000; break;
        case 5: min_ = 100, max_ = 5000; break;
        default: min_ = 100, max_ = 500; break;
        }
    }

    Puzzle Run(WallClock& clock) {
        Seed(clock);
        Puzzle p;
        while (!Attempt(clock, p)) {
        }
        return p;
    }

    // One attempt from the current state. True when its candidate passes.
    bool Attempt(WallClock& clock, Puzzle& p) {
        p = Puzzle{};
        p.ShownCount = shown_;
        // Steps that are not used keep their 1, so the check for positive results at the end lets
        // them through.
        p.Results = {1, 1, 1, 1, 1};
        p.Propositions[0] = Between(1, 5);
        p.Propositions[1] = Between(1, 8);
        p.Propositions[2] = Between(5, 16);
        p.Propositions[3] = Between(10, 31);
        p.Propositions[4] = Between(20, 90);
        p.Propositions[5] = Between(1, 8);
        for (int i = 0; i < 6; ++i) p.PropositionTexts[i] = std::to_string(p.Propositions[i]);
        if (!settings_.UseAllPropos) {
            Seed(clock);
            const std::int32_t c = Below(99);
            // With 6 shown, a draw of 0 to 32 uses 4 numbers, 33 to 66 uses 5 and 67 to 98 uses
            // all 6.
            if (c <= 32) used_ = shown_ - 2;
            else if (c <= 66) used_ = shown_ - 1;
            else used_ = shown_;
        }
        if (used_ < 4) used_ = 4;
        p.UsedCount = used_;
        Seed(clock);
        // All five are drawn even when fewer steps are used, because the next attempt's numbers
        // start from the state they leave.
        const std::int32_t d1 = Below(8), d2 = Below(8), d3 = Below(8), d4 = Below(100), d5 = Below(8);

        const auto& P = p.Propositions;
        auto& R = p.Results;
        auto& O = p.Operators;
        // With every seeding at 43200012, the first numbers 4, 3, 14, 12 and the draws 6, 3, 6
        // give 4 x 3 = 12, 12 + 14 = 26 and 26 x 12 = 312.
        if (d1 <= 1) O[0] = '-', R[0] = P[0] - P[1];
        else if (d1 <= 5) O[0] = '+', R[0] = P[0] + P[1];
        else O[0] = 'x', R[0] = P[0] * P[1];
        if (d2 <= 1) O[1] = '-', R[1] = R[0] - P[2];
        else if (d2 <= 5) O[1] = '+', R[1] = R[0] + P[2];
        else O[1] = 'x', R[1] = R[0] * P[2];
        if (d3 <= 2) O[2] = '-', R[2] = R[1] - P[3];
        else if (d3 <= 5) O[2] = '+', R[2] = R[1] + P[3];
        else O[2] = 'x', R[2] = R[1] * P[3];
        p.Target = R[2];
        if (used_ == 5 || used_ == 6) {
            if (d4 <= 35) O[3] = '-', R[3] = R[2] - P[4];
            else if (d4 <= 72) O[3] = '+', R[3] = R[2] + P[4];
            else O[3] = 'x', R[3] = R[2] * P[4];
            p.Target = R[3];
        }
        if (used_ == 6) {
            if (d5 <= 3) O[4] = '-', R[4] = R[3] - P[5];
            else if (d5 <= 6) O[4] = '+', R[4] = R[3] + P[5];
            else O[4] = 'x', R[4] = R[3] * P[5];
            p.Target = R[4];
        }

        if (settings_.Rounded && p.Target % 10 != 0) return false;
        // Both bounds are excluded, so range 0 accepts targets from 101 to 499.
        return min_ < p.Target && p.Target < max_ && R[0] > 0 && R[1] > 0 && R[2] > 0 && R[3] > 0 && R[4] > 0;
    }

    void Seed(WallClock& clock) { state = clock.TimeOfDayMs(); }
    std::int32_t Below(std::int32_t n) {
        state = state * 134775813u + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(state) * static_cast<std::uint32_t>(n)) >> 32);
    }
    // The upper bound is left out: Between(1, 5) gives 1 to 4.
    std::int32_t Between(std::int32_t a, std::int32_t b) { return a + Below(b - a); }

    std::uint32_t state = 0;

private:
    GameSettings settings_;
    std::int32_t shown_, used_, min_, max_;
};
