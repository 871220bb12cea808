#include "game/customers/CustomerHair_Activator.h"

#include "engine/core/field_visitor.h"

void CustomerHair_Activator::visitFields(engine::FieldVisitor& v) {
    v.visit("Messy_Hairs", Messy_Hairs);
    v.visit("Finished_Hairs", Finished_Hairs);
}
