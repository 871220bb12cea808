#pragma once
// The free-cash briefcase of a salon's first entry: pops up under the camera,
// opens, pays its cash into the wallet, closes and vanishes.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/economy/Money.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class FreeBriefcase : public engine::Component {
  public:
    engine::GameObject* Particles = nullptr;
    // The lid.
    engine::GameObject* UpperCase = nullptr;
    // The lid's open local rotation, in degrees.
    glm::vec3 rotationtodo{0.0f};
    Currency::Money Cash{"0"};
    engine::Transform* CamTransform = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
};
