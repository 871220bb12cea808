#include "game/supplies/Item_Pool.h"

#include "engine/core/field_visitor.h"

void Item_Pool::visitFields(engine::FieldVisitor& v) {
    v.visit("Item_to_Spawn", Item_to_Spawn);
    v.visit("Item_PoolSize", Item_PoolSize);
    v.visit("Item_canExpand", Item_canExpand);
}
