/*
 * Pins the conventions of the transform tree: which way a positive yaw turns, how Euler angles
 * survive a quaternion, how a child follows its parent, and what reparenting keeps. The tests
 * build small trees in a fresh world and compare vectors through expectVec, which allows each axis
 * 1e-4 for rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

void expectVec(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, PositiveYawTurnsForwardTowardsPlusX) {
    engine::World world;
    auto& o = world.createObject("O");
    o.transform().setEulerAngles({0, 90, 0});
    expectVec(o.transform().forward(), {1, 0, 0});
    expectVec(o.transform().eulerAngles(), {0, 90, 0});
}

// A yaw of 270 must come back as 270 and not as -90, though both are the same turn.
TEST(Transform, EulerRoundTripsInZXYOrder) {
    for (glm::vec3 e :
         {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 15), glm::vec3(0, 0, 0)}) {
        glm::quat q = engine::Transform::fromEuler(e);
        expectVec(engine::Transform::toEuler(q), e);
    }
}

TEST(Transform, ChildWorldValuesFollowParent) {
    engine::World world;
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0,0,1) doubles to (0,0,2), the yaw of 90 turns that to
    // (2,0,0), and the parent's x of 10 makes 12.
    expectVec(child.transform().position(), {12, 0, 0});
    child.transform().setPosition({10, 0, 4});
    // The same steps undone: the offset (0,0,4) turns back to (-4,0,0) and halves to (-2,0,0).
    expectVec(child.transform().localPosition(), {-2, 0, 0});
    expectVec(parent.transform().inverseTransformPoint(child.transform().position()),
              child.transform().localPosition());
}

TEST(Transform, ReparentKeepsWorldPoseWhenAsked) {
    engine::World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    a.transform().setPosition({5, 0, 5});
    b.transform().setPosition({1, 2, 3});
    b.transform().setEulerAngles({0, 30, 0});
    // By default the world pose stays and the local one is recomputed, here to (1,2,3) - (5,0,5) =
    // (-4,2,-2).
    b.transform().setParent(&a.transform());
    expectVec(b.transform().position(), {1, 2, 3});
    expectVec(b.transform().eulerAngles(), {0, 30, 0});
    // With false the local values stay instead, so without a parent (-4,2,-2) becomes the world
    // position.
    b.transform().setParent(nullptr, false);
    expectVec(b.transform().position(), {-4, 2, -2});
}

TEST(Transform, ReparentUnderOwnDescendantIsRefused) {
    engine::World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B", &a);
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, FindAndPathWalkTheTree) {
    engine::World world;
    auto& env = world.createObject("Env0");
    auto& chairs = world.createObject("Chairs", &env);
    auto& cut = world.createObject("Cut1", &chairs);
    EXPECT_EQ(world.find("Env0/Chairs/Cut1"), &cut);
    EXPECT_EQ(world.find("Env0/Chairs/Cut2"), nullptr);
    EXPECT_EQ(cut.path(), "Env0/Chairs/Cut1");
    // A search from a transform is relative to it, so its own name is not part of the path.
    EXPECT_EQ(env.transform().find("Chairs/Cut1"), &cut.transform());
}

TEST(Transform, LookAtPointsForwardAtTarget) {
    engine::World world;
    auto& o = world.createObject("O");
    o.transform().setPosition({1, 0, 1});
    o.transform().lookAt({1, 0, -5});
    expectVec(o.transform().forward(), {0, 0, -1});
}

} // namespace
