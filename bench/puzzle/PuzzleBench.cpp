// The puzzle search on the real clock, under the rarest and the commonest settings.
//
// Each iteration is one whole search. Reported besides Google Benchmark's own times:
//   median_ms      median wall time of one search
//   cpu_share      CPU time of all searches over their wall time (target: at most 0.05)
//   visited_share  distinct clock readings the searches took over the readings that passed while they ran,
//                  from the first reading of a search to its last (target: at least 0.95)
//   readings       readings that passed per search
// Between two searches the benchmark pauses for a few milliseconds, untimed, so that each search starts
// from a reading of its own, as a Play does: a search started within the millisecond in which the one
// before ended finds that one's puzzle again at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <thread>
#include <vector>

#include "game/GeneratePuzzle.h"

namespace {

constexpr std::uint32_t MsPerDay = 86'400'000;

// Passes the system clock through and counts the readings of one search.
class CountingClock : public WallClock {
public:
    std::uint32_t TimeOfDayMs() override {
        const std::uint32_t reading = clock_.TimeOfDayMs();
        if (reads_ == 0) {
            first_ = reading;
            distinct_ = 1;
        } else if (reading != last_) {
            ++distinct_;
        }
        last_ = reading;
        ++reads_;
        return reading;
    }
    void WaitForNextMs() override { clock_.WaitForNextMs(); }

    void Restart() { reads_ = 0; }
    long Distinct() const { return distinct_; }
    long Passed() const {
        return reads_ == 0 ? 0 : static_cast<long>((last_ + MsPerDay - first_) % MsPerDay) + 1;
    }

private:
    RealWallClock clock_;
    long reads_ = 0;
    long distinct_ = 0;
    std::uint32_t first_ = 0, last_ = 0;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Search(benchmark::State& state, GameSettings settings) {
    CountingClock clock;
    PuzzleRandom random;
    std::vector<double> wall;
    double cpuTotal = 0, wallTotal = 0;
    long distinct = 0, passed = 0;
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 6000)(rng)));
        state.ResumeTiming();
        clock.Restart();
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(GeneratePuzzle(settings, random, clock));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpuTotal += ThreadCpuSeconds() - cpuStart;
        wallTotal += seconds;
        wall.push_back(seconds);
        distinct += clock.Distinct();
        passed += clock.Passed();
    }
    std::sort(wall.begin(), wall.end());
    const std::size_t n = wall.size();
    const double median = n % 2 ? wall[n / 2] : (wall[n / 2 - 1] + wall[n / 2]) / 2;
    state.counters["median_ms"] = median * 1e3;
    state.counters["cpu_share"] = cpuTotal / wallTotal;
    state.counters["visited_share"] = static_cast<double>(distinct) / static_cast<double>(passed);
    state.counters["readings"] = static_cast<double>(passed) / static_cast<double>(n);
}

GameSettings Rarest() {
    GameSettings s; // four used, "3001 - 4000", rounded: about one candidate in 780 passes
    s.Range = 4;
    s.NPropositions = 0;
    s.Rounded = true;
    return s;
}

GameSettings Commonest() {
    GameSettings s; // six used, "100 - 5000": about one candidate in four passes
    s.Range = 5;
    s.NPropositions = 2;
    s.UseAllPropos = true;
    return s;
}

} // namespace

BENCHMARK_CAPTURE(Search, rarest, Rarest())->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, commonest, Commonest())
    ->Iterations(3000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
