#include "game/supplies/Store_Keeper.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"

void Store_Keeper::visitFields(engine::FieldVisitor& v) {
    v.visit("path", path);
    v.visit("startingPoint", startingPoint);
    v.visit("CurrentPathIndex", CurrentPathIndex);
    // agent joins once the navigation agent component exists.
    v.visit("animator", animator);
}
