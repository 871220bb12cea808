#pragma once
// The player's pointing arrow: while it has a target it turns about the
// vertical towards it, and shows its arrow only while the target is far.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class LookAtTransform : public engine::Component {
public:
    // The point the arrow aims at; none until the tutorial sets it.
    engine::Transform* Current_Task = nullptr;
    // The visible arrow.
    engine::GameObject* arrow = nullptr;

    // Within this distance of the target the arrow hides.
    static constexpr float kShowDistance = 7.0f;
    static constexpr float kTurnSeconds = 0.05f;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;
};
