/*
 * Pins the generator's arithmetic to fixed numbers: single draws from given states first, then
 * whole sequences after seeding from a clock that keeps its reading. Each draw leaves the state
 * the next one starts from, so the expected sequences hold only for the calls in the order
 * written.
 */
#include <gtest/gtest.h>

#include "game/PuzzleRandom.h"
#include "tests/game/TestClocks.h"

TEST(PuzzleRandom, DrawBelowStepsTheStateAndTakesTheUpperHalfOfTheProduct) {
    struct Case {
        std::uint32_t state;
        std::int32_t n;
        std::uint32_t nextState;
        std::int32_t draw;
    };
    // For state 1 and n 99 the state becomes 1 * 134775813 + 1 = 134775814, and 134775814 * 99
    // shifted right by 32 bits gives 3.
    const Case cases[] = {
        {43200012, 4, 3237877309u, 3},
        {0xFFFFFFFFu, 100, 4160191484u, 96},               // the state update wraps
        {0x9E3779B9u, 2147483647, 1201718430u, 600859214}, // the product needs 64 bits
        {0, 1, 1, 0},
        {1, 99, 134775814u, 3},
    };
    for (const Case& c : cases) {
        PuzzleRandom random(c.state);
        EXPECT_EQ(random.DrawBelow(c.n), c.draw) << c.state;
        EXPECT_EQ(random.State(), c.nextState) << c.state;
    }
}

TEST(PuzzleRandom, WorkedExampleDrawsFromTheClock) {
    FixedClock clock(43'200'012); // 12:00:00.012
    PuzzleRandom random;
    EXPECT_EQ(random.SeedFromClock(clock), 43'200'012u);
    EXPECT_EQ(random.State(), 43'200'012u);
    const std::int32_t propositions[] = {random.DrawBetween(1, 5),   random.DrawBetween(1, 8),
                                         random.DrawBetween(5, 16),  random.DrawBetween(10, 31),
                                         random.DrawBetween(20, 90), random.DrawBetween(1, 8)};
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(propositions), std::end(propositions)),
              (std::vector<std::int32_t>{4, 3, 14, 12, 33, 4}));

    random.SeedFromClock(clock);
    EXPECT_EQ(random.DrawBelow(99), 74);

    // Seeding again restores the same state, so the first draw here steps to 3237877309 just as
    // the 74 did; scaled to 8 it gives 6.
    random.SeedFromClock(clock);
    const std::int32_t operators[] = {random.DrawBelow(8), random.DrawBelow(8), random.DrawBelow(8),
                                      random.DrawBelow(100), random.DrawBelow(8)};
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(operators), std::end(operators)),
              (std::vector<std::int32_t>{6, 3, 6, 9, 1}));
}
