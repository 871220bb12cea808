// Cost of one frame of salon 1 with every area bought, its cashier and all
// eight employees at work, and heap allocations per frame (content found as
// salon_fixture.h says). Who walks and how many wait in line are counted too.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/salon_fixture.h"
#include "engine/core/log.h"
#include "game/customers/LineManager.h"
#include "tests/support/alloc_counter.h"

namespace {

using benchsalon::Salon;
using benchsalon::walkingAgents;

void BM_Salon1FrameAllBoughtEightStaff(benchmark::State& state) {
    engine::setLogEnabled(false);
    Salon salon;
    salon.store.setInt("1TotalEmploys", 8);
    if (!salon.load(1)) {
        state.SkipWithError(salon.error.c_str());
        return;
    }
    // Two minutes of play: the line fills, the chairs take their customers and the staff their rounds.
    for (int i = 0; i < 2 * 60 * 60; ++i)
        salon.world.step();
    engine::GameObject* line = salon.world.find("Env1/Line");
    LineManager* lineManager = line ? line->getComponent<LineManager>() : nullptr;
    constexpr int kSampleEvery = 30; // outside the timing
    std::vector<engine::NavAgent*> agents;
    agents.reserve(4096); // kept, so sampling allocates nothing in the loop
    int64_t walking = 0;
    int64_t inLine = 0;
    int64_t samples = 0;
    int frame = 0;
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        salon.world.step();
        if (++frame % kSampleEvery == 0) {
            state.PauseTiming();
            walking += walkingAgents(salon.world, agents);
            inLine += lineManager ? lineManager->CurrentCustomers : 0;
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    if (samples == 0) {
        walking = walkingAgents(salon.world, agents);
        inLine = lineManager ? lineManager->CurrentCustomers : 0;
        samples = 1;
    }
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(samples);
    state.counters["in_line"] = static_cast<double>(inLine) / static_cast<double>(samples);
}
BENCHMARK(BM_Salon1FrameAllBoughtEightStaff)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
