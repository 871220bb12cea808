// Same seed, same walks; and a steady crowd allocates nothing per frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

// A room with furniture and agents that pick a new random spot each time
// they arrive.
struct Busy {
    // `standard` has to be declared before `world`: members are initialised in declaration order,
    // and the reference is taken from the finished object.
    explicit Busy(uint64_t seed) : standard(engine::WorldConfig{seed}), world(standard.world()) {
        env = &world.createObject("Env");
        auto& s = env->addComponent<engine::NavSurface>();
        s.size = {20, 0, 20};
        const glm::vec3 furniture[] = {{-4, 0, -4}, {4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {0, 0, 0}};
        for (glm::vec3 at : furniture) {
            auto& o = world.createObject("Chair", env);
            o.transform().setLocalPosition(at);
            o.addComponent<engine::BoxCollider>().size = {1.5f, 1, 1.5f};
        }
        for (int i = 0; i < 8; ++i) {
            auto& o = world.createObject("Customer", env);
            // The eight start in a row from x -8 to 6, clear of the chairs, with speeds from 2.0
            // to 3.75 so that they do not move in step.
            o.transform().setPosition({-8.0f + 2.0f * static_cast<float>(i), 0, -8});
            auto& a = o.addComponent<engine::NavAgent>();
            a.radius = 0.4f;
            a.speed = 2.0f + 0.25f * static_cast<float>(i);
            agents.push_back(&a);
        }
    }
    void frame() {
        // An agent gets a new spot once nothing is pending and it has no path or has stopped;
        // after a refused spot it simply tries again next frame. Both coordinates come from the
        // world's own generator, x before z, so the seed fixes the whole sequence.
        for (auto* a : agents)
            if (!a->pathPending() && (!a->hasPath() || !a->isWalking()))
                a->setDestination({world.random().range(-8.0f, 8.0f), 0, world.random().range(-8.0f, 8.0f)});
        world.step();
    }
    engine::StandardWorld standard;
    engine::World& world;
    engine::GameObject* env = nullptr;
    std::vector<engine::NavAgent*> agents;
};

TEST(NavDeterminism, SameSeedSamePositionsFrameByFrame) {
    // The two worlds live in one process and step in turn, so state leaking between them would
    // also show as a difference.
    Busy first(7), second(7);
    for (int frame = 0; frame < 600; ++frame) {
        first.frame();
        second.frame();
        for (size_t i = 0; i < first.agents.size(); ++i)
            ASSERT_EQ(first.agents[i]->transform().position(), second.agents[i]->transform().position())
                << "agent " << i << " frame " << frame;
        // Positions are compared first, without tolerance, so a mismatch there names the agent
        // before the hash is looked at.
        ASSERT_EQ(first.world.stateHash(), second.world.stateHash()) << "frame " << frame;
    }
}

TEST(NavAllocation, SteadyWalkingAllocatesNothingPerFrame) {
    if (!testsupport::allocationCounterActive()) GTEST_SKIP() << "allocation counter off in this build";
    Busy busy(3);
    // These warm-up frames let buffers grow to their working size before counting starts.
    for (int frame = 0; frame < 300; ++frame)
        busy.frame();
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 600; ++frame)
        busy.frame();
    EXPECT_EQ(scope.count(), 0u);
}

} // namespace
