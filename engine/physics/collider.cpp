/*
 * Enters a collider into the physics world on enable and takes it out on disable or destroy, where
 * a repeated removal does nothing.
 */
#include "engine/physics/collider.h"

#include <box2d/b2_collision.h>

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_shapes.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Collider::visitFields(FieldVisitor& v) {
    v.visit("isTrigger", isTrigger);
    v.visit("center", center);
    v.visit("pairGroup", pairGroup);
}

void Collider::onEnable() {
    world().physics().addCollider(*this);
}
void Collider::onDisable() {
    world().physics().removeCollider(*this);
}
void Collider::onDestroy() {
    world().physics().removeCollider(*this);
}

// While in the world this is the owner found at the last attachment; otherwise the parent chain is
// searched afresh.
GameObject* Collider::attachedBody() const {
    return inPhysicsWorld() ? physics_.owner : PhysicsWorld::resolveBodyOwner(*this);
}

FloorRect Collider::bounds() const {
    const FloorPose pose = floorPoseOf(transform());
    Box2dShape shape;
    // Built with an identity placement because ComputeAABB applies the pose; placing it here too
    // would move it twice.
    makeBox2dShape(floorShape(pose.scale), b2Transform(b2Vec2_zero, b2Rot(0.0f)), shape);
    b2AABB box;
    shape.get()->ComputeAABB(&box, pose.xf, 0);
    return FloorRect{{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

} // namespace engine
