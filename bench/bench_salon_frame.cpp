// Cost of one frame of salon 0 with every area bought and the line full, and
// heap allocations per frame (content found as salon_fixture.h says).
#include <benchmark/benchmark.h>

#include "bench/salon_fixture.h"
#include "engine/core/log.h"
#include "game/customers/LineManager.h"
#include "tests/support/alloc_counter.h"

namespace {

using benchsalon::Salon;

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

} // namespace

BENCHMARK_MAIN();
