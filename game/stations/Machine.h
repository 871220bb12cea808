#pragma once
// The production machine's common part: its product capacity (from the
// stored station level), the top of its product stack, its two pools and its
// animation. The machine makes no products; its animation is what shows.
#include "engine/core/component.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine
class Pizza_Pool;

class Machine : public engine::Component {
public:
    int TotalProduct = 1;
    engine::GameObject* Final_Stack_Position = nullptr;
    // Local height of Final_Stack_Position, taken when the machine starts.
    float StackValue = 0.0f;
    Pizza_Pool* pizza_Product_Pool = nullptr;
    Pizza_Pool* pizza_Raw_Pool = nullptr;
    // Enabled when the machine becomes active.
    engine::Animator* machineAnimator = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

    // The production start of the animation's hook; it makes nothing.
    virtual void letsStartMachine() {}
};
