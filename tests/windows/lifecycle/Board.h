// Helpers for the puzzle lifecycle scenarios: settings for Play, the player's actions, and the state of
// the main window's board.
#pragma once

#include <gtest/gtest.h>

#include "game/windows/MainUnit.h"
#include "game/windows/SolutionUnit.h"
#include "tests/game/ReferenceSearch.h"
#include "tests/game/TestClocks.h"
#include "tests/support/Scenario.h"

namespace life {

// 12:00:00.000 UTC at virtual time 0: Play at t ms seeds the search with 43,200,000 + t.
constexpr std::uint32_t kNoon = 12u * 3600u * 1000u;

inline void Play() { input::Click(MainForm->PlayButton); }
inline void Request() { input::Choose(MainForm->Iwantthesolution1); }
inline void Abort() { input::Choose(MainForm->Abortthisone1); }
inline void Erase() { input::Click(SolutionForm->Image1); }
inline void Copy() { input::Click(SolutionForm->Image2); }

enum class State { Idle, Running, SolutionShown };

inline const char* Name(State s) {
    switch (s) {
    case State::Idle: return "Idle";
    case State::Running: return "Running";
    default: return "SolutionShown";
    }
}

// The board, the Play button and the countdown as each state of the lifecycle has them.
inline void ExpectState(State state, const String& where) {
    SCOPED_TRACE(where + ": expected " + Name(state));
    EXPECT_EQ(MainForm->PlayButton->Enabled(), state == State::Idle);
    EXPECT_EQ(MainForm->Timer->Enabled(), state == State::Running);
    bool filled = state != State::Idle;
    if (filled) {
        const Puzzle& puzzle = MainForm->Game().CurrentPuzzle();
        EXPECT_EQ(MainForm->LeNombreATrouver->Caption(), "Find    " + IntToStr(puzzle.Target));
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(MainForm->Box(k)->Text(), puzzle.PropositionTexts[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(MainForm->Box(k)->Visible(), k <= puzzle.ShownCount) << "box " << k;
        }
    } else {
        EXPECT_EQ(MainForm->LeNombreATrouver->Caption(), "");
        EXPECT_EQ(MainForm->TIP->Caption(), "");
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(MainForm->Box(k)->Text(), "") << "box " << k;
            EXPECT_FALSE(MainForm->Box(k)->Visible()) << "box " << k;
        }
    }
}

// The puzzle that Play draws when it seeds the search at this time of day and that seeding's first
// candidate passes, as the tests' reference search of the game's rules draws it.
inline Puzzle FirstCandidate(const GameSettings& settings, std::uint32_t timeOfDayMs) {
    FixedClock clock(timeOfDayMs);
    ReferenceSearch search(settings);
    search.Seed(clock);
    Puzzle p;
    EXPECT_TRUE(search.Attempt(clock, p)) << "the first candidate at " << timeOfDayMs << " is refused";
    return p;
}

// The lines of a puzzle's chain, as the solution window writes them: "28 x 12 =  336".
inline std::vector<String> ChainLines(const Puzzle& p) {
    std::vector<String> lines;
    std::int32_t left = p.Propositions[0];
    for (int step = 0; step + 1 < p.UsedCount; ++step) {
        lines.push_back(IntToStr(left) + " " + p.Operators[static_cast<std::size_t>(step)] + " " +
                        IntToStr(p.Propositions[static_cast<std::size_t>(step + 1)]) + " =  " +
                        IntToStr(p.Results[static_cast<std::size_t>(step)]));
        left = p.Results[static_cast<std::size_t>(step)];
    }
    return lines;
}

inline std::vector<String> ShownLines() {
    std::vector<String> lines;
    for (TLabel* l : {SolutionForm->Label1, SolutionForm->Label2, SolutionForm->Label3, SolutionForm->Label4,
                      SolutionForm->Label5})
        if (l->Visible()) lines.push_back(l->Caption());
    return lines;
}

} // namespace life
