/*
 * Turns its object towards a target on each update and switches its arrow by distance; without a
 * target it leaves both as they are.
 */
#include "game/tutorial/LookAtTransform.h"

#include <glm/geometric.hpp>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_engine.h"

void LookAtTransform::visitFields(engine::FieldVisitor& v) {
    v.visit("Current_Task", Current_Task);
    v.visitRequired("arrow", arrow);
}

void LookAtTransform::update() {
    if (!Current_Task) return;
    engine::Transform& self = transform();
    const glm::vec3 here = self.position();
    const glm::vec3 target = Current_Task->position();
    // Aimed at the target's spot at our own height, so the arrow stays flat.
    engine::tweens(world()).lookAt(self, glm::vec3(target.x, here.y, target.z), kTurnSeconds);

    if (!arrow) return;
    // Measured in full, height included, unlike the flattened aim. At exactly 7 the arrow shows.
    const bool far = glm::distance(here, target) >= kShowDistance;
    if (arrow->activeSelf() != far) arrow->setActive(far);
}
