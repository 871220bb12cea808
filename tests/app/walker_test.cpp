#include "app/walker.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/world.h"

namespace {

struct StickCase {
    const char* name;
    glm::vec3 cameraEuler; // degrees
    glm::vec3 direction;   // on the floor
};

class StickFor : public ::testing::TestWithParam<StickCase> {};

// The game turns the stick into h * right + v * forward of its camera: the
// stick found must walk along the wanted heading, whatever the camera's turn.
TEST_P(StickFor, WalksAlongTheWantedHeading) {
    engine::World world;
    engine::Transform& camera = world.createObject("Camera").transform();
    camera.setEulerAngles(GetParam().cameraEuler);
    const glm::vec2 s = stickFor(GetParam().direction, &camera);
    EXPECT_NEAR(glm::length(s), 1.0f, 1e-5f);
    const glm::vec3 walked = camera.transformDirection({s.x, 0.0f, s.y});
    const glm::vec2 heading = glm::normalize(glm::vec2(walked.x, walked.z));
    const glm::vec2 wanted = glm::normalize(glm::vec2(GetParam().direction.x, GetParam().direction.z));
    EXPECT_NEAR(heading.x, wanted.x, 1e-4f);
    EXPECT_NEAR(heading.y, wanted.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, StickFor,
                         ::testing::Values(StickCase{"LevelForward", {0, 0, 0}, {0, 0, 1}},
                                           StickCase{"TiltedDiagonal", {65, 0, 0}, {1, 0, 1}},
                                           StickCase{"QuarterTurn", {65, 90, 0}, {0, 0, 1}},
                                           StickCase{"OddTurnBackwards", {50, 137, 0}, {-0.3f, 0, -2}},
                                           StickCase{"RolledCamera", {40, 20, 15}, {2, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StickForNoCamera, UsesTheWorldAxes) {
    const glm::vec2 s = stickFor({3, 5, 0}, nullptr);
    EXPECT_NEAR(s.x, 1.0f, 1e-6f);
    EXPECT_NEAR(s.y, 0.0f, 1e-6f);
    EXPECT_EQ(stickFor({0, 1, 0}, nullptr), glm::vec2(0.0f)) << "straight up is no way along the floor";
}

} // namespace
