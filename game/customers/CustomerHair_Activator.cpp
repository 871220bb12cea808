#include "game/customers/CustomerHair_Activator.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

void CustomerHair_Activator::visitFields(engine::FieldVisitor& v) {
    v.visit("Messy_Hairs", Messy_Hairs);
    v.visit("Finished_Hairs", Finished_Hairs);
}

// Either hair object may be missing: an outfit without a haircut simply shows none.
void CustomerHair_Activator::onEnable() {
    if (Messy_Hairs) Messy_Hairs->setActive(true);
    if (Finished_Hairs) Finished_Hairs->setActive(false);
}

void CustomerHair_Activator::Cleaned() {
    if (Messy_Hairs) Messy_Hairs->setActive(false);
    if (Finished_Hairs) Finished_Hairs->setActive(true);
}
