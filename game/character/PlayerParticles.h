#pragma once
// The player's upgrade effects, shown by the upgrade counters when the
// profit, capacity or speed of the player goes up.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

class PlayerParticles : public engine::Component {
public:
    engine::GameObject* Profit_Ups_Particles = nullptr;
    engine::GameObject* Capacity_up_Particles = nullptr;
    engine::GameObject* Speed_Ups_Particles = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("Profit_Ups_Particles", Profit_Ups_Particles);
        v.visit("Capacity_up_Particles", Capacity_up_Particles);
        v.visit("Speed_Ups_Particles", Speed_Ups_Particles);
    }
};
