#include <gtest/gtest.h>

#include "game/GeneratePuzzle.h"
#include "tests/game/ReferenceSearch.h"
#include "tests/game/TestSupport.h"

// How the comparison with the spinning search works. A search's candidates depend only on the readings it
// takes at its seedings. The generator and the reference take the same readings at the same places,
// except that where the generator sleeps the reference goes on drawing on the reading it had: the
// clock moves on while the generator sleeps, that is between two attempts. So the reference is given the
// readings the generator took, with one to three more attempts on the old reading inserted at every
// wait. Elsewhere the reading may change anywhere, also between the two seedings of one attempt. If the
// generator slept where a new candidate was still to be had, the reference draws it there and the two
// part ways.

namespace {

int ReadsPerAttempt(const GameSettings& s) { return s.UseAllPropos ? 1 : 2; }

void ExpectSameAsSpinningSearch(const GameSettings& s, const TimelineClock& clock, const Puzzle& p,
                                std::mt19937& rng) {
    ScriptClock script(SpinningScript(clock, ReadsPerAttempt(s), rng));
    const Puzzle expected = ReferenceSearch(s).Run(script);
    EXPECT_EQ(Describe(p), Describe(expected)) << Describe(s);
    EXPECT_EQ(script.Used, script.Size()) << Describe(s);
}

} // namespace

TEST(GeneratePuzzle, SleepsInsteadOfDrawingARefusedCandidateAgain) {
    // The rarest settings, so that the first candidates are refused. The clock keeps its reading through
    // the first three waits.
    for (bool useAll : {false, true}) {
        GameSettings s;
        s.Range = 4;
        s.NPropositions = 0;
        s.UseAllPropos = useAll;
        s.Rounded = true;
        TimelineClock clock(43'200'012, 0.0, 1, 3);
        PuzzleRandom random;
        const Puzzle p = GeneratePuzzle(s, random, clock);

        // The search's seeding and two attempts, the second of which starts from the state that the
        // operator draws leave. From then on each attempt would repeat the second: the generator sleeps,
        // and after a wait that did not change the reading it draws that one attempt once more.
        const std::size_t perAttempt = static_cast<std::size_t>(ReadsPerAttempt(s));
        ASSERT_GE(clock.WaitsAfter.size(), 4u);
        for (std::size_t w = 0; w < 4; ++w)
            EXPECT_EQ(clock.WaitsAfter[w], 1 + (2 + w) * perAttempt) << useAll;
        for (std::size_t i = 0; i < clock.WaitsAfter[3]; ++i) EXPECT_EQ(clock.Readings[i], 43'200'012u);
        // Afterwards two attempts per reading: the one that starts from the old reading's state, and
        // the one that starts from the new reading's.
        for (std::size_t w = 4; w < clock.WaitsAfter.size(); ++w) {
            EXPECT_EQ(clock.WaitsAfter[w] - clock.WaitsAfter[w - 1], 2 * perAttempt);
        }
        std::mt19937 rng(3);
        ExpectSameAsSpinningSearch(s, clock, p, rng);
    }
}

TEST(GeneratePuzzle, SameAsTheSpinningSearchForTheSameReadings) {
    std::mt19937 rng(11);
    const std::uint32_t starts[] = {0, 43'200'012, MsPerDay - 5}; // the last one runs over midnight
    for (const GameSettings& s : AllSettings()) {
        for (double changeChance : {0.0, 0.2, 0.6}) {
            for (std::uint32_t start : starts) {
                TimelineClock clock(NextMs(start, static_cast<std::uint32_t>(rng() % 3)), changeChance,
                                    static_cast<std::uint32_t>(rng()));
                PuzzleRandom random;
                const Puzzle p = GeneratePuzzle(s, random, clock);
                SCOPED_TRACE(testing::Message() << "start " << start << " change " << changeChance);
                ExpectSameAsSpinningSearch(s, clock, p, rng);
            }
        }
    }
}
