#include "game/supplies/Keeper_Shutter.h"

#include "engine/core/field_visitor.h"

void Keeper_Shutter::visitFields(engine::FieldVisitor& v) {
    v.visit("Shutter", Shutter);
}
