#pragma once
// The camera: lens settings the renderer reads, and the point conversions it
// and input handling share.
//
// Screen space is in pixels with the origin at the bottom-left corner, x to the
// right, y up; a screen point's z is the distance in front of the camera along
// its forward axis. The camera looks along its transform's forward (+z) with
// its up (+y); the world is left-handed (right = +x when forward = +z), so
// viewMatrix() includes the mirror that turns it into a GL view space.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 14.0f; // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    void visitFields(FieldVisitor& v) override;

    // World <-> camera space (x right, y up, z forward), from the transform alone.
    glm::vec3 worldToCamera(glm::vec3 world) const;
    glm::vec3 cameraToWorld(glm::vec3 camera) const;

    // A world point in pixels of a viewport of `viewport` size; z is the depth.
    // Points behind a perspective camera come out with a negative z.
    glm::vec3 worldToScreen(glm::vec3 world, glm::vec2 viewport) const;
    // The inverse: a pixel at depth screen.z in front of the camera.
    glm::vec3 screenToWorld(glm::vec3 screen, glm::vec2 viewport) const;
    // The ray from the near plane through a pixel, for picking.
    Ray screenPointToRay(glm::vec2 screen, glm::vec2 viewport) const;

    // For the renderer, in GL conventions (view space looks down -z, clip
    // space -1..1).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

private:
    // Half the view's extent at `depth`, in world units: x and y.
    glm::vec2 halfExtent(float depth, float aspect) const;
};

class World;

// The scene's camera: the object named "Camera", else the first camera found
// anywhere in the scene; null when there is none.
Camera* findSceneCamera(World& world);

} // namespace engine
