#include "game/unlocking/AreasHandler.h"

#include "engine/core/field_visitor.h"
#include "game/unlocking/Lock_Area.h"

void AreasHandler::visitFields(engine::FieldVisitor& v) {
    v.visit("lockAreas", lockAreas);
}
