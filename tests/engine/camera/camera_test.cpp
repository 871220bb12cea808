/*
 * Checks the camera's mapping between world points and screen pixels, in orthographic and
 * perspective mode. The first tests build points from the camera's own position and axes, so the
 * expected pixels follow from plain geometry, whatever the pose is. The later ones start from
 * fixed world points and hold screenToWorld, the picking ray and the matrices against
 * worldToScreen, so they rely on the mapping the first tests pin down.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    // Looking down at the floor from above and behind, as the salon camera does.
    CameraTest() {
        camera.transform().setPosition({2, 20, -15});
        camera.transform().setEulerAngles({50, 10, 0});
    }
    const glm::vec2 viewport{1280, 720};
    // Must stay above the camera reference: members are initialised in declaration order, and that
    // reference is made by creating an object in this world.
    engine::World world;
    engine::Camera& camera = world.createObject("Main Camera").addComponent<engine::Camera>();
};

TEST_F(CameraTest, PointAheadIsAtTheCentreAtItsDepth) {
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        glm::vec3 p = camera.transform().position() + camera.transform().forward() * 12.0f;
        // The centre of 1280 x 720 is (640, 360). The z that comes back is the distance along the
        // forward axis in world units, here 12, in both modes.
        expectNear(camera.worldToScreen(p, viewport), {640, 360, 12});
    }
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnScreen) {
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        const auto& t = camera.transform();
        glm::vec3 ahead = t.position() + t.forward() * 10.0f;
        glm::vec3 right = camera.worldToScreen(ahead + t.right(), viewport);
        glm::vec3 up = camera.worldToScreen(ahead + t.up(), viewport);
        EXPECT_GT(right.x, 640.0f);
        EXPECT_NEAR(right.y, 360.0f, 1e-3f);
        // Screen y grows upwards, so a point above the centre has y over 360.
        EXPECT_GT(up.y, 360.0f);
        EXPECT_NEAR(up.x, 640.0f, 1e-3f);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    camera.orthographic = true;
    camera.orthographicSize = 14.0f;
    const auto& t = camera.transform();
    glm::vec3 top = t.position() + t.forward() * 5.0f + t.up() * 14.0f;
    // The half width is the half height times the aspect ratio: 14 * 1280 / 720 is about 24.9
    // units.
    glm::vec3 rightEdge = t.position() + t.forward() * 5.0f + t.right() * (14.0f * 1280.0f / 720.0f);
    EXPECT_NEAR(camera.worldToScreen(top, viewport).y, 720.0f, 1e-2f);
    EXPECT_NEAR(camera.worldToScreen(rightEdge, viewport).x, 1280.0f, 1e-2f);
}

TEST_F(CameraTest, PerspectiveEdgeFollowsTheFieldOfView) {
    camera.orthographic = false;
    camera.fieldOfView = 60.0f;
    const auto& t = camera.transform();
    const float depth = 10.0f;
    // The field of view is the full vertical angle in degrees, so the top edge lies 30 degrees off
    // the axis: 10 * tan(30) is about 5.77 units up at depth 10.
    glm::vec3 top = t.position() + t.forward() * depth + t.up() * (depth * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(camera.worldToScreen(top, viewport).y, 720.0f, 1e-2f);
    glm::vec3 behind = t.position() - t.forward() * 3.0f;
    // The sign of z is what tells a point behind the camera from one in front.
    EXPECT_LT(camera.worldToScreen(behind, viewport).z, 0.0f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    const glm::vec3 points[] = {{0, 0, 0}, {5, 0, 3}, {-7, 1, 12}, {2.5f, 0, -4}};
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        for (glm::vec3 p : points)
            expectNear(camera.screenToWorld(camera.worldToScreen(p, viewport), viewport), p);
    }
}

TEST_F(CameraTest, PickingRayThroughAPixelHitsThePointDrawnThere) {
    const glm::vec3 onFloor{4, 0, 6};
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        glm::vec3 s = camera.worldToScreen(onFloor, viewport);
        engine::Ray ray = camera.screenPointToRay({s.x, s.y}, viewport);
        // Solves origin.y + t * direction.y = 0 for t; the ray gets the pixel alone, without the
        // depth.
        float t = -ray.origin.y / ray.direction.y; // down to the floor
        expectNear(ray.origin + ray.direction * t, onFloor, 1e-2f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    const float aspect = viewport.x / viewport.y;
    for (bool ortho : {true, false}) {
        camera.orthographic = ortho;
        glm::vec3 p{3, 0, 5};
        glm::vec4 clip = camera.projectionMatrix(aspect) * camera.viewMatrix() * glm::vec4(p, 1.0f);
        // The division matters in perspective only; an orthographic projection leaves w at 1.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 s = camera.worldToScreen(p, viewport);
        // Maps -1..1 to 0..1 and then to pixels, so 0 lands on 640.
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * viewport.x, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * viewport.y, s.y, 1e-2f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

} // namespace
