#pragma once
// The second tracking-consent explanation panel: one layout.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class CustomATT : public engine::Component {
public:
    engine::GameObject* portait = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
};
