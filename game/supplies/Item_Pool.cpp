/*
 * Fills a pool with inactive items at start and lends them out by activity: an item not active in
 * the scene counts as free. The borrower activates what it gets, and deactivating it is all that
 * giving it back takes.
 */
#include "game/supplies/Item_Pool.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void Item_Pool::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("Item_to_Spawn", Item_to_Spawn);
    v.visit("Item_PoolSize", Item_PoolSize);
    v.visit("Item_canExpand", Item_canExpand);
}

void Item_Pool::start() {
    InitializePool();
}

void Item_Pool::InitializePool() {
    Item_List.clear();
    Item_List.reserve(static_cast<size_t>(Item_PoolSize > 0 ? Item_PoolSize : 0));
    // A failed copy ends the filling, leaving a shorter list without null entries.
    for (int i = 0; i < Item_PoolSize; ++i)
        if (!make()) break;
}

engine::GameObject* Item_Pool::GetPooledObject() {
    for (engine::GameObject* item : Item_List) {
        if (item->activeInHierarchy()) continue;
        // A borrower may have moved the item under another parent, so it is brought home on reuse.
        item->transform().setParent(&transform(), true);
        item->transform().setLocalPosition(glm::vec3(0.0f));
        return item;
    }
    if (!Item_canExpand) return nullptr;
    return make();
}

engine::GameObject* Item_Pool::make() {
    if (!Item_to_Spawn.get()) return nullptr;
    engine::GameObject* item = Item_to_Spawn.instantiate(&gameObject());
    if (!item) return nullptr;
    item->setActive(false);
    item->transform().setLocalPosition(glm::vec3(0.0f));
    Item_List.push_back(item);
    return item;
}

// Items stay under their current parents until GetPooledObject next picks them.
void Item_Pool::ResetData() {
    for (engine::GameObject* item : Item_List)
        item->setActive(false);
}
