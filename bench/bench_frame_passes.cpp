// Cost of the frame passes for a scene shaped like the salon's: many components
// that are plain data and a few that update. The frame should cost what runs,
// not what exists: compare the rows with the same updating count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

namespace {

struct Data : engine::Component {
    float value = 0.0f;
};

struct Ticking : engine::Component {
    float t = 0.0f;
    void update() override { t += world().time().deltaTime; }
    void lateUpdate() override { t *= 0.5f; }
};

// `objects` objects with four components each; every `everyNth` object has a
// ticking one among them (0: none).
void build(engine::World& world, int objects, int everyNth) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& o = world.createObject("O" + std::to_string(i));
        o.addComponent<Data>();
        o.addComponent<Data>();
        if (everyNth > 0 && i % everyNth == 0)
            o.addComponent<Ticking>();
        else
            o.addComponent<Data>();
        o.addComponent<Data>();
    }
}

void BM_FramePasses(benchmark::State& state) {
    engine::World world;
    const int objects = static_cast<int>(state.range(0));
    const int everyNth = static_cast<int>(state.range(1));
    build(world, objects, everyNth);
    for (int i = 0; i < 10; ++i)
        world.step();
    testsupport::AllocationScope scope;
    for (auto _ : state)
        world.step();
    state.counters["components"] = objects * 4;
    state.counters["updating"] = static_cast<double>(world.passSizes().update);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
}

} // namespace

// 1,600 components with 0, 40 and 400 of them updating; 16,000 with 40.
BENCHMARK(BM_FramePasses)
    ->Args({400, 0})
    ->Args({400, 10})
    ->Args({400, 1})
    ->Args({4000, 100})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
