#pragma once
// A character's stack of packed boxes (the player and every employee),
// carried in the hands above its carried stack's anchor.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}
class PizzaCollector;

class Box_Collector_Ch : public engine::Component {
public:
    // Bottom first.
    std::vector<engine::GameObject*> BoxList;
    int current_Holding_Box = 0;
    int MaximumCapacity_to_Hold_Box = 0;
    // The same character's carried stack: hand anchor, carrying pose, full sign.
    PizzaCollector* pizzaCollector = nullptr;
    // Local height at which the next box lands.
    float Box_Stack_Value = 0.0f;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;

    // Leaving the salon: the list, count and height go back to nothing.
    void emptyStack();
};
