#pragma once
// A swinging door: the leaf turns open when the player or an employee walks
// into the door's zone and closes when they leave, with the current
// environment's door sounds.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class AudioSource;
}

class DoorAnimationScript : public engine::Component {
public:
    engine::Transform* doorObj = nullptr;
    // Its sign chooses which way the door swings.
    float multipliar = 1.0f;
    engine::AudioSource* source = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void playDoorSound(bool open);
};
