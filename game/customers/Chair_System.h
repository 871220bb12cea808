#pragma once
// A service chair. This holds the link to the lock area that guards it; the
// service behaviour joins it with the salon loop.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/unlocking/Lock_Area.h"

class Chair_System : public engine::Component {
public:
    // Set by the area handler when the area's item carries this chair.
    Lock_Area* currentChairLockArea = nullptr;

    void visitFields(engine::FieldVisitor& v) override { v.visit("currentChairLockArea", currentChairLockArea); }
};
