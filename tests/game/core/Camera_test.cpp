/*
 * Checks how the camera closes in on its target and how shifters borrow that target for a while. A
 * test places helper objects, lets the session run for some frames or seconds, and then reads the
 * camera's position or target. The state they share is the camera's target pointer: following
 * reads it and every shifter overwrites it, so the order of activation and the time run decide the
 * outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/save/memory_store.h"
#include "game/core/CameraShifter.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

struct CameraRigTest : ::testing::Test {
    // Declared before the session, which is built from it; members are destroyed in reverse, so
    // the store outlives the session.
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon = std::make_unique<SalonSession>(store);

    void SetUp() override { salon->startWithoutEnvironment(); }
    engine::Transform& point(const char* name, glm::vec3 at) {
        engine::Transform& t = salon->world.createObject(name).transform();
        t.setPosition(at);
        return t;
    }
};

TEST_F(CameraRigTest, FollowClosesItsShareOfTheRemainingDistanceEachFrameWithoutOvershooting) {
    engine::Transform& rig = salon->camera->transform();
    rig.setPosition({0, 0, 0});
    salon->camera->offset = {0, 10, -8};
    // The goal is target plus offset, (8, 0, 0), so only x has a distance to cover.
    salon->camera->target = &point("Target", {8, -10, 8});
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        salon->frames(1);
        xs.push_back(rig.position().x);
    }
    // An eighth of what is left each frame: 1, then 1.875, then 2.640625.
    EXPECT_NEAR(xs[0], 1.0f, 1e-5f);
    // 1 + (8 - 1) / 8 = 1.875, then 1.875 + 6.125 / 8 = 2.640625.
    EXPECT_NEAR(xs[1], 1.875f, 1e-5f);
    EXPECT_NEAR(xs[2], 2.640625f, 1e-5f);
    EXPECT_NEAR(rig.position().y, 0.0f, 1e-5f) << "the offset is part of the goal";
    salon->frames(300);
    EXPECT_LE(rig.position().x, 8.0f);
    EXPECT_NEAR(rig.position().x, 8.0f, 1e-3f);

    // A share above one is held at one: straight onto the goal.
    salon->camera->smoothSpeed = 3.0f;
    // The goal is now (-4, 0, 12). An unlimited share of 3 would carry x from 8 to about -28.
    salon->camera->target = &point("Other", {-4, -10, 20});
    salon->frames(1);
    EXPECT_NEAR(rig.position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(rig.position().z, 12.0f, 1e-5f);

    // No target: the camera stands still.
    salon->camera->target = nullptr;
    const glm::vec3 still = rig.position();
    salon->frames(5);
    EXPECT_EQ(rig.position(), still);
}

TEST_F(CameraRigTest, AShifterShowsItsTargetForTwoSecondsThenThePlayer) {
    engine::Transform& playerTransform = salon->player->transform();
    salon->camera->target = &playerTransform;
    engine::Transform& a = point("A", {5, 0, 0});
    engine::Transform& b = point("B", {0, 0, 5});
    // The target is set while the object is still inactive, so it is in place when activation
    // starts the shifter.
    auto shifter = [&](const char* name, engine::Transform& target) -> CameraShifter& {
        engine::GameObject& o = salon->hidden(name);
        CameraShifter& s = o.addComponent<CameraShifter>();
        s.target = &target;
        return s;
    };
    CameraShifter& first = shifter("ShowA", a);
    CameraShifter& second = shifter("ShowB", b);
    // Each shifter waits about a second before pointing. ShowA starts at 0 s and ends near 3 s;
    // ShowB starts at 0.5 s and would otherwise hold the camera until about 3.5 s.
    first.gameObject().setActive(true);
    salon->seconds(0.5);
    second.gameObject().setActive(true);

    salon->seconds(0.6); // 1.1 s
    EXPECT_EQ(salon->camera->target, &a);
    salon->seconds(0.5); // 1.6 s
    EXPECT_EQ(salon->camera->target, &b) << "the last one to point wins";
    salon->seconds(1.5); // 3.1 s
    EXPECT_EQ(salon->camera->target, &playerTransform) << "the first one to end points back at the player";

    // Hidden during its waits, a shifter does not finish: the camera keeps its target.
    engine::GameObject& third = shifter("ShowAAgain", a).gameObject();
    third.setActive(true);
    salon->seconds(1.5);
    ASSERT_EQ(salon->camera->target, &a);
    // Hidden 1.5 s in, while it is showing A; the 3 s that follow go well past the moment it would
    // have pointed back.
    third.setActive(false);
    salon->seconds(3.0);
    EXPECT_EQ(salon->camera->target, &a);
}

} // namespace
