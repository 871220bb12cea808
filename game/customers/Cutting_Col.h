#pragma once
// Marks a chair's service spot and names the chair it serves.
#include "engine/core/component.h"

class Chair_System;

class Cutting_Col : public engine::Component {
public:
    Chair_System* system = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
};
