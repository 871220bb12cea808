/*
 * Moves the camera each frame by a share of its distance to the target plus the offset.
 */
#include "game/core/CameraFollow.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

void CameraFollow::visitFields(engine::FieldVisitor& v) {
    v.visit("target", target);
    v.visit("smoothSpeed", smoothSpeed);
    v.visit("offset", offset);
}

void CameraFollow::lateUpdate() {
    if (!target) return;
    // The same share every frame, whatever the frame's length.
    const float t = std::clamp(smoothSpeed, 0.0f, 1.0f);
    // With a share of 0.125 and 8 units left, this frame covers 1 unit and the next 0.875.
    transform().setPosition(glm::mix(transform().position(), target->position() + offset, t));
}
