#pragma once
// The hooks the machine's animation calls at its key frames: belt stop and
// start, the production start, the press, bell and fire sounds, the smoke.
// Bound by name to the animation's event timeline on the same object.
#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine
class TableBeltRotator;
class Pizza_Machine;

class PizzaMachineAnimationEvents : public engine::Component {
public:
    TableBeltRotator* tableBeltRotator = nullptr;
    Pizza_Machine* machine = nullptr;
    engine::AudioSource* punchSound = nullptr;
    engine::AudioSource* bellSound = nullptr;
    engine::AudioSource* FirePoofSound = nullptr;
    engine::GameObject* smokeParticles = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;

    void StopBelt();
    void StartBelt();
    void GenratePizza();
    void PlayPizzaPunchSound();
    // The bell rings 1.9 s after the hook.
    void PlayPizzaBellSound();
    void BeltSoundWithDelay();
    void PlayFirePoofSound();
    void PlaysmokeParticles();

private:
    ReferenceCheck refs_;
};
