#include "game/supplies/StorageRoomFiller.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/Item_Pool.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"

void StorageRoomFiller::visitFields(engine::FieldVisitor& v) {
    v.visit("itemPolsList", itemPolsList);
    v.visit("rack", rack);
    v.visit("trigger", trigger);
}
