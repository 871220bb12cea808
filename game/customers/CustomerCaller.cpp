#include "game/customers/CustomerCaller.h"

#include "engine/core/field_visitor.h"
#include "game/customers/LineManager.h"
#include "game/unlocking/Lock_Area.h"

void CustomerCaller::visitFields(engine::FieldVisitor& v) {
    v.visit("LineManager", LineManager);
    v.visit("CustomerToSpawn", CustomerToSpawn);
    v.visit("CustomerParent", CustomerParent);
    v.visit("CustomerPoolSize", CustomerPoolSize);
    v.visit("canExpand", canExpand);
    v.visit("CounterLockArea", CounterLockArea);
}
