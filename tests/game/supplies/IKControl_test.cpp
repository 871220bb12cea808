// The hands: pulled onto the stack's targets while carrying, released after.
#include <gtest/gtest.h>

#include "tests/game/supplies/supplies_fixture.h"

namespace {

using engine::AvatarIKGoal;

struct IKControlTest : suppliestest::SuppliesFixture {
    engine::Animator* animator = nullptr;
    IKControl* ik = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* left = nullptr;

    void SetUp() override {
        SuppliesFixture::SetUp();
        auto& model = world.createObject("Model");
        // Away from the origin, so that world and local positions differ: the right target is at
        // (0.3, 1, 0.5) locally but at (1.3, 1, 2.5) in the world, and the hand has to go to the
        // latter.
        model.transform().setPosition({1, 0, 2});
        animator = &model.addComponent<engine::Animator>();
        ik = &model.addComponent<IKControl>();
        right = &world.createObject("Right", &model).transform();
        right->setLocalPosition({0.3f, 1, 0.5f});
        left = &world.createObject("Left", &model).transform();
        left->setLocalPosition({-0.3f, 1, 0.5f});
        world.step();
    }
    float weight(AvatarIKGoal g) const { return animator->getIKPositionWeight(g); }
};

TEST_F(IKControlTest, CarryingPullsEachHandWithATargetOntoIt) {
    const struct { bool right, left; } cases[] = {{true, true}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "right " << c.right << ", left " << c.left);
        // The cases share one animator, and the first leaves both weights at 1. Clearing them
        // means that a 1 after the step was set in this case, and that a hand without a target
        // starts from 0.
        animator->setIKPositionWeight(AvatarIKGoal::RightHand, 0);
        animator->setIKPositionWeight(AvatarIKGoal::LeftHand, 0);
        ik->rightHandObj = c.right ? right : nullptr;
        ik->LeftHandObj = c.left ? left : nullptr;
        ik->ikActive = true;
        world.step();
        EXPECT_EQ(weight(AvatarIKGoal::RightHand), c.right ? 1.0f : 0.0f);
        EXPECT_EQ(weight(AvatarIKGoal::LeftHand), c.left ? 1.0f : 0.0f);
        if (c.right) EXPECT_EQ(animator->getIKPosition(AvatarIKGoal::RightHand), right->position());
        if (c.left) EXPECT_EQ(animator->getIKPosition(AvatarIKGoal::LeftHand), left->position());
    }
}

TEST_F(IKControlTest, LettingGoReleasesBothHandsAndTheLook) {
    ik->rightHandObj = right;
    ik->LeftHandObj = left;
    ik->ikActive = true;
    // Raised by hand so that the release has a rotation weight to bring down; at 0 from the start,
    // the last check would prove nothing.
    animator->setIKRotationWeight(AvatarIKGoal::RightHand, 1);
    world.step();
    ik->ikActive = false;
    world.step();
    EXPECT_EQ(weight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(weight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(animator->getIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
}

TEST_F(IKControlTest, WithoutAnAnimatorNothingIsDriven) {
    auto& bare = world.createObject("Bare");
    // The object has no animator beside the component, so the component's own pointer stays null
    // even after a step.
    auto& lone = bare.addComponent<IKControl>();
    lone.rightHandObj = right;
    lone.ikActive = true;
    world.step();
    EXPECT_EQ(lone.animator, nullptr);
    // The target and the active flag are both set, so using the animator passed in, instead of the
    // component's own, would raise the right hand's weight.
    lone.onAnimatorIK(*animator); // a pass of another animator moves nothing here
    EXPECT_EQ(weight(AvatarIKGoal::RightHand), 0.0f);
}

} // namespace
