/*
 * Exposes the zone's counter link to the field visitor, nothing more.
 */
#include "game/customers/Counter_Script_For_Customers.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Table_Counter.h"

void Counter_Script_For_Customers::visitFields(engine::FieldVisitor& v) {
    v.visit("counter", counter);
}
