#pragma once
// Sizes read from content may be negative or not numbers; shapes clamp them
// and say so, and the physics world warns once when it builds the shape.
#include <cmath>

namespace engine {

inline float cleanLength(float value, bool* bad) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    if (bad) *bad = true;
    return 0.0f;
}

inline float cleanOffset(float value, bool* bad) {
    if (std::isfinite(value)) return value;
    if (bad) *bad = true;
    return 0.0f;
}

} // namespace engine
