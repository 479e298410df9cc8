// The game session's rules without a window: the boxes' rotation, the countdown and the presets.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/Session.h"

namespace {

using Lefts = std::array<int, 6>;

// The left edges of boxes 1 to 6 when slots 25, 75, ..., 275 hold the boxes listed, left to right.
Lefts InSlots(const std::array<int, 6>& boxes) {
    Lefts lefts{};
    for (std::size_t slot = 0; slot < 6; ++slot)
        lefts[static_cast<std::size_t>(boxes[slot] - 1)] = 25 + 50 * static_cast<int>(slot);
    return lefts;
}

} // namespace

TEST(NextSlots, FromTheBoxesPlacesAtCreationTheThirdPlayFillsTheSlots) {
    Lefts lefts{140, 60, 180, 20, 100, 220};
    const Lefts expected[] = {
        {165, 85, 205, 45, 125, 245},
        {190, 110, 230, 70, 150, 270},
        {125, 275, 75, 225, 175, 25}, // box 6 passed 275
        {175, 25, 125, 275, 225, 75}, // from now on the box in slot 275 goes to slot 25
    };
    for (const Lefts& next : expected) {
        lefts = NextSlots(lefts);
        EXPECT_EQ(lefts, next);
    }
}

TEST(NextSlots, TheBoxThatPassesTheLastSlotStartsItsRowOfTheCycle) {
    // Box b in slot 275, the cycle before it: b goes to slot 25 and the cycle follows from there.
    const std::array<int, 6> rows[] = {
        {1, 5, 4, 2, 6, 3}, {2, 6, 3, 1, 5, 4}, {3, 1, 5, 4, 2, 6},
        {4, 2, 6, 3, 1, 5}, {5, 4, 2, 6, 3, 1}, {6, 3, 1, 5, 4, 2},
    };
    for (const auto& row : rows) {
        const std::array<int, 6> before{row[1], row[2], row[3], row[4], row[5], row[0]};
        EXPECT_EQ(NextSlots(InSlots(before)), InSlots(row)) << "box " << row[0];
    }
    // Two boxes past 275: the first in box order decides, not the first along the cycle.
    EXPECT_EQ(NextSlots({260, 300, 0, 0, 0, 0}), InSlots(rows[0]));
    EXPECT_EQ(NextSlots({0, 300, 0, 0, 260, 0}), InSlots(rows[1]));
}

TEST(Countdown, EachTickShowsTheCounterAndTheOneShowingZeroEndsIt) {
    struct Case {
        std::int32_t start;
        std::vector<std::int32_t> shown; // the ticks up to the end, or the first three of an endless one
        bool ends;
    };
    const Case cases[] = {
        {2, {2, 1, 0}, true},
        {0, {0}, true},
        {-5, {-5, -6, -7}, false},
    };
    for (const Case& c : cases) {
        Session game;
        game.StartCountdown(c.start);
        std::vector<std::int32_t> shown;
        bool ended = false;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            const Session::Tick tick = game.TickCountdown();
            shown.push_back(tick.Shown);
            ended = tick.Ends;
            EXPECT_EQ(tick.Ends, c.ends && i + 1 == c.shown.size()) << c.start << " tick " << i;
        }
        EXPECT_EQ(shown, c.shown) << c.start;
        EXPECT_EQ(ended, c.ends) << c.start;
    }
}

TEST(Presets, OneRowPerSliderPosition) {
    using Row = std::tuple<std::string, int, int, std::string, bool, bool, std::string>;
    const Row rows[] = {
        {"Level is EASIEST", 0, 0, "110", true, true, "Easiest"},
        {"Level is EASY", 0, 0, "100", true, true, "Easy"},
        {"Level is INTERMEDIATE", 1, 1, "60", true, true, "Intermediate"},
        {"Level is HARD", 3, 2, "60", true, false, "Hard"},
        {"Level is MOST DIFFICULT", 4, 3, "20", true, false, "Woow"}, // 3: the last item, "6"
    };
    for (int position = 1; position <= 5; ++position) {
        const Preset* p = PresetAt(position);
        ASSERT_NE(p, nullptr) << position;
        EXPECT_EQ(Row(p->Label, p->Range, p->Propositions, p->Delay, p->UseAll, p->Tip, p->Name),
                  rows[position - 1]);
    }
    for (int position : {0, 6, -1}) EXPECT_EQ(PresetAt(position), nullptr) << position;
}
