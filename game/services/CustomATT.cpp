/*
 * Switches on the panel's single layout when the component starts, if one is assigned.
 */
#include "game/services/CustomATT.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

void CustomATT::visitFields(engine::FieldVisitor& v) {
    v.visit("portait", portait);
}

void CustomATT::start() {
    if (portait) portait->setActive(true);
}
