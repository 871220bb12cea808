#pragma once
// The free-cash briefcase of a salon's first entry: pops up under the camera,
// opens, pays its cash into the wallet, closes and vanishes.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"
#include "game/economy/Money.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
} // namespace engine
class CameraFollow;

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
    // Runs the show, each stage after the previous one has finished. The show
    // is made of tweens and a delayed call, so it plays to its end even when
    // the briefcase is hidden meanwhile: the camera always comes back.
    void onEnable() override;

private:
    void openLid();
    void lidOpened();
    void payOut();
    void shrink();
    void finish();
    engine::Camera* lens();

    // A showing in progress; showing the briefcase again meanwhile starts no
    // second show (it would pay twice).
    bool showRunning_ = false;
    ReferenceCheck refs_;
};
