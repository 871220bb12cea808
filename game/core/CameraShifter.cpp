#include "game/core/CameraShifter.h"

#include "engine/core/field_visitor.h"

void CameraShifter::visitFields(engine::FieldVisitor& v) {
    v.visit("target", target);
}
