#pragma once
// Tells a customer in the counter's customer zone which counter the zone is.
#include "engine/core/component.h"

class Table_Counter;

class Counter_Script_For_Customers : public engine::Component {
public:
    Table_Counter* counter = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
};
