#pragma once
// Marks a chair's supply zone and names the store it fills.
#include "engine/core/component.h"

class Chair_Storege_Collector;

class Chair_Storage_Collider : public engine::Component {
public:
    Chair_Storege_Collector* collector = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
};
