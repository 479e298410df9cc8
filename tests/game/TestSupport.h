#pragma once

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameSettings.h"
#include "game/Puzzle.h"
#include "tests/game/TestClocks.h"

// Every field of a puzzle in one line, so that two puzzles compare as texts with a readable failure.
inline std::string Describe(const Puzzle& p) {
    std::ostringstream out;
    out << "P";
    for (int i = 0; i < 6; ++i) out << ' ' << p.Propositions[i] << "/'" << p.PropositionTexts[i] << "'";
    out << " ops '";
    for (char op : p.Operators) out << (op == 0 ? '0' : op);
    out << "' R";
    for (auto r : p.Results) out << ' ' << r;
    out << " shown " << p.ShownCount << " used " << p.UsedCount << " target " << p.Target;
    return out.str();
}

inline std::string Describe(const GameSettings& s) {
    std::ostringstream out;
    out << "range " << s.Range << " npropositions " << s.NPropositions << " useall " << s.UseAllPropos
        << " rounded " << s.Rounded;
    return out.str();
}

// Every combination the generator can be given: ranges -1..5, counts -1..2, both switches.
inline std::vector<GameSettings> AllSettings() {
    std::vector<GameSettings> all;
    for (int range = -1; range <= 5; ++range) {
        for (int count = -1; count <= 2; ++count) {
            for (int useAll = 0; useAll < 2; ++useAll) {
                for (int rounded = 0; rounded < 2; ++rounded) {
                    GameSettings s;
                    s.Range = range;
                    s.NPropositions = count;
                    s.UseAllPropos = useAll != 0;
                    s.Rounded = rounded != 0;
                    all.push_back(s);
                }
            }
        }
    }
    return all;
}

// The readings a spinning search would have taken where the generator slept: the readings the generator
// took, with one to three whole attempts' worth of the last reading inserted at every wait. There the
// clock had not moved on yet; it moves on between two attempts, while the generator sleeps.
inline std::vector<std::uint32_t> SpinningScript(const TimelineClock& clock, int readsPerAttempt,
                                                 std::mt19937& rng) {
    std::vector<std::uint32_t> script;
    std::size_t wait = 0;
    for (std::size_t i = 0; i <= clock.Readings.size(); ++i) {
        for (; wait < clock.WaitsAfter.size() && clock.WaitsAfter[wait] == i; ++wait) {
            const int spins = std::uniform_int_distribution<int>(1, 3)(rng);
            script.insert(script.end(), static_cast<std::size_t>(spins * readsPerAttempt),
                          clock.Readings.at(i - 1));
        }
        if (i < clock.Readings.size()) script.push_back(clock.Readings[i]);
    }
    return script;
}
