// Cost of one steady frame of an idle scene, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "tests/engine/support/idle_scene.h"
#include "tests/support/alloc_counter.h"

static void BM_IdleFrame2000Objects(benchmark::State& state) {
    engine::World world;
    enginetest::buildIdleScene(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        world.step();
    testsupport::AllocationScope scope;
    for (auto _ : state)
        world.step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrame2000Objects)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
