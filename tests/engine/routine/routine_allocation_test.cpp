// Steady play starts routines and delayed calls all the time: after warm-up
// that must not reach the heap.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/routine/frame_pool.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "tests/support/alloc_counter.h"

namespace {

// A job awaits step, so each one takes two coroutine frames and passes through a timed wait, a
// next-frame wait and a predicate wait.
class Worker : public engine::Component {
public:
    int done = 0;
    engine::Routine step(double seconds) {
        co_await engine::wait(seconds);
        co_await engine::nextFrame();
    }
    engine::Routine job(double seconds) {
        // Read again after the awaits, so the array has to live in the coroutine frame across
        // them.
        int local[8] = {};
        co_await step(seconds);
        co_await engine::until([this] { return done >= 0; });
        done += local[0] + 1;
    }
};

TEST(RoutineAllocation, StartingRoutinesAndDelayedCallsAfterWarmUpDoesNotAllocate) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    engine::World world;
    Worker* workers[20];
    for (int i = 0; i < 20; ++i)
        workers[i] = &world.createObject("Worker").addComponent<Worker>();

    // The remainders stagger the work over frames and workers, and stopAllRoutines cuts some jobs
    // off midway, so frames are released by stopping as well as by finishing.
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            for (int i = 0; i < 20; ++i) {
                if ((f + i) % 7 == 0) workers[i]->startRoutine(workers[i]->job(0.05 * (i % 4)));
                if ((f + i) % 5 == 0) workers[i]->invoke([w = workers[i]] { ++w->done; }, 0.1 * (i % 3));
                if ((f + i) % 11 == 0) workers[i]->stopAllRoutines();
            }
            world.step();
        }
    };
    play(120); // warm-up: pool chunks, slots, lists and the owner index reach their size
    const auto poolBefore = engine::routine_detail::framePoolStats();
    // Opened only after the warm-up, so the count covers just the 600 frames that follow.
    testsupport::AllocationScope scope;
    play(600);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(engine::routine_detail::framePoolStats().chunkBytes, poolBefore.chunkBytes);
    int done = 0;
    for (Worker* w : workers)
        done += w->done;
    // Shows that work really ran; a loop that did nothing would also allocate nothing.
    EXPECT_GT(done, 0);
}

TEST(RoutineAllocation, FramesReturnToThePoolWhenRoutinesEndOrStop) {
    engine::World world;
    auto& w = world.createObject("Worker").addComponent<Worker>();
    // Later counts are compared with this one, as the statistics are read without reference to a
    // world.
    const size_t before = engine::routine_detail::framePoolStats().framesInUse;
    auto a = w.startRoutine(w.job(0.1)); // parent and child frame
    w.startRoutine(w.job(0.5));
    EXPECT_EQ(engine::routine_detail::framePoolStats().framesInUse, before + 4);
    w.stopRoutine(a);
    EXPECT_EQ(engine::routine_detail::framePoolStats().framesInUse, before + 2);
    // The remaining job needs 30 frames for its 0.5 s and a few more for the other waits, so 40
    // are enough. The stopped job never adds to done.
    for (int i = 0; i < 40; ++i)
        world.step();
    EXPECT_EQ(engine::routine_detail::framePoolStats().framesInUse, before);
    EXPECT_EQ(w.done, 1);
}

} // namespace
