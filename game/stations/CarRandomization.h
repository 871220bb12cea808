#pragma once
// Shows one of a car's bodies, drawn anew each time the car is sent.
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class CarRandomization : public engine::Component {
public:
    std::vector<engine::GameObject*> Cars;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
};
