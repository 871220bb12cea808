#include "game/character/Character_Resrt_Properties.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/PizzaCollector.h"

void Character_Resrt_Properties::visitFields(engine::FieldVisitor& v) {
    v.visit("pizzaCollector", pizzaCollector);
    v.visit("GarbageCollector_Dump", GarbageCollector_Dump);
    // box_Collector_Ch joins once the box stack's component exists.
}
