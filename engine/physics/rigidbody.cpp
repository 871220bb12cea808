#include "engine/physics/rigidbody.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::visitFields(FieldVisitor& v) {
    v.visit("isKinematic", isKinematic);
}

// When the whole object turns on or off its colliders follow on their own;
// only a body switched on or off under live colliders moves them.
void Rigidbody::onEnable() {
    world().physics().bodyOwnerChanged(gameObject());
}
void Rigidbody::onDisable() {
    if (gameObject().activeInHierarchy()) world().physics().bodyOwnerChanged(gameObject());
}

} // namespace engine
