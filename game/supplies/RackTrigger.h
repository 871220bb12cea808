#pragma once
// Marks a rack's zone and names the rack it belongs to.
#include "engine/core/component.h"

class Storage_Racks;

class RackTrigger : public engine::Component {
public:
    Storage_Racks* storageRack = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
};
