#pragma once
// The physics world is the floor seen from above. World x-z maps to Box2D x-y:
//
//     box2d.x = world.x        box2d.y = world.z        (world y is dropped)
//
// A positive yaw turns +z towards +x, which is clockwise in Box2D's x-y (where
// positive angles are counter-clockwise), so box2d angle = -yaw in radians.
// Pitch and roll are ignored: colliders are footprints on the floor.
#include <cmath>

#include <box2d/b2_math.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

inline b2Vec2 toBox2d(glm::vec3 p) {
    return b2Vec2(p.x, p.z);
}
inline b2Vec2 toBox2d(glm::vec2 floor) {
    return b2Vec2(floor.x, floor.y);
}
inline glm::vec3 toWorld(b2Vec2 p, float y = 0.0f) {
    return glm::vec3(p.x, y, p.y);
}

// The turn about +y of a rotation (its forward projected onto the floor) as a
// Box2D rotation, without trigonometry: poses are taken often.
b2Rot box2dRotation(glm::quat rotation);

// Where an object stands on the floor, from one walk up its parent chain.
struct FloorPose {
    b2Transform xf{b2Vec2_zero, b2Rot(0.0f)}; // position and turn on the floor, in Box2D terms
    glm::vec3 scale{1.0f};                    // lossy scale (absolute values)
    float y = 0.0f;                           // height of the object's origin
};
// The pose in the world, or, with `frame`, relative to that ancestor's own
// (unscaled) frame. The relative pose of a child that does not move against
// its ancestor is bit-for-bit the same while the ancestor moves.
FloorPose floorPoseOf(const Transform& transform, const Transform* frame = nullptr);

// Poses are recomputed from the parent chain every step; an unchanged chain
// gives identical bits, so the tolerance only absorbs what is not worth a
// Box2D update.
inline bool samePose(const b2Transform& a, const b2Transform& b) {
    const float eps = 1e-6f;
    return std::fabs(a.p.x - b.p.x) <= eps && std::fabs(a.p.y - b.p.y) <= eps &&
           std::fabs(a.q.s - b.q.s) <= eps && std::fabs(a.q.c - b.q.c) <= eps;
}

} // namespace engine
