#include "game/supplies/IKControl.h"

#include "engine/core/field_visitor.h"

void IKControl::visitFields(engine::FieldVisitor& v) {
    v.visit("ikActive", ikActive);
    v.visit("rightHandObj", rightHandObj);
    v.visit("LeftHandObj", LeftHandObj);
}
