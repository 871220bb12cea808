#pragma once
// Turning a rotation towards another at a bounded rate.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

// `from` turned towards `to` by at most `maxDegrees`, the shorter way; `to`
// itself once it is that close.
inline glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    // Rotations this close count as equal, and the target is taken as it is.
    constexpr float kSameRotationDot = 0.999999f;
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
    if (dot > kSameRotationDot) return to;
    const float angle = glm::degrees(2.0f * std::acos(dot));
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

} // namespace engine
