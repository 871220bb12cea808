/*
 * Steps a world of idle objects until its first-frame work is done, then counts heap allocations
 * over 120 further frames and expects none at all.
 */
#include <gtest/gtest.h>

#include "tests/engine/support/idle_scene.h"
#include "tests/support/alloc_counter.h"

namespace {

TEST(FrameAllocation, SteadyFrameOfTwoThousandObjectsDoesNotAllocate) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    engine::World world;
    enginetest::buildIdleScene(world, 2000);
    for (int i = 0; i < 10; ++i)
        world.step(); // starts run, lists settle
    testsupport::AllocationScope scope;
    for (int i = 0; i < 120; ++i)
        world.step();
    EXPECT_EQ(scope.count(), 0u);
}

} // namespace
