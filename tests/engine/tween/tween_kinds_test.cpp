// What each kind of tween does to its target: where it ends, and the shape of
// the way there where the shape is the point (arcs, shortest turns, shakes).
#include <functional>

#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::Transform;
using tweentest::degreesBetween;
using tweentest::expectRotation;
using tweentest::expectVec;

class TweenKinds : public tweentest::TweenFixture {};

// One row of the table: start launches a tween lasting half a second, and check looks at the
// target once it has ended.
struct KindCase {
    const char* name;
    std::function<void(engine::TweenEngine&, Transform&)> start;
    std::function<void(Transform&)> check;
};

TEST_F(TweenKinds, EveryKindEndsOnItsTarget) {
    // Each target sits under a moved, turned and scaled parent, so world and
    // local values differ.
    const KindCase cases[] = {
        {"move",
         [](auto& tw, Transform& t) {
             tw.move(t, {1, 2, 3}, 0.5f);
         },
         [](Transform& t) {
             expectVec(t.position(), {1, 2, 3});
         }},
        {"localMove",
         [](auto& tw, Transform& t) {
             tw.localMove(t, {1, 2, 3}, 0.5f);
         },
         [](Transform& t) {
             expectVec(t.localPosition(), {1, 2, 3});
         }},
        {"jump",
         [](auto& tw, Transform& t) {
             tw.jump(t, {-4, 0, 6}, 2.0f, 1, 0.5f);
         },
         [](Transform& t) {
             expectVec(t.position(), {-4, 0, 6});
         }},
        {"localJump",
         [](auto& tw, Transform& t) {
             // Three hops must still end at the local end point, 1.5 up, with none of the arc's
             // height of 2 left over.
             tw.localJump(t, {0, 1.5f, 0}, 2.0f, 3, 0.5f);
         },
         [](Transform& t) {
             expectVec(t.localPosition(), {0, 1.5f, 0});
         }},
        {"rotate euler", [](auto& tw, Transform& t) { tw.rotate(t, glm::vec3(0, 45, 0), 0.5f); },
         [](Transform& t) {
             expectRotation(t.rotation(), Transform::fromEuler({0, 45, 0}));
         }},
        {"localRotate euler", [](auto& tw, Transform& t) { tw.localRotate(t, glm::vec3(10, 200, 30), 0.5f); },
         [](Transform& t) {
             expectRotation(t.localRotation(), Transform::fromEuler({10, 200, 30}));
         }},
        // glm::quat takes w first.
        {"rotate quaternion, not normalised",
         [](auto& tw, Transform& t) { tw.rotate(t, glm::quat(0.33545f, 0, 0, 0), 0.5f); },
         [](Transform& t) { expectRotation(t.rotation(), glm::quat(1, 0, 0, 0)); }},
        {"localRotate quaternion (x 0, y 15, z 0, w 0) is a half turn",
         [](auto& tw, Transform& t) { tw.localRotate(t, glm::quat(0, 0, 15, 0), 0.5f); },
         [](Transform& t) {
             // Normalising (w 0, y 15) gives (w 0, y 1); w is the cosine of half the angle, so 0
             // means 180 degrees.
             expectRotation(t.localRotation(), glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
         }},
        {"lookAt", [](auto& tw, Transform& t) { tw.lookAt(t, t.position() + glm::vec3(5, 0, 0), 0.5f); },
         [](Transform& t) {
             // The point lies 5 units along world x from where the target started, so facing it
             // means a world forward of x, whatever the parent's turn.
             expectVec(t.forward(), {1, 0, 0});
         }},
        {"scale", [](auto& tw, Transform& t) { tw.scale(t, glm::vec3(1, 2, 3), 0.5f); },
         [](Transform& t) {
             expectVec(t.localScale(), {1, 2, 3});
         }},
        {"scale uniform", [](auto& tw, Transform& t) { tw.scale(t, 1.25f, 0.5f); },
         [](Transform& t) {
             expectVec(t.localScale(), {1.25f, 1.25f, 1.25f});
         }},
        {"scaleAxis y leaves x and z",
         [](auto& tw, Transform& t) { tw.scaleAxis(t, engine::Axis::Y, 0, 0.5f); },
         [](Transform& t) {
             // 2 and 3 are the x and z scales set before the start; just y goes from 1 to 0.
             expectVec(t.localScale(), {2, 0, 3});
         }},
        {"shakeRotation ends where it started",
         [](auto& tw, Transform& t) { tw.shakeRotation(t, 0.5f, 20.0f); },
         [](Transform& t) {
             expectRotation(t.localRotation(), Transform::fromEuler({5, 70, 0}));
         }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& parent = world.createObject("Parent");
        parent.transform().setPosition({10, 0, -3});
        parent.transform().setEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({2, 2, 2});
        Transform& t = object("Target");
        t.setParent(&parent.transform());
        // The local pose is set after parenting, so it holds whatever setParent does to the values
        // the object had before.
        t.setLocalPosition({1, 0, 1});
        t.setLocalEulerAngles({5, 70, 0});
        t.setLocalScale({2, 1, 3});
        c.start(tweens, t);
        // Thirty steps of a sixtieth of a second make up exactly the half second, so a tween that
        // needed one frame more would still be running at the next line.
        frames(30);
        EXPECT_FALSE(tweens.isTweening(t));
        c.check(t);
        world.destroyImmediate(parent);
    }
}

TEST_F(TweenKinds, ValueTweensAComponentMember) {
    auto& gauge = world.createObject("Gauge").addComponent<tweentest::Gauge>();
    gauge.level = 0.25f;
    // From 0.25 to 1.0 in a straight line: after half the time the level is 0.25 + 0.75 * 0.5 =
    // 0.625.
    tweens.value(gauge, gauge.level, 1.0f, 1.0f).ease(Ease::Linear);
    frames(30);
    EXPECT_NEAR(gauge.level, 0.625f, 1e-4f);
    frames(30);
    EXPECT_EQ(gauge.level, 1.0f);
}

TEST_F(TweenKinds, JumpArcPeaksAtTheHeightAboveTheStraightLine) {
    Transform& one = object("One");
    Transform& two = object("Two");
    // The arc adds height * 4u(1 - u) to the straight line, with u the progress within the current
    // hop. At a quarter of the time, one has u 0.25 and is 2 * 0.75 above its line; two, with two
    // hops, has u 0.5 and is the full 2 above.
    tweens.jump(one, {4, 2, 0}, 2.0f, 1, 1.0f).ease(Ease::Linear);
    tweens.localJump(two, {4, 2, 0}, 2.0f, 2, 1.0f).ease(Ease::Linear);
    frames(15);
    expectVec(one.position(), {1, 0.5f + 2.0f * 0.75f, 0}, 1e-3f);
    expectVec(two.localPosition(), {1, 0.5f + 2.0f, 0}, 1e-3f); // top of the first of two jumps
    frames(15);
    expectVec(one.position(), {2, 1 + 2, 0}, 1e-3f);
    expectVec(two.localPosition(), {2, 1, 0}, 1e-3f); // landed between the jumps
    frames(30);
    expectVec(one.position(), {4, 2, 0});
    expectVec(two.localPosition(), {4, 2, 0});
}

TEST_F(TweenKinds, RotationTakesTheShortestWay) {
    struct Case {
        const char* name;
        float fromYaw;
        glm::quat to;
    };
    const glm::quat yaw10 = Transform::fromEuler({0, 10, 0});
    // The short turns are 20, 20 and 10 degrees. Yaw 350 to 10 would be 340 if the angles were
    // simply subtracted, and the last case would go the long way if the blend ignored the sign of
    // the quaternion.
    const Case cases[] = {
        {"across zero", 350.0f, yaw10},
        {"across the back", 170.0f, Transform::fromEuler({0, -170, 0})},
        {"a negated quaternion is the same orientation", 0.0f, -yaw10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = object("Turner");
        t.setEulerAngles({0, c.fromYaw, 0});
        const glm::quat from = t.rotation();
        const float total = degreesBetween(from, c.to);
        // degreesBetween gives the smaller angle, so this confirms that the case itself is a short
        // turn before its path is judged.
        EXPECT_LT(total, 20.5f);
        tweens.rotate(t, c.to, 1.0f).ease(Ease::Linear);
        for (int i = 0; i < 60; ++i) {
            world.step();
            // Never further from either end than the whole turn.
            EXPECT_LE(degreesBetween(t.rotation(), from), total + 0.01f) << "frame " << i + 1;
            EXPECT_LE(degreesBetween(t.rotation(), c.to), total + 0.01f) << "frame " << i + 1;
        }
        expectRotation(t.rotation(), c.to);
        world.destroyImmediate(t.gameObject());
    }
}

TEST_F(TweenKinds, LookAtTurnsTowardsThePointTakenAtTheStart) {
    Transform& t = object("Arrow");
    tweens.lookAt(t, {10, 0, 0}, 1.0f).ease(Ease::Linear);
    frames(30);
    // Half of the quarter turn from z to x is 45 degrees, so both parts are sqrt(0.5).
    expectVec(t.forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    // From here the point is on the other side, so an aim worked out anew would end at x -1.
    t.setPosition({20, 0, 0}); // moving away later does not change the end
    frames(30);
    expectVec(t.forward(), {1, 0, 0});
}

TEST_F(TweenKinds, IncrementalRotationKeepsTurning) {
    Transform& t = object("Spinner");
    // Each pass adds 90 degrees to where the last one ended: a pass and a half gives 135, three
    // give 270.
    tweens.localRotate(t, glm::vec3(0, 90, 0), 1.0f)
        .ease(Ease::Linear)
        .loops(3, engine::LoopType::Incremental);
    frames(90);
    expectRotation(t.localRotation(), Transform::fromEuler({0, 135, 0}));
    frames(90);
    expectRotation(t.localRotation(), Transform::fromEuler({0, 270, 0}));
}

TEST_F(TweenKinds, ShakeStaysWithinItsStrengthAndFadesOut) {
    Transform& t = object("Chair");
    const glm::quat rest = t.localRotation();
    tweens.shakeRotation(t, 2.0f, 2.0f, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    float earlyMax = 0, lateMax = 0;
    for (int i = 0; i < 120; ++i) {
        world.step();
        const float off = degreesBetween(t.localRotation(), rest);
        // Up to 2 degrees on each of three axes combine to about 2 * sqrt(3), or 3.46, at most.
        EXPECT_LE(off, 2.0f * std::sqrt(3.0f) + 1e-3f) << "frame " << i + 1;
        if (i < 30) earlyMax = std::max(earlyMax, off);
        if (i >= 90) lateMax = std::max(lateMax, off);
    }
    // Shows that there was a shake at all, since a still object would pass the bound above.
    EXPECT_GT(earlyMax, 0.5f);
    EXPECT_LT(lateMax, earlyMax);
    expectRotation(t.localRotation(), rest);
}

TEST(TweenShake, SameSeedShakesTheSameWay) {
    // Builds a fresh world per call, so each trace starts from the first random draw of its seed
    // and nothing carries over.
    auto trace = [](uint64_t seed) {
        engine::StandardWorld standard({.seed = seed});
        engine::World& world = standard.world();
        engine::TweenEngine& tweens = standard.tweens();
        auto& o = world.createObject("O");
        tweens.shakeRotation(o.transform(), 1.0f, 5.0f);
        std::vector<glm::quat> out;
        for (int i = 0; i < 30; ++i) {
            world.step();
            out.push_back(o.transform().localRotation());
        }
        return out;
    };
    const auto a = trace(7), b = trace(7), c = trace(8);
    // Asserted, not just expected, because the loop reads b by a's indices.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], b[i]) << "frame " << i + 1;
    EXPECT_NE(a, c);
}

} // namespace
