#pragma once
// A headless world with its tween engine in the frame, and a few helpers.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/setup/standard_world.h"
#include "engine/tween/tween_engine.h"

namespace tweentest {

// Gives an object a lifetime the tween engine can watch.
struct Marker : engine::Component {};

// Something with a float member to tween.
struct Gauge : engine::Component {
    float level = 0.0f;
};

class TweenFixture : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    engine::Transform& object(const char* name, bool withComponent = true) {
        engine::GameObject& o = world.createObject(name);
        if (withComponent) o.addComponent<Marker>();
        return o.transform();
    }

    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::TweenEngine& tweens = standard.tweens();
};

inline void expectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle in degrees between two orientations (atan2 keeps small angles exact
// where acos of a dot product near 1 would not).
inline float degreesBetween(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// Same orientation, whatever the sign of the quaternion.
inline void expectRotation(glm::quat actual, glm::quat expected, float toleranceDegrees = 0.01f) {
    EXPECT_LE(degreesBetween(actual, expected), toleranceDegrees);
}

} // namespace tweentest
