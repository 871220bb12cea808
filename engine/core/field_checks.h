#pragma once
// Bounds that content checks (FieldVisitor::check) share. A length past any
// salon's size is a typo (1e30), and the physics and navigation would choke on it.
#include <cmath>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/field_visitor.h"

namespace engine {

inline constexpr float kMaxContentLength = 1000.0f;

inline bool isContentLength(float value) {
    return std::isfinite(value) && value >= 0.0f && value <= kMaxContentLength;
}

inline void checkLength(FieldVisitor& v, std::string_view name, float value) {
    v.check(name, isContentLength(value), "must be a length from 0 to 1000");
}

inline void checkLength(FieldVisitor& v, std::string_view name, glm::vec3 value) {
    v.check(name, isContentLength(value.x) && isContentLength(value.y) && isContentLength(value.z),
            "each side must be a length from 0 to 1000");
}

} // namespace engine
