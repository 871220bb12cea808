#pragma once
// A game session with a tween engine in the frame, for the display helpers.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/tween_engine.h"
#include "tests/game/support/session_fixture.h"

namespace presentationtest {

struct DisplayFixture : gametest::SessionFixture {
    engine::TweenEngine& tweens = world.tweens();

    // Components pause their tweens as their objects go, so the objects must
    // go while the tween engine is still there.
    ~DisplayFixture() override {
        while (!world.roots().empty())
            world.destroyImmediate(*world.roots().back());
        while (world.staging().transform().childCount() > 0)
            world.destroyImmediate(world.staging().transform().child(0)->gameObject());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    // An inactive object, so fields can be set before its components wake.
    engine::GameObject& hidden(const char* name, engine::GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setActive(false);
        return o;
    }
};

// Angle in degrees between two orientations, whatever the quaternions' signs.
inline float degreesBetween(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

} // namespace presentationtest
