#pragma once
// Hides one object whenever this one becomes active (the machine's
// placeholder once the machine itself shows).
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

class PizzaMachineEnablerScript : public engine::Component {
public:
    engine::GameObject* objectToOffOnEnable = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("objectToOffOnEnable", objectToOffOnEnable);
    }
    void onEnable() override {
        if (objectToOffOnEnable) objectToOffOnEnable->setActive(false);
    }
};
