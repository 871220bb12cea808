/*
 * Hands out inactive objects from a list and grows the list from a template when none is free.
 * Handing out does not mark an object as taken: until the caller activates it, the next call
 * returns the same one.
 */
#include "game/stations/Pizza_Pool.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

void Pizza_Pool::visitFields(engine::FieldVisitor& v) {
    v.visit("Pizza_List", Pizza_List);
    v.visit("Pizza_to_Spawn", Pizza_to_Spawn);
    v.visit("Pizza_canExpand", Pizza_canExpand);
}

engine::GameObject* Pizza_Pool::GetPooledObject() {
    for (engine::GameObject* o : Pizza_List)
        if (o && !o->activeInHierarchy()) return o;
    if (!Pizza_canExpand) return nullptr;
    const engine::Template* source = Pizza_to_Spawn.get();
    if (!source) return nullptr;
    // Made under the inactive staging root, so it runs no lifecycle until used.
    engine::GameObject* made =
        engine::instantiate(*source, transform().position(), transform().rotation(), &world().staging());
    if (!made) return nullptr;
    // Must come before the reparenting: a copy still active would start its lifecycle under an
    // active pool.
    made->setActive(false);
    made->transform().setParent(&transform(), true);
    Pizza_List.push_back(made);
    return made;
}

void Pizza_Pool::ResetData() {
    for (engine::GameObject* o : Pizza_List)
        if (o) o->setActive(false);
}
