#pragma once
// When a wait or a delayed call is due. The clock is a sum of frame times, so
// 30 frames of 1/60 s can land a hair under 0.5; comparing with a tolerance far
// below any frame time makes wait(0.5) at 60 fps resume after exactly 30 frames.
#include <cmath>

namespace engine {

inline constexpr double kDueTolerance = 1e-6; // seconds

// A negative or NaN delay counts as zero.
inline double dueTime(double now, double seconds) {
    return now + (seconds > 0.0 ? seconds : 0.0);
}
inline bool isDue(double due, double now) {
    return now + kDueTolerance >= due;
}

} // namespace engine
