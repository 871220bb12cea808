// Shape models: a figure's parts as posed by its stride (legs that swing
// against each other, arms held out under a carried stack), the stride that
// follows the distance walked, and a face's eyes and hair.
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/shape_models.h"

namespace {

using engine::FigurePose;
using engine::ModelPart;
using engine::Shape;
using engine::ShapeKind;
using engine::ShapeModel;

// A customer's body: 1.4 high, standing on the floor.
struct Figure : Shape {
    // The centre is at half the height, 0.7 of 1.4, so the body spans y 0 to 1.4 with its feet on
    // the floor.
    Figure() {
        Shape& s = *this;
        s.kind = ShapeKind::Capsule;
        s.model = ShapeModel::Figure;
        s.size = {0.7f, 1.4f, 0.7f};
        s.center = {0.0f, 0.7f, 0.0f};
        s.color = {0.9f, 0.3f, 0.3f, 1.0f};
    }
};

// The array has a fixed size; entries from count onwards are not parts of the model and keep their
// empty value.
struct Parts {
    std::array<ModelPart, engine::kMaxModelParts> list{};
    int count = 0;
};

Parts build(const Shape& shape, FigurePose pose) {
    Parts p;
    p.count = engine::buildModelParts(shape, pose, p.list);
    return p;
}

// glm matrices are stored by column, so column 3 holds the translation: where the part's own
// origin lies in the model.
glm::vec3 middleOf(const ModelPart& part) {
    return glm::vec3(part.local[3]);
}

// The figure's parts in their building order: per side a leg then a shoe,
// the body, then per side an arm then a hand (left side first).
enum { kLeftShoe = 1, kRightShoe = 3, kBody = 4, kLeftHand = 6, kRightHand = 8 };

TEST(ShapeModels, AFigureHasLegsBodyArmsAndHandsInsideItsHeight) {
    const Parts p = build(Figure(), {});
    ASSERT_EQ(p.count, 9);
    // This bounds the middles of the parts, not their outer surfaces.
    for (int i = 0; i < p.count; ++i) {
        const glm::vec3 m = middleOf(p.list[i]);
        EXPECT_GE(m.y, 0.0f) << "part " << i;
        EXPECT_LE(m.y, 1.4f) << "part " << i;
    }
    EXPECT_EQ(p.list[kBody].color, Figure().color) << "the body wears the shape's colour";
    EXPECT_LT(middleOf(p.list[kLeftShoe]).x, 0.0f);
    EXPECT_GT(middleOf(p.list[kRightShoe]).x, 0.0f);
}

TEST(ShapeModels, WalkingSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
    // The pose is phase, walk and carry in that order: a quarter of the 2π cycle, walking fully,
    // hands empty.
    const Parts p = build(Figure(), {std::numbers::pi_v<float> * 0.5f, 1.0f, 0.0f});
    const float leftFoot = middleOf(p.list[kLeftShoe]).z, rightFoot = middleOf(p.list[kRightShoe]).z;
    EXPECT_GT(std::abs(leftFoot - rightFoot), 0.3f) << "one foot ahead of the other";
    // A negative product means opposite signs, so one foot is ahead of z = 0 and the other behind
    // it.
    EXPECT_LT(leftFoot * rightFoot, 0.0f);
    const float leftHand = middleOf(p.list[kLeftHand]).z;
    EXPECT_LT(leftHand * leftFoot, 0.0f) << "the left hand swings back while the left foot steps ahead";

    const Parts standing = build(Figure(), {std::numbers::pi_v<float> * 0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(middleOf(standing.list[kLeftShoe]).z, middleOf(standing.list[kRightShoe]).z, 1e-4f)
        << "standing, the feet are side by side whatever the phase";
}

TEST(ShapeModels, CarryingHoldsBothHandsOutInFrontAtChestHeight) {
    const Parts down = build(Figure(), {});
    const Parts out = build(Figure(), {0.0f, 0.0f, 1.0f});
    for (int hand : {kLeftHand, kRightHand}) {
        EXPECT_LT(middleOf(down.list[hand]).y, 0.8f) << "arms hang by the sides";
        // The body's radius is 0.35, so a hand past 0.45 is clear of its front.
        EXPECT_GT(middleOf(out.list[hand]).z, 0.45f) << "hands reach ahead, under the stack";
        EXPECT_GT(middleOf(out.list[hand]).y, 0.9f);
    }
}

TEST(ShapeModels, TheStrideFollowsTheDistanceWalked) {
    // The stride keeps its state from call to call, so the steps below depend on their order.
    Shape::Stride stride;
    const float dt = 1.0f / 60.0f;
    FigurePose pose = engine::advanceStride(stride, {0, 0, 0}, false, dt, 1.4f);
    EXPECT_EQ(pose.walk, 0.0f) << "the first sight is not a step";
    // Each frame moves 3/60 = 0.05 units, ending at z = 3 after one second.
    for (int f = 1; f <= 60; ++f)
        pose = engine::advanceStride(stride, {0, 0, 3.0f * f * dt}, true, dt, 1.4f);
    // Walk and carry ease towards 1 over the frames, hence a threshold and not an exact value.
    EXPECT_GT(pose.walk, 0.95f);
    EXPECT_GT(pose.carry, 0.95f);
    // 3 units walked at one cycle per 1.3 heights: 1.65 cycles.
    const float cycles = 3.0f / (1.4f * 1.3f);
    // The phase wraps at a full cycle: 3 / 1.82 is about 1.648 cycles, which leaves 0.648 of 2π,
    // about 4.07 radians.
    EXPECT_NEAR(pose.phase, std::fmod(cycles, 1.0f) * 2.0f * std::numbers::pi_v<float>, 1e-3f);

    const float held = pose.walk;
    // Same place and a zero time step: the easing must not move at all, so the comparison is
    // exact.
    pose = engine::advanceStride(stride, {0, 0, 3.0f}, true, 0.0f, 1.4f);
    EXPECT_EQ(pose.walk, held) << "a paused game holds the pose";

    const float phase = pose.phase;
    // 40 units in a single frame is far beyond a walking step, so the distance must not be added
    // to the phase.
    pose = engine::advanceStride(stride, {40, 0, 3.0f}, true, dt, 1.4f);
    EXPECT_EQ(pose.phase, phase) << "a jump across the floor is no step";
    // Staying at the new spot for a second with nothing carried lets both amounts ease back
    // towards 0.
    for (int f = 0; f < 60; ++f)
        pose = engine::advanceStride(stride, {40, 0, 3.0f}, false, dt, 1.4f);
    EXPECT_LT(pose.walk, 0.05f) << "standing still, the legs come back together";
    EXPECT_LT(pose.carry, 0.05f);
}

TEST(ShapeModels, AFaceHasEyesInFrontAndHairOnlyWhenItHasATrimColour) {
    Shape head;
    head.kind = ShapeKind::Sphere;
    head.model = ShapeModel::Face;
    head.size = glm::vec3(1.0f);
    // The trim colour is still at its default here, which is what leaves the hair out.
    EXPECT_EQ(build(head, {}).count, 3) << "the head and two eyes";
    const Parts bald = build(head, {});
    // Part 0 is the head and part 1 an eye; the head's radius is 0.5, so 0.3 is well towards its
    // front.
    EXPECT_GT(middleOf(bald.list[1]).z, 0.3f) << "eyes look forward";
    head.trim = {0.3f, 0.2f, 0.1f, 1.0f};
    const Parts haired = build(head, {});
    ASSERT_EQ(haired.count, 4);
    // Hair comes last, after the head and two eyes, so adding it does not shift their indices.
    EXPECT_EQ(haired.list[3].color, head.trim);
    EXPECT_LT(middleOf(haired.list[3]).z, 0.0f) << "hair sits towards the back";

    // Without a model no parts are built, even though the shape still has its capsule kind and
    // size.
    Figure plain;
    plain.model = ShapeModel::None;
    EXPECT_EQ(build(plain, {}).count, 0);
}

} // namespace

namespace {

// The supplies a player carries are told apart by shape, not colour alone:
// each model is built of a different set of parts, all inside its box.
TEST(ShapeModels, SuppliesDifferInTheirPartsAndStayInsideTheirBox) {
    // A multiset ignores the building order but keeps repeats, so two boxes and a cylinder would
    // differ from one box and a cylinder.
    std::vector<std::multiset<ShapeKind>> seen;
    for (ShapeModel model : {ShapeModel::KitCase, ShapeModel::Towels, ShapeModel::Bottle}) {
        Shape supply;
        supply.model = model;
        supply.size = {0.5f, 0.3f, 0.4f};
        supply.center = {0.0f, 0.15f, 0.0f};
        const Parts p = build(supply, {});
        ASSERT_GE(p.count, 3) << "model " << static_cast<int>(model);
        std::multiset<ShapeKind> kinds;
        for (int i = 0; i < p.count; ++i) {
            kinds.insert(p.list[i].kind);
            const glm::vec3 m = middleOf(p.list[i]);
            // Half the size would be the box's face; 0.55 leaves a little slack. Along x that is
            // 0.275 from the centre, where the face is at 0.25. Again this measures the middles of
            // the parts.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(m[axis] - supply.center[axis]), supply.size[axis] * 0.55f)
                    << "model " << static_cast<int>(model) << " part " << i << " axis " << axis;
        }
        // Comparing with the earlier models covers all three pairs by the end of the loop. The
        // model's own set is added afterwards, or it would match itself.
        for (const auto& other : seen)
            EXPECT_NE(kinds, other) << "model " << static_cast<int>(model) << " looks like another";
        seen.push_back(kinds);
    }
}

} // namespace
