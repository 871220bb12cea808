#pragma once
// Marks an object that moves by its transform (a character, a car). Its
// colliders, on this object and below it, share one body that the physics
// world drives to the transform at the start of every fixed step; they meet
// trigger zones and static colliders but never each other.
#include "engine/core/component.h"

namespace engine {

class Rigidbody : public Component {
public:
    // Kept for content; every body follows its transform, none is simulated.
    bool isKinematic = true;

    void visitFields(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
