#pragma once
// Shows the camera one object for a moment when it appears, then returns the
// camera to the player.
#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace engine {
class Transform;
}
class CameraFollow;

class CameraShifter : public engine::Component {
public:
    engine::Transform* target = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;

    // 1 s wait, camera on target, 2 s wait, camera back on the player.
    engine::Routine CameraShift();
};
