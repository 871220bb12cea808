/*
 * Pins the world's frame loop: the order of its phases, how frame time turns into fixed steps, and
 * that equal seeds give equal runs. A step is one frame of exactly 1/60 s, while advance takes a
 * measured time and limits it. Fixed steps are 0.02 s of scaled game time, so some frames have
 * none. The tests at the end cover the random ranges and the services a world holds by type.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace {

using enginetest::CallLog;
using enginetest::callsOf;
using enginetest::Recorder;

struct OrderSystem : engine::FrameSystem {
    CallLog& log;
    explicit OrderSystem(CallLog& l) : log(l) {}
    void frameInput(engine::World&) override { log.push_back("sys.input"); }
    void afterUpdate(engine::World&) override { log.push_back("sys.afterUpdate"); }
    void afterLateUpdate(engine::World&) override { log.push_back("sys.afterLateUpdate"); }
};

TEST(WorldLoop, HeadlessFramesAreExactlyOneSixtiethAndFiftyFixedStepsASecond) {
    engine::World world;
    for (int i = 0; i < 600; ++i)
        world.step();
    EXPECT_EQ(world.time().frameCount, 600);
    // 600 frames of 1/60 s are 10 s, and 10 / 0.02 gives 500 steps.
    EXPECT_EQ(world.time().fixedStepCount, 500);
    EXPECT_NEAR(world.time().time, 10.0, 1e-9);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 60.0f);
}

TEST(WorldLoop, FrameRunsInputFixedUpdateLateInThatOrder) {
    // The log and the system are declared before the world so that they outlive it: both the
    // recorder and the system write to the log through a reference.
    CallLog log;
    OrderSystem sys(log);
    engine::World world;
    world.addSystem(sys);
    auto& o = world.createObject("A");
    o.addComponent<Recorder>(log, "a");
    world.step();
    // Drops what the first frame recorded, such as awake and start. Two frames add up to 0.033 s,
    // enough for one fixed step of 0.02 s, and it falls in the second.
    log.clear();
    world.step(); // has one fixed step
    EXPECT_EQ(log, (CallLog{"sys.input", "a.fixedUpdate", "a.update", "sys.afterUpdate", "a.lateUpdate",
                            "sys.afterLateUpdate"}));
}

TEST(WorldLoop, TimeScaleScalesGameTimeAndFixedStepsButNotUnscaledTime) {
    engine::World world;
    world.time().timeScale = 2.0f;
    for (int i = 0; i < 60; ++i)
        world.step();
    EXPECT_NEAR(world.time().time, 2.0, 1e-9);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-9);
    // One real second at double speed is 2 s of game time, and 2 / 0.02 gives 100 steps.
    EXPECT_EQ(world.time().fixedStepCount, 100);
    world.time().timeScale = 0.0f;
    int64_t steps = world.time().fixedStepCount;
    for (int i = 0; i < 60; ++i)
        world.step();
    EXPECT_EQ(world.time().fixedStepCount, steps);
}

TEST(WorldLoop, LongRealFramesAreClampedAndFixedStepsCapped) {
    engine::World world;
    world.advance(5.0); // a stall: counts as 0.1 s
    EXPECT_NEAR(world.time().time, 0.1, 1e-6);
    // 0.1 / 0.02 gives 5 steps; the full 5 s would have asked for 250.
    EXPECT_EQ(world.time().fixedStepCount, 5);
    world.time().timeScale = 10.0f;
    world.advance(0.1); // one second of game time, but at most 8 steps
    EXPECT_EQ(world.time().fixedStepCount, 5 + 8);
}

TEST(WorldLoop, FixedUpdateSeesTheFixedStepAsDeltaTime) {
    struct Probe : engine::Component {
        float fixedDt = 0, updateDt = 0;
        void fixedUpdate() override { fixedDt = world().time().deltaTime; }
        void update() override { updateDt = world().time().deltaTime; }
    };
    engine::World world;
    auto& p = world.createObject("P").addComponent<Probe>();
    world.step();
    // The first frame is too short for a fixed step, so fixedDt would still be 0 without a second
    // one.
    world.step();
    EXPECT_FLOAT_EQ(p.fixedDt, 0.02f);
    EXPECT_FLOAT_EQ(p.updateDt, 1.0f / 60.0f);
}

TEST(WorldLoop, SameSeedAndInputsGiveTheSameStateHash) {
    struct Wanderer : engine::Component {
        void update() override {
            // A braced list is evaluated from left to right, so x takes its random number before z
            // on every compiler. Plain function arguments would leave that order open.
            transform().translate(
                {world().random().range(-1.0f, 1.0f), 0, world().random().range(-1.0f, 1.0f)});
        }
    };
    auto run = [](uint64_t seed) {
        engine::World world({.seed = seed});
        for (int i = 0; i < 5; ++i)
            world.createObject("W" + std::to_string(i)).addComponent<Wanderer>();
        for (int i = 0; i < 120; ++i)
            world.step();
        return world.stateHash();
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    engine::Random r(42);
    bool seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        // The upper bound of a whole-number range is left out: 3 to 7 can come up, which are the
        // five slots of seen. The ASSERTs also keep the index v - 3 inside the array.
        int v = r.range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen[v - 3] = true;
        float f = r.range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
    EXPECT_EQ(r.range(5, 5), 5);
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.range(5, 2), 5);
}

} // namespace

namespace {

// SessionA and SessionB have the same layout, so only the type can tell the two services apart.
struct SessionA {
    int id = 0;
};
struct SessionB {
    int id = 0;
};

TEST(WorldServices, EachWorldHoldsItsOwnServicePerType) {
    engine::World first;
    engine::World second;
    SessionA a1{1}, a2{2};
    SessionB b{3};
    EXPECT_EQ(first.service<SessionA>(), nullptr);
    first.setService(&a1);
    second.setService(&a2);
    first.setService(&b);
    EXPECT_EQ(first.service<SessionA>(), &a1);
    EXPECT_EQ(second.service<SessionA>(), &a2);
    EXPECT_EQ(first.service<SessionB>(), &b);
    EXPECT_EQ(second.service<SessionB>(), nullptr);
    // A null pointer clears the slot. The type must be spelled out, since nullptr gives nothing to
    // deduce it from.
    first.setService<SessionA>(nullptr);
    EXPECT_EQ(first.service<SessionA>(), nullptr);
    EXPECT_EQ(first.service<SessionB>(), &b);
}

} // namespace
