/*
 * Converts points between world, camera and screen space and builds the renderer's matrices from
 * the object's transform and the lens fields. worldToScreen and screenToWorld share halfExtent, so
 * they stay inverses of each other, and screenPointToRay is built on the latter. Nothing is
 * cached, so a changed transform or field takes effect on the next call.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A viewport without height counts as square, which avoids a division by zero.
float aspectOf(glm::vec2 viewport) {
    return viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f;
}

} // namespace

// Scene loading and template copies go through this list, so a lens setting missing here would not
// reach them.
void Camera::visitFields(FieldVisitor& v) {
    v.visit("orthographic", orthographic);
    v.visit("orthographicSize", orthographicSize);
    v.visit("fieldOfView", fieldOfView);
    v.visit("nearClip", nearClip);
    v.visit("farClip", farClip);
    v.visit("backgroundColor", backgroundColor);
}

// Translation is undone before rotation, the reverse of cameraToWorld; the transform's scale plays
// no part.
glm::vec3 Camera::worldToCamera(glm::vec3 world) const {
    const Transform& t = transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}

glm::vec3 Camera::cameraToWorld(glm::vec3 camera) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * camera;
}

// Orthographic views ignore depth. In perspective, a 60 degree field of view at depth 10 gives a
// half height of 10 * tan(30°), about 5.77.
glm::vec2 Camera::halfExtent(float depth, float aspect) const {
    float halfHeight = orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

glm::vec3 Camera::worldToScreen(glm::vec3 world, glm::vec2 viewport) const {
    glm::vec3 c = worldToCamera(world);
    // A perspective camera divides by depth; at the eye itself there is no
    // answer, so the point lands on the centre rather than at infinity.
    glm::vec2 half =
        halfExtent(orthographic ? 1.0f : (std::abs(c.z) > 1e-6f ? c.z : 1e-6f), aspectOf(viewport));
    // Behind a perspective camera the half extent is negative, so x and y come out mirrored;
    // screenToWorld with the same negative z undoes that.
    glm::vec2 ndc{c.x / half.x, c.y / half.y};
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (ndc.y * 0.5f + 0.5f) * viewport.y, c.z};
}

glm::vec3 Camera::screenToWorld(glm::vec3 screen, glm::vec2 viewport) const {
    // Maps pixels to -1..1: in an 800 wide viewport, x = 600 gives 0.5. A zero-sized axis falls
    // back to the centre.
    glm::vec2 ndc{viewport.x > 0.0f ? screen.x / viewport.x * 2.0f - 1.0f : 0.0f,
                  viewport.y > 0.0f ? screen.y / viewport.y * 2.0f - 1.0f : 0.0f};
    glm::vec2 half = halfExtent(screen.z, aspectOf(viewport));
    return cameraToWorld({ndc.x * half.x, ndc.y * half.y, screen.z});
}

// farClip must exceed nearClip: equal values leave a zero vector to normalize.
Ray Camera::screenPointToRay(glm::vec2 screen, glm::vec2 viewport) const {
    glm::vec3 nearPoint = screenToWorld({screen, nearClip}, viewport);
    glm::vec3 farPoint = screenToWorld({screen, farClip}, viewport);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

glm::mat4 Camera::viewMatrix() const {
    // Camera space with z negated: GL's eye looks down -z. Negating one axis
    // also turns our left-handed world into GL's right-handed view space, so
    // the renderer draws front faces clockwise.
    glm::mat4 worldToCam = glm::mat4_cast(glm::inverse(transform().rotation())) *
                           glm::translate(glm::mat4(1.0f), -transform().position());
    // The mirror applies last, so a point 5 units ahead ends at z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * worldToCam;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    if (orthographic) {
        float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// An object named "Camera" that lacks the component does not end the search; the roots are then
// tried in order.
Camera* findSceneCamera(World& world) {
    if (GameObject* named = world.find("Camera"))
        if (auto* c = named->getComponent<Camera>()) return c;
    for (GameObject* root : world.roots())
        if (auto* c = root->getComponentInChildren<Camera>()) return c;
    return nullptr;
}

} // namespace engine
