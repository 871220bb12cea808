#pragma once
// The free-cash briefcase of a salon's first entry: pops up under the camera,
// opens, pays its cash into the wallet, closes and vanishes.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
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
    // Runs the show, each stage after the previous one has finished.
    void onEnable() override;
    // Hidden mid-show (its salon is left): the show stops where it is and the
    // camera comes back. A showing that had not paid yet pays nothing then,
    // because the salon shows the briefcase again on its next entry and that
    // showing pays; only when its entrance was bought meanwhile (no next
    // showing) does it pay at once.
    void onDisable() override;

private:
    void openLid();
    void lidOpened();
    void payOut();
    void pay();
    void shrink();
    void finish();
    void giveCameraBack();
    bool shownAgainOnEntry() const;
    engine::Camera* lens();

    // A showing in progress; showing the briefcase again meanwhile starts no
    // second show (it would pay twice).
    bool showRunning_ = false;
    bool paid_ = false; // by the showing in progress
    // The show's tween of the moment (a stage), and the camera zoom beside it.
    engine::TweenHandle stage_;
    engine::TweenHandle zoom_;
    ReferenceCheck refs_;
};
