// Cost of timed routines and callback lists, and the heap allocations each
// makes (the "allocs_per_op" counter; steady play must show 0).
//   BM_RoutineStartAndFinish: start a routine with one wait and tick until it ends, per routine.
//   BM_TickWaitingRoutines:   one frame's tick with N routines waiting (none due).
//   BM_TickResumingRoutines:  one frame's tick with N routines that each resume every frame.
//   BM_CallbackListRaise:     one raise of a list with 10 member handlers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/world.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "tests/support/alloc_counter.h"

namespace {

class Waiter : public engine::Component {
public:
    int finished = 0;
    engine::Routine once() {
        co_await engine::wait(0.0);
        ++finished;
    }
    engine::Routine forever(double seconds) {
        for (;;)
            co_await engine::wait(seconds);
    }
    engine::Routine everyFrame() {
        for (;;) {
            co_await engine::nextFrame();
            ++finished;
        }
    }
    void onEvent() { ++finished; }
};

void reportAllocations(benchmark::State& state, const testsupport::AllocationScope& scope) {
    if (testsupport::allocationCounterActive())
        state.counters["allocs_per_op"] =
            benchmark::Counter(static_cast<double>(scope.count()), benchmark::Counter::kAvgIterations);
}

// A world with no other objects: routines() alone, ticked by hand so the
// figure is the scheduler's own cost.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    engine::World world;
    auto& w = world.createObject("W").addComponent<Waiter>();
    for (int i = 0; i < 64; ++i)
        w.startRoutine(w.once()); // warm the pool
    world.step();
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        w.startRoutine(w.once());
        ++world.time().frameCount;
        world.routines().tick();
    }
    reportAllocations(state, scope);
    benchmark::DoNotOptimize(w.finished);
}
BENCHMARK(BM_RoutineStartAndFinish);

void BM_TickWaitingRoutines(benchmark::State& state) {
    engine::World world;
    std::vector<Waiter*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(&world.createObject("W").addComponent<Waiter>());
    for (int i = 0; i < state.range(0); ++i)
        owners[i % 100]->startRoutine(owners[i % 100]->forever(1e9));
    world.step();
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        ++world.time().frameCount;
        world.routines().tick();
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_TickWaitingRoutines)->Arg(1000);

void BM_TickResumingRoutines(benchmark::State& state) {
    engine::World world;
    std::vector<Waiter*> owners;
    for (int i = 0; i < 100; ++i)
        owners.push_back(&world.createObject("W").addComponent<Waiter>());
    for (int i = 0; i < state.range(0); ++i)
        owners[i % 100]->startRoutine(owners[i % 100]->everyFrame());
    world.step();
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        ++world.time().frameCount;
        world.routines().tick();
    }
    reportAllocations(state, scope);
}
BENCHMARK(BM_TickResumingRoutines)->Arg(1000);

void BM_CallbackListRaise(benchmark::State& state) {
    engine::World world;
    engine::CallbackList<> list;
    std::vector<Waiter*> owners;
    for (int i = 0; i < 10; ++i) {
        owners.push_back(&world.createObject("W").addComponent<Waiter>());
        list.add(owners.back(), &Waiter::onEvent);
    }
    testsupport::AllocationScope scope;
    for (auto _ : state)
        list.raise();
    reportAllocations(state, scope);
    benchmark::DoNotOptimize(owners[0]->finished);
}
BENCHMARK(BM_CallbackListRaise);

} // namespace

BENCHMARK_MAIN();
