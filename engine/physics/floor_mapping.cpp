#include "engine/physics/floor_mapping.h"

#include "engine/core/transform.h"

namespace engine {

b2Rot box2dRotation(glm::quat rotation) {
    // Forward (sin yaw, cos yaw) on the floor; Box2D's angle is -yaw.
    glm::vec3 f = rotation * glm::vec3(0, 0, 1);
    float x = f.x, z = f.z;
    float len2 = x * x + z * z;
    if (len2 <= 1e-8f) {
        // Looking straight up or down: the right vector (cos yaw, -sin yaw) still lies on the floor.
        glm::vec3 r = rotation * glm::vec3(1, 0, 0);
        x = -r.z;
        z = r.x;
        len2 = x * x + z * z;
    }
    b2Rot q;
    if (len2 == 1.0f) {
        q.s = -x;
        q.c = z;
    } else {
        const float inv = 1.0f / std::sqrt(len2);
        q.s = -x * inv;
        q.c = z * inv;
    }
    return q;
}

FloorPose floorPoseOf(const Transform& transform, const Transform* frame) {
    // One walk up the chain, composing as Transform::transformPoint does.
    glm::vec3 position = transform.localPosition();
    glm::quat rotation = transform.localRotation();
    glm::vec3 scale = transform.localScale();
    for (const Transform* t = transform.parent(); t && t != frame; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * (t->localScale() * position);
        rotation = t->localRotation() * rotation;
        scale = t->localScale() * scale;
    }
    FloorPose pose;
    pose.xf.p.Set(position.x, position.z);
    pose.xf.q = box2dRotation(rotation);
    pose.scale = glm::abs(scale);
    pose.y = position.y;
    return pose;
}

} // namespace engine
