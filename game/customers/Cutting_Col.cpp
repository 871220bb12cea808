/*
 * Passes the served chair to a field visitor as "system".
 */
#include "game/customers/Cutting_Col.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_System.h"

void Cutting_Col::visitFields(engine::FieldVisitor& v) {
    v.visit("system", system);
}
