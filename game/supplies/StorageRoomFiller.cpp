/*
 * Passes supply items from the pools to the rack whose zone this object is touching. Each stay
 * report resolves the zone to its rack, picks the pool by the rack's supply type and hands over
 * one item, until the rack's count reaches its number of slots.
 */
#include "game/supplies/StorageRoomFiller.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/Tags.h"
#include "game/supplies/Item_Pool.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"

void StorageRoomFiller::visitFields(engine::FieldVisitor& v) {
    v.visit("itemPolsList", itemPolsList);
    v.visit("rack", rack);
    v.visit("trigger", trigger);
}

void StorageRoomFiller::onTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (!zone.compareTag(Tags::Rack)) return;
    if (!trigger || &trigger->gameObject() != &zone) trigger = zone.getComponent<RackTrigger>();
    if (!trigger) return;
    rack = trigger->storageRack;
    if (!rack) return;
    // The count includes items in flight, so a six-slot rack with four landed and two flying asks
    // for no more.
    if (rack->TotalProdutsAdded >= static_cast<int>(rack->ObjPos.size())) return;

    const int type = rack->id;
    Item_Pool* pool = type >= 0 && type < static_cast<int>(itemPolsList.size())
                          ? itemPolsList[static_cast<size_t>(type)]
                          : nullptr;
    if (refs_.missing(pool, *this, "StorageRoomFiller.itemPolsList",
                      "it has no pool for a rack's supply type, so that rack is not filled"))
        return;
    rack->Fill_Rack(pool->GetPooledObject());
}
