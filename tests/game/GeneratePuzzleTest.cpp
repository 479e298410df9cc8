/*
 * Checks puzzle generation on clocks that the tests control, because the clock's readings seed the
 * draws and so decide the puzzle. Small fixed examples pin the settings fallback, the bands that
 * turn draws into operators and counts, the arithmetic chain and the acceptance test, each called
 * directly. Whole searches then run through GeneratePuzzle, under all settings or from readings
 * spread over a day. Their results are checked against rules recomputed here or against a separate
 * reference search, which must settle on the same readings and the same puzzles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/GeneratePuzzle.h"
#include "tests/game/ReferenceSearch.h"
#include "tests/game/TestSupport.h"

namespace {

// Range and nPropositions are list positions, with -1 for nothing selected; a position n in the
// count list shows n + 4 propositions. ShowHowMany and Delay keep their defaults.
GameSettings Settings(int range, int nPropositions, bool useAll, bool rounded) {
    GameSettings s;
    s.Range = range;
    s.NPropositions = nPropositions;
    s.UseAllPropos = useAll;
    s.Rounded = rounded;
    return s;
}

} // namespace

TEST(GeneratePuzzle, WorkedExample) {
    FixedClock clock(43'200'012); // 12:00:00.012 throughout
    PuzzleRandom random(12345);   // whatever it held before does not matter
    const Puzzle p = GeneratePuzzle(GameSettings{}, random, clock);

    Puzzle expected;
    // All six propositions are drawn although five are shown. The chain is 4 x 3 = 12, 12 + 14 =
    // 26, 26 x 12 = 312, 312 - 33 = 279; the fifth step is unused and keeps operator 0 and result
    // 1.
    expected.Propositions = {4, 3, 14, 12, 33, 4};
    expected.PropositionTexts = {"4", "3", "14", "12", "33", "4"};
    expected.Operators = {'x', '+', 'x', '-', 0};
    expected.Results = {12, 26, 312, 279, 1};
    expected.ShownCount = 5;
    expected.UsedCount = 5;
    expected.Target = 279;
    EXPECT_EQ(Describe(p), Describe(expected));
    EXPECT_EQ(clock.Reads, 3); // one attempt: the search's seeding, the count's and the operators'
    // The first candidate passes, so the search never has to wait for a new reading.
    EXPECT_EQ(clock.Waits, 0);
}

TEST(AdjustSettings, FallsBackFromSixPropositionsOnlyWhereTheRulesSay) {
    struct Case {
        int range, nPropositions;
        bool useAll;
        int expectedNPropositions;
        bool expectedUseAll;
    };
    // Only position 2, six propositions, is ever changed. Range 0 takes it down to 1 whether or
    // not all must be used; ranges 1 and 2 keep it but clear use all. From range 3 up, or with
    // nothing selected in either list, the settings stay as they are.
    const Case cases[] = {
        {0, 2, false, 1, false}, {0, 2, true, 1, true},  // "100 - 500": five propositions
        {1, 2, true, 2, false},  {2, 2, true, 2, false}, // "501 - 1000", "1001 - 2000": use all cleared
        {1, 2, false, 2, false}, {3, 2, true, 2, true},   {4, 2, true, 2, true},
        {5, 2, true, 2, true},   {0, 1, true, 1, true},   {1, 1, true, 1, true},
        {2, 0, true, 0, true},   {0, -1, true, -1, true}, {-1, 2, true, 2, true}, // no range selected
        {1, -1, true, -1, true},                                                  // no count selected
    };
    for (const Case& c : cases) {
        GameSettings start = Settings(c.range, c.nPropositions, c.useAll, true);
        // These two get values other than the initial false and "30", so an adjustment that reset
        // them would be noticed.
        start.ShowHowMany = true;
        start.Delay = "45";
        InitialSettingsPort port(start);
        AdjustSettings(port);
        GameSettings expected = start;
        expected.NPropositions = c.expectedNPropositions;
        expected.UseAllPropos = c.expectedUseAll;
        EXPECT_EQ(Describe(port.Settings), Describe(expected)) << Describe(start);
        // The untouched fields are also compared by name, so the test does not depend on Describe
        // including them.
        EXPECT_TRUE(port.Settings.ShowHowMany && port.Settings.Rounded && port.Settings.Delay == "45");
    }
}

TEST(InitialSettingsPort, StartsAtTheInitialSettings) {
    const GameSettings s = InitialSettingsPort().Read();
    // Range position 0 is "100 - 500" and count position 1 shows five propositions.
    EXPECT_EQ(Describe(s), Describe(Settings(0, 1, false, false)));
    EXPECT_FALSE(s.ShowHowMany);
    EXPECT_EQ(s.Delay, "30");
}

TEST(GeneratePuzzle, OperatorBandsAndCountBands) {
    // Draws at the edges of every band, with all six propositions used.
    struct Case {
        std::array<std::int32_t, 5> draws;
        const char* operators;
    };
    // Each step has its own bands. Steps one and two subtract up to 1, add from 2 to 5 and
    // multiply from 6; step three subtracts up to 2 instead. Step four changes at 36 and 73, step
    // five at 4 and 7. Each column of draws therefore sits on both sides of its limits.
    const Case cases[] = {
        {{1, 1, 2, 35, 3}, "-----"}, {{2, 2, 3, 36, 4}, "+++++"}, {{5, 5, 5, 72, 6}, "+++++"},
        {{6, 6, 6, 73, 7}, "xxxxx"}, {{7, 7, 7, 99, 0}, "xxxx-"},
    };
    for (const Case& c : cases) {
        Puzzle p;
        // Only the operators are checked, but the chain is still calculated; the largest product
        // here is 2 x 3 x 5 x 10 x 20 = 6000, far from overflow.
        p.Propositions = {2, 3, 5, 10, 20, 1};
        p.UsedCount = 6;
        RunChain(p, c.draws);
        EXPECT_EQ(std::string(p.Operators.begin(), p.Operators.end()), c.operators);
    }

    struct CountCase {
        std::int32_t shown, draw, used;
    };
    // With six shown, the draw splits into thirds: up to 32 uses four, 33 to 66 five, 67 and above
    // six. With five shown, the change from four to five comes at 67. With four shown, even 98 can
    // only give four.
    const CountCase counts[] = {{6, 0, 4},  {6, 32, 4}, {6, 33, 5}, {6, 66, 5}, {6, 67, 6},
                                {6, 98, 6}, {5, 66, 4}, {5, 67, 5}, {4, 98, 4}};
    for (const CountCase& c : counts)
        EXPECT_EQ(UsedCountFor(c.shown, c.draw), c.used) << c.shown << " " << c.draw;
}

TEST(GeneratePuzzle, ChainTakesTheStepsOfTheCountUsed) {
    struct Case {
        std::int32_t used;
        std::array<std::int32_t, 5> results;
        std::int32_t target;
        const char* operators;
    };
    // 4 x 3 = 12, 12 + 14 = 26, 26 x 12 = 312, 312 - 33 = 279, 279 + 4 = 283
    const Case cases[] = {
        {4, {12, 26, 312, 1, 1}, 312, "x+x\0\0"},
        {5, {12, 26, 312, 279, 1}, 279, "x+x-\0"},
        {6, {12, 26, 312, 279, 283}, 283, "x+x-+"},
    };
    for (const Case& c : cases) {
        Puzzle p;
        p.Propositions = {4, 3, 14, 12, 33, 4};
        p.UsedCount = c.used;
        RunChain(p, {6, 3, 6, 9, 4});
        EXPECT_EQ(p.Results, c.results) << c.used;
        EXPECT_EQ(p.Target, c.target) << c.used;
        // The length 5 is given because unused operators are zero bytes; built from the bare
        // pointer, the expected string would stop at the first of them.
        EXPECT_EQ(std::string(p.Operators.begin(), p.Operators.end()), std::string(c.operators, 5)) << c.used;
    }
}

TEST(GeneratePuzzle, AcceptanceTest) {
    struct Case {
        int range;
        std::int32_t target;
        bool rounded;
        bool passes;
    };
    // Range and rounding must both hold: 390 passes when rounded, 391 fails only for its last
    // digit, and 100 is a multiple of ten but still fails on the exclusive bound.
    const Case cases[] = {
        // The bounds are exclusive.
        {0, 100, false, false},
        {0, 101, false, true},
        {0, 499, false, true},
        {0, 500, false, false},
        {1, 501, false, false},
        {1, 502, false, true},
        {1, 999, false, true},
        {1, 1000, false, false},
        {2, 1001, false, false},
        {2, 1999, false, true},
        {2, 2000, false, false},
        {3, 2001, false, false},
        {3, 2002, false, true},
        {3, 3000, false, false},
        {4, 3001, false, false},
        {4, 3999, false, true},
        {4, 4000, false, false},
        {5, 100, false, false},
        {5, 101, false, true},
        {5, 4999, false, true},
        {5, 5000, false, false},
        // No range selected: the bounds of "100 - 500".
        {-1, 101, false, true},
        {-1, 499, false, true},
        {-1, 500, false, false},
        {-1, 502, false, false},
        // Rounding.
        {0, 390, true, true},
        {0, 391, true, false},
        {0, 391, false, true},
        {0, 100, true, false},
    };
    for (const Case& c : cases) {
        Puzzle p;
        // The other results are a harmless 1, so the range and the rounding alone decide each
        // case.
        p.Results = {1, 1, c.target, 1, 1};
        p.Target = c.target;
        EXPECT_EQ(Passes(p, TargetRangeFor(c.range), c.rounded), c.passes)
            << "range " << c.range << " target " << c.target << " rounded " << c.rounded;
    }

    // Positivity: 1 - 3 = -2, -2 + 15 = 13, 13 x 30 = 390 lies in "100 - 500" but is refused.
    Puzzle p;
    p.Propositions = {1, 3, 15, 30, 20, 1};
    p.UsedCount = 4;
    // Draws 0, 2 and 6 give minus, plus and times; with four used, the last two draws have no
    // effect.
    RunChain(p, {0, 2, 6, 0, 0});
    EXPECT_EQ(p.Results, (std::array<std::int32_t, 5>{-2, 13, 390, 1, 1}));
    // 390 is in range and a multiple of ten, so with either rounding flag only the -2 on the way
    // can cause the refusal.
    EXPECT_FALSE(Passes(p, TargetRangeFor(0), false));
    EXPECT_FALSE(Passes(p, TargetRangeFor(0), true));
    // A later step counts as well: 2 x 3 = 6, 6 - 15 = -9, -9 + 30 = 21, 21 x 20 = 420.
    p.Propositions = {2, 3, 15, 30, 20, 1};
    p.UsedCount = 5;
    // The puzzle is reused, and these four steps overwrite all three results of the earlier chain.
    // The refusal therefore comes from the new -9 and not from a -2 left behind.
    RunChain(p, {6, 0, 3, 99, 0});
    EXPECT_EQ(p.Target, 420);
    EXPECT_FALSE(Passes(p, TargetRangeFor(0), false));
}

// Every accepted puzzle, under every combination of settings, keeps the rules.
TEST(GeneratePuzzle, AcceptedPuzzlesKeepTheRulesUnderAllSettings) {
    std::mt19937 rng(7);
    for (const GameSettings& s : AllSettings()) {
        // With no count selected, four propositions are shown.
        const std::int32_t shown = s.NPropositions >= 0 ? s.NPropositions + 4 : 4;
        const TargetRange range = TargetRangeFor(s.Range);
        std::set<std::int32_t> usedSeen;
        for (int search = 0; search < 12; ++search) {
            // The distribution includes both of its ends, hence MsPerDay - 1 as the last possible
            // time of day.
            TimelineClock clock(std::uniform_int_distribution<std::uint32_t>(0, MsPerDay - 1)(rng), 0.3,
                                static_cast<std::uint32_t>(rng()));
            PuzzleRandom random;
            const Puzzle p = GeneratePuzzle(s, random, clock);
            SCOPED_TRACE(Describe(s) + ": " + Describe(p));

            // The limits of each position, both inclusive. All six are checked, since propositions
            // beyond the shown count are drawn too.
            const std::int32_t low[] = {1, 1, 5, 10, 20, 1}, high[] = {4, 7, 15, 30, 89, 7};
            for (int i = 0; i < 6; ++i) {
                EXPECT_TRUE(p.Propositions[i] >= low[i] && p.Propositions[i] <= high[i]);
                EXPECT_EQ(p.PropositionTexts[i], std::to_string(p.Propositions[i]));
            }
            EXPECT_EQ(p.ShownCount, shown);
            if (s.UseAllPropos) {
                EXPECT_EQ(p.UsedCount, std::max(4, shown));
            }
            EXPECT_TRUE(p.UsedCount >= 4 && p.UsedCount <= shown);
            usedSeen.insert(p.UsedCount);

            // The chain is worked out again strictly from left to right, with no precedence for
            // multiplication: each step joins the value so far with the next proposition.
            std::int32_t value = p.Propositions[0];
            for (int step = 0; step < 5; ++step) {
                if (step < p.UsedCount - 1) {
                    const char op = p.Operators[step];
                    const std::int32_t next = p.Propositions[step + 1];
                    value = op == '-' ? value - next : op == '+' ? value + next : value * next;
                    // Needed because the calculation above treats everything except '-' and '+' as
                    // a multiplication.
                    EXPECT_TRUE(op == '-' || op == '+' || op == 'x');
                    EXPECT_EQ(p.Results[step], value);
                    EXPECT_GT(p.Results[step], 0);
                } else {
                    EXPECT_EQ(p.Results[step], 1);
                }
            }
            // After the loop, value holds the result of the last used step, since unused steps
            // leave it alone.
            EXPECT_EQ(p.Target, value);
            EXPECT_TRUE(p.Target > range.Min && p.Target < range.Max);
            if (s.Rounded) {
                EXPECT_EQ(p.Target % 10, 0);
            }
        }
        if (!s.UseAllPropos && shown > 4 && s.Range == 5) { // all counts pass often there
            // Twelve searches that all used the same number would mean that the count is not
            // really being drawn.
            EXPECT_GT(usedSeen.size(), 1u) << Describe(s);
        }
    }
}

// When both seedings of the accepted attempt read the same value, the count and the first operator come
// from the same state.
TEST(GeneratePuzzle, FirstOperatorGoesWithTheCountUsed) {
    // Keys are the propositions shown and used. Both choices rise with the same state: a low one
    // uses four and gives '-' or '+', a high one uses all shown and gives '+' or 'x'. With six
    // shown, the middle third, five used, leaves only '+'.
    const std::map<std::pair<int, int>, std::string> allowed = {
        {{5, 4}, "-+"}, {{5, 5}, "+x"}, {{6, 4}, "-+"}, {{6, 5}, "+"}, {{6, 6}, "+x"}};
    std::map<std::pair<int, int>, std::set<char>> seen;
    for (int nPropositions : {1, 2}) {
        for (std::uint32_t k = 0; k < 3000; ++k) {
            // The starts lie about 29 seconds apart; the last is 2999 x 28,793 = 86,350,207, just
            // under the 86,400,000 ms of a day, so they cover the day once without wrapping.
            SteppingClock clock(k * 28'793u % MsPerDay);
            PuzzleRandom random;
            const Puzzle p = GeneratePuzzle(Settings(5, nPropositions, false, false), random, clock);
            const std::pair<int, int> key{p.ShownCount, p.UsedCount};
            // Fatal on purpose, because allowed.at on the next line would throw for an unknown
            // pair.
            ASSERT_TRUE(allowed.count(key)) << Describe(p);
            EXPECT_NE(allowed.at(key).find(p.Operators[0]), std::string::npos) << Describe(p);
            seen[key].insert(p.Operators[0]);
        }
    }
    // The loop above accepts only allowed operators, so equal sizes mean that each allowed
    // operator really turned up.
    for (const auto& [key, ops] : allowed)
        EXPECT_EQ(seen[key].size(), ops.size()) << key.first << " " << key.second;
}

// Over the readings of a day, the share of the readings on which a search settles before it first sleeps.
// While the clock keeps its reading a search draws two candidates: the first from the state its seeding
// left, the second from the state that the first one's operator draws left; then it would only draw the
// second again and sleeps. The game's search, on a clock that keeps each reading, must settle exactly where
// the reference search's first two attempts pass, and on the same puzzle.
TEST(GeneratePuzzle, ShareOfReadingsOnWhichTheSearchSettlesAtOnce) {
    struct Slept {};
    class HeldClock : public WallClock {
    public:
        explicit HeldClock(std::uint32_t reading) : reading_(reading) {}
        std::uint32_t TimeOfDayMs() override { return reading_; }
        // The reading never changes, so waiting could not help; the exception breaks out of the
        // search and marks the moment it would first sleep.
        void WaitForNextMs() override { throw Slept{}; }

    private:
        std::uint32_t reading_;
    };
    struct Case {
        GameSettings settings;
        double lowPercent, highPercent;
    };
    const Case cases[] = {
        {Settings(4, 0, false, true), 0.6, 0.8},    // four used, "3001 - 4000", rounded: about 1 in 140
        {Settings(5, 1, true, false), 29.0, 31.5},  // five used, "100 - 5000"
        {Settings(5, 2, true, false), 29.0, 31.5},  // six used, "100 - 5000"
        {Settings(0, 1, false, false), 18.0, 20.0}, // "100 - 500", the initial settings
        {Settings(0, 0, false, false), 18.5, 20.5}, // "100 - 500", four used
    };
    for (const Case& c : cases) {
        long settled = 0, sampled = 0, disagreed = 0;
        // A step of 997 gives 86,660 readings and also varies their millisecond part: 0, 997, 994
        // and so on, where 1000 would repeat the same one.
        for (std::uint32_t reading = 0; reading < MsPerDay; reading += 997) {
            ReferenceSearch search(c.settings);
            FixedClock fixed(reading);
            search.Seed(fixed);
            Puzzle expected;
            // The second attempt runs only if the first fails, so a pass leaves the passing puzzle
            // in expected. If both fail, its contents mean nothing and are not compared.
            const bool passes = search.Attempt(fixed, expected) || search.Attempt(fixed, expected);

            HeldClock clock(reading);
            PuzzleRandom random;
            bool gameSettled = true;
            Puzzle p;
            try {
                p = GeneratePuzzle(c.settings, random, clock);
            } catch (Slept) {
                gameSettled = false;
            }
            // Two kinds of disagreement count: one search settles where the other does not, or
            // both settle on different puzzles.
            if (gameSettled != passes || (passes && Describe(p) != Describe(expected))) {
                // Only the first three per settings are printed, so a general mismatch does not
                // flood the output; the rest still count in the check after the loop.
                if (++disagreed <= 3)
                    ADD_FAILURE() << Describe(c.settings) << " at " << reading << ": game "
                                  << (gameSettled ? Describe(p) : "slept") << ", reference "
                                  << (passes ? Describe(expected) : "slept");
            }
            settled += gameSettled;
            ++sampled;
        }
        EXPECT_EQ(disagreed, 0) << Describe(c.settings);
        const double percent = 100.0 * static_cast<double>(settled) / static_cast<double>(sampled);
        // The share is also held against fixed limits, because a mistake common to the game and
        // the reference would not show up as a disagreement.
        EXPECT_TRUE(percent >= c.lowPercent && percent <= c.highPercent)
            << Describe(c.settings) << ": " << percent;
    }
}
