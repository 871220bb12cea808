#pragma once
// A packed box's label; nothing in the game reads it.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

class BoxInfo : public engine::Component {
public:
    int Box_Cap = 0;

    void visitFields(engine::FieldVisitor& v) override { v.visit("Box_Cap", Box_Cap); }
};
