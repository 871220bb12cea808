#pragma once
// Hides its own object Time seconds of game time after each time it is shown.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class Routine;
}

class ObjectDisabler : public engine::Component {
public:
    float Time = 0.0f; // seconds

    void visitFields(engine::FieldVisitor& v) override { v.visit("Time", Time); }
    void onEnable() override;

private:
    engine::Routine disableLater();
};
