#include "game/core/CameraFollow.h"

#include "engine/core/field_visitor.h"

void CameraFollow::visitFields(engine::FieldVisitor& v) {
    v.visit("target", target);
    v.visit("smoothSpeed", smoothSpeed);
    v.visit("offset", offset);
}
