/*
 * Each activation draws one index and switches the other bodies off, so an earlier pick does not
 * stay visible; an empty list is left alone.
 */
#include "game/stations/CarRandomization.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

void CarRandomization::visitFields(engine::FieldVisitor& v) {
    v.visit("Cars", Cars);
}

void CarRandomization::onEnable() {
    if (Cars.empty()) return;
    const int r = world().random().range(0, static_cast<int>(Cars.size()));
    for (size_t i = 0; i < Cars.size(); ++i)
        if (Cars[i]) Cars[i]->setActive(static_cast<int>(i) == r);
}
