// The floor distance and the bounded turn shared by the game's walkers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/floor_math.h"
#include "engine/core/rotation_math.h"

namespace {

TEST(FloorMath, DistanceLeavesHeightOut) {
    EXPECT_FLOAT_EQ(engine::floorDistance({0, 0, 0}, {3, 0, 4}), 5.0f);
    // The heights 7 and -2 do not count: 3 across and 4 along still make 5.
    EXPECT_FLOAT_EQ(engine::floorDistance({0, 7, 0}, {3, -2, 4}), 5.0f) << "a seat above the floor";
    EXPECT_FLOAT_EQ(engine::floorDistance({1, 0, 1}, {1, 9, 1}), 0.0f);
}

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling. abs() is there because q and -q are the same rotation, and min() keeps a rounded value
// just over 1 from turning acos into NaN.
float degreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

TEST(RotationMath, TurnsAtMostTheGivenAngleTheShorterWayAndLandsOnTheTarget) {
    struct Case {
        const char* name;
        glm::quat from, to;
        float maxDegrees;
        float turned; // from `from`
        bool atTarget;
    };
    const Case cases[] = {
        {"a bounded step", yaw(0), yaw(90), 10, 10, false},
        {"the last step lands", yaw(0), yaw(5), 10, 5, true},
        {"the shorter way round", yaw(10), yaw(350), 5, 5, false},
        {"the target's other sign is the same turn", yaw(0), -yaw(90), 30, 30, false},
        {"a hair apart counts as there", yaw(0), yaw(0.05f), 0, 0.05f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat r = engine::rotateTowards(c.from, c.to, c.maxDegrees);
        if (c.atTarget) {
            // Exact equality: on landing the result is the target itself, with no rounding left
            // over.
            EXPECT_EQ(r, c.to);
            continue;
        }
        EXPECT_NEAR(degreesBetween(c.from, r), c.turned, 0.05f);
        // With the check above this puts r on the way to the target: in the first row 10 degrees
        // from the start and 80 from the end.
        EXPECT_NEAR(degreesBetween(r, c.to), degreesBetween(c.from, c.to) - c.turned, 0.05f);
    }
    // The shorter way from 10 to 350 passes 0, not 180.
    EXPECT_NEAR(degreesBetween(engine::rotateTowards(yaw(10), yaw(350), 5), yaw(5)), 0.0f, 0.05f);
}

} // namespace
