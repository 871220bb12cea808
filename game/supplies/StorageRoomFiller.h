#pragma once
// The store keeper's hands: one pool item per stay report into the rack
// whose zone the keeper is in.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Collider;
}
class Item_Pool;
class Storage_Racks;
class RackTrigger;

class StorageRoomFiller : public engine::Component {
public:
    // Indexed by supply type.
    std::vector<Item_Pool*> itemPolsList;
    Storage_Racks* rack = nullptr;
    // Kept while the zone object stays the same.
    engine::WeakRef<RackTrigger> trigger; // kept while the zone stays the same

    void visitFields(engine::FieldVisitor& v) override;
    // One item per report into the rack of a zone tagged "Rack".
    void onTriggerStay(engine::Collider& other) override;

private:
    ReferenceCheck refs_;
};
