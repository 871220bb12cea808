#pragma once
// Distances on the floor (the x-z plane). Seat, exit and zone points may sit
// above the floor while characters walk on it, so their height is left out.
#include <cmath>

#include <glm/vec3.hpp>

namespace engine {

inline float floorDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace engine
