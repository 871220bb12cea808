// Seeds of an hour played at once, as `salon sim --seeds 1-N --jobs J` plays
// them (threads, one game each): the wall time of the batch, and how it
// compares with one seed alone on one core. With a game a core, a batch of N
// seeds should take about N / cores times one seed's time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "app/sim/sim_run.h"
#include "bench/salon_fixture.h"

namespace {

constexpr double kHour = 3600.0;

void BM_SimBatch(benchmark::State& state) {
    const std::filesystem::path content = benchsalon::contentDir();
    if (content.empty()) return state.SkipWithError("no content directory");
    SimSetup setup;
    setup.session.contentDir = content;
    setup.seconds = kHour;
    setup.saveShown = "(memory)";
    std::string error;
    if (!loadBotPolicy(content / "bot", "greedy", setup.policy, error))
        return state.SkipWithError(error.c_str());
    std::vector<uint64_t> seeds(static_cast<size_t>(state.range(0)));
    std::iota(seeds.begin(), seeds.end(), 1);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = state.range(1) > 0 ? static_cast<int>(state.range(1)) : cores;
    for (auto _ : state) {
        const std::vector<SeedRun> runs = runSeeds(setup, seeds, jobs);
        for (const SeedRun& run : runs)
            if (!run.ok) return state.SkipWithError("a seed did not run to the end");
    }
    state.counters["jobs"] = jobs;
    // Game hours played a wall second, over all the games.
    state.counters["hours/s"] =
        benchmark::Counter(static_cast<double>(seeds.size()), benchmark::Counter::kIsIterationInvariantRate);
}
// seeds, jobs (0: one a core)
BENCHMARK(BM_SimBatch)
    ->Args({1, 1})
    ->Args({4, 4})
    ->Args({20, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
