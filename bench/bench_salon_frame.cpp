// Cost of one frame of salon 0 with every area bought and the line full, and
// heap allocations per frame (content found as salon_fixture.h says): once
// with nobody to serve, so the salon stands still, and once with staff and the
// cashier hired, so the salon runs without the player: customers walk the
// line, pay, walk to their seats and out, employees serve and carry, the
// keeper restocks. That one is the steady frame of real play.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/salon_fixture.h"
#include "engine/core/log.h"
#include "game/customers/LineManager.h"
#include "tests/support/alloc_counter.h"

namespace {

using benchsalon::Salon;
using benchsalon::walkingAgents;

void BM_SalonFrameAllBoughtLineFull(benchmark::State& state) {
    engine::setLogEnabled(false);
    Salon salon;
    if (!salon.load()) {
        state.SkipWithError(salon.error.c_str());
        return;
    }
    // A minute of play: customers fill the chairs and the line.
    for (int i = 0; i < 60 * 60; ++i)
        salon.world.step();
    engine::GameObject* line = salon.world.find("Env0/Line");
    LineManager* lineManager = line ? line->getComponent<LineManager>() : nullptr;
    testsupport::AllocationScope scope;
    for (auto _ : state)
        salon.world.step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    state.counters["in_line"] = lineManager ? lineManager->CurrentCustomers : -1;
}
BENCHMARK(BM_SalonFrameAllBoughtLineFull)->Unit(benchmark::kMicrosecond);

void BM_SalonFrameStaffAtWork(benchmark::State& state) {
    engine::setLogEnabled(false);
    Salon salon;
    salon.store.setInt("0TotalEmploys", static_cast<int>(state.range(0)));
    salon.store.setInt("0TableUpgrade_1stTime", 1); // the cashier sells: the line moves
    if (!salon.load()) {
        state.SkipWithError(salon.error.c_str());
        return;
    }
    // A minute of play: the line fills, the first customers sit and the staff take up their rounds.
    for (int i = 0; i < 60 * 60; ++i)
        salon.world.step();
    // Who walks is sampled now and then, outside the timing.
    constexpr int kSampleEvery = 30;
    std::vector<engine::NavAgent*> agents;
    agents.reserve(4096); // kept, so sampling allocates nothing in the loop
    int64_t walking = 0;
    int64_t samples = 0;
    int frame = 0;
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        salon.world.step();
        if (++frame % kSampleEvery == 0) {
            state.PauseTiming();
            walking += walkingAgents(salon.world, agents);
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    if (samples == 0) {
        walking = walkingAgents(salon.world, agents);
        samples = 1;
    }
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(samples);
}
BENCHMARK(BM_SalonFrameStaffAtWork)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
