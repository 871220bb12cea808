// Cost of the tween pass with many tweens running, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/setup/standard_world.h"
#include "engine/tween/tween_engine.h"
#include "tests/support/alloc_counter.h"

namespace {

// Supplies the float that kind 5 tweens towards 1. As a component it lives as long as the object
// it is added to.
struct Holder : engine::Component {
    float level = 0.0f;
};

// A spread of the kinds the game runs: moves, jumps, turns, scales, shakes, fills.
// With `onlyKind` 0 to 5 every tween is of that one kind.
void startTweens(engine::World& world, engine::TweenEngine& tweens, int count, int onlyKind = -1) {
    using engine::LoopType;
    // Each object gets a Holder whatever its kind, so the object setup is the same for all kinds
    // and only the tween differs.
    for (int i = 0; i < count; ++i) {
        engine::GameObject& o = world.createObject("T");
        auto& holder = o.addComponent<Holder>();
        engine::Transform& t = o.transform();
        // Durations run from 0.5 (i = 0) to 0.99 (i = 49) and start over at i = 50, which spreads
        // the loop ends over many frames instead of bunching them in one.
        const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        switch (onlyKind >= 0 ? onlyKind : i % 6) {
        case 0:
            tweens.move(t, {1, 0, 1}, d).loops(engine::kEndless, LoopType::Yoyo);
            break;
        case 1:
            tweens.localJump(t, {0, 0, 2}, 1.0f, 2, d).loops(engine::kEndless, LoopType::Incremental);
            break;
        case 2:
            tweens.localRotate(t, glm::vec3(0, 180, 0), d).loops(engine::kEndless);
            break;
        case 3:
            tweens.scale(t, 2.0f, d).ease(engine::Ease::OutBack).loops(engine::kEndless, LoopType::Yoyo);
            break;
        case 4:
            // The one kind started without a loops call and without the varied d.
            tweens.shakeRotation(t, 1000.0f, 2.0f);
            break;
        case 5:
            tweens.value(holder, holder.level, 1.0f, d).loops(engine::kEndless);
            break;
        }
    }
}

void BM_TweenPass(benchmark::State& state) {
    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::TweenEngine& tweens = standard.tweens();
    startTweens(world, tweens, static_cast<int>(state.range(0)));
    // Ten frames run before anything is measured, so first-frame work stays out of the timing and
    // the pass has a time step to reuse.
    for (int i = 0; i < 10; ++i)
        world.step();
    // Opened after setup and warm-up, so that only allocations made from here on are counted.
    testsupport::AllocationScope scope;
    // The pass alone; the frame's time step stays that of the last frame.
    for (auto _ : state)
        tweens.afterUpdate(world);
    // Divided by hand because a plain counter is reported as is: 500 allocations over 1000
    // iterations show as 0.5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_TweenPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 tweens of one kind: move, jump, turn, scale, shake, fill.
void BM_TweenPassOneKind(benchmark::State& state) {
    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::TweenEngine& tweens = standard.tweens();
    startTweens(world, tweens, 10000, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        world.step();
    for (auto _ : state)
        tweens.afterUpdate(world);
    // The rate flag divides by the elapsed time and the invert flag takes the reciprocal, giving
    // seconds per tween. For example, 100 passes over 10,000 tweens in 0.1 s make 1e-7 s, shown as
    // 100n.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(tweens.activeCount()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenPassOneKind)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Steady play also starts and ends tweens: 100 short ones a frame on top.
void BM_TweenFrameWithChurn(benchmark::State& state) {
    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::TweenEngine& tweens = standard.tweens();
    startTweens(world, tweens, static_cast<int>(state.range(0)));
    std::vector<engine::Transform*> items;
    for (int i = 0; i < 400; ++i)
        items.push_back(&world.createObject("Item").transform());
    size_t next = 0;
    int completed = 0;
    auto frame = [&] {
        // With 400 items and 100 starts a frame, an item gets a new jump every fourth frame, so
        // its jumps overlap when four frames take less than 0.3 s.
        for (int k = 0; k < 100; ++k) {
            engine::Transform& t = *items[next++ % items.size()];
            tweens.localJump(t, {0, 1, 0}, 2.0f, 1, 0.3f).onComplete([&completed] { ++completed; });
        }
        // Unlike the other benchmarks, this one times the whole world step along with the starting
        // of tweens.
        world.step();
    };
    // The warm-up starts 6000 jumps, 15 on each item, so that measuring begins with jumps both
    // starting and ending.
    for (int i = 0; i < 60; ++i)
        frame();
    testsupport::AllocationScope scope;
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    // Counts the jumps still in flight as well as the long-running tweens.
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenFrameWithChurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
