#pragma once
// A game session with tweens in the frame, for the display helpers.
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/game/support/session_fixture.h"

namespace presentationtest {

struct DisplayFixture : gametest::SessionFixture {
    void frames(int n) { builder.frames(n); }
    // An inactive object, so fields can be set before its components wake.
    engine::GameObject& hidden(const char* name, engine::GameObject* parent = nullptr) {
        return builder.hidden(name, parent);
    }
};

// Angle in degrees between two orientations, whatever the quaternions' signs.
inline float degreesBetween(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

} // namespace presentationtest
