// Tweens allocate nothing once the pool has grown to what play needs.
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::LoopType;

class TweenAllocation : public tweentest::TweenFixture {};

TEST_F(TweenAllocation, ThousandRunningTweensAllocateNothingPerFrame) {
    // Without a working counter the zero expected below would prove nothing.
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = world.createObject("T");
        auto& gauge = o.addComponent<tweentest::Gauge>();
        engine::Transform& t = o.transform();
        // Durations run from 0.50 to 0.99 seconds, so the endless tweens pass their loop ends on
        // different frames during the count.
        const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        switch (i % 6) {
        case 0:
            tweens.move(t, {1, 0, 1}, d).loops(engine::kEndless, LoopType::Yoyo);
            break;
        case 1:
            tweens.localJump(t, {0, 0, 2}, 1.0f, 2, d).loops(engine::kEndless, LoopType::Incremental);
            break;
        case 2:
            tweens.localRotate(t, glm::vec3(0, 180, 0), d).loops(engine::kEndless, LoopType::Restart);
            break;
        case 3:
            tweens.scale(t, 2.0f, d).loops(engine::kEndless, LoopType::Yoyo).realtime();
            break;
        case 4:
            // Not looped, but its 20 seconds far outlast the 130 frames of the test, so it is
            // still active at the end.
            tweens.shakeRotation(t, 20.0f, 2.0f);
            break;
        case 5:
            tweens.value(gauge, gauge.level, 1.0f, d).loops(engine::kEndless);
            break;
        }
    }
    // Warm-up, so that storage set up on the first frames is not counted.
    frames(10);
    testsupport::AllocationScope scope;
    frames(120);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(tweens.activeCount(), 1000u);
}

TEST_F(TweenAllocation, StartingAndEndingTweensInSteadyPlayReusesRecords) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(&object("Item"));
    int completed = 0;
    int frame = 0;
    auto churn = [&] {
        // Every frame: a few short jumps with completions, a kill, a pause.
        for (int k = 0; k < 4; ++k) {
            // With four of the 40 targets used per frame, a target comes round again after 10
            // frames, while a jump with its delay takes 0.35 seconds, about 21 frames. Jumps
            // therefore overlap on a target unless a kill or pause stops them.
            engine::Transform& t = *targets[(frame * 4 + k) % targets.size()];
            tweens.localJump(t, {0, 1, 0}, 2.0f, 1, 0.3f).delay(0.05f).onComplete([&completed, &t] {
                ++completed;
                t.setLocalRotation(glm::quat(1, 0, 0, 0));
            });
        }
        // Even frames kill with completion and odd ones without, so both ways of ending a tween
        // are exercised.
        tweens.kill(*targets[(frame * 7) % targets.size()], frame % 2 == 0);
        tweens.pause(*targets[(frame * 3) % targets.size()]);
        ++frame;
        world.step();
    };
    for (int i = 0; i < 120; ++i)
        churn();
    // Taken after two seconds of churn; if it holds, new tweens are using the records of ended
    // ones.
    const size_t capacity = tweens.capacity();
    testsupport::AllocationScope scope;
    for (int i = 0; i < 600; ++i)
        churn();
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(tweens.capacity(), capacity);
    // Shows that completion callbacks really ran during the churn.
    EXPECT_GT(completed, 0);
}

} // namespace
