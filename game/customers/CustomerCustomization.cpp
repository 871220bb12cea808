#include "game/customers/CustomerCustomization.h"

#include "engine/core/field_visitor.h"

void CustomerCustomization::visitFields(engine::FieldVisitor& v) {
    v.visit("allSkins", allSkins);
    v.visit("SelectedNum", SelectedNum);
}
