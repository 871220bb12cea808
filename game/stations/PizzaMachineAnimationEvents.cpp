/*
 * Connects the named hooks of the machine's animation to the belt, the machine, the sounds and a
 * smoke puff. awake() finds the AnimationEventTimeline on the same object and binds the methods;
 * from then on the timeline drives them. A target that is not set is skipped.
 */
#include "game/stations/PizzaMachineAnimationEvents.h"

#include "engine/animation/animation_event_timeline.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "game/stations/Pizza_Machine.h"
#include "game/stations/TableBeltRotator.h"

namespace {

// Seconds from the bell hook to the sound.
constexpr double kBellDelay = 1.9;
// The smoke puff: it swells and shrinks away again.
constexpr float kPuffScale = 1.0f;
constexpr float kPuffSeconds = 0.35f;

void play(engine::AudioSource* source) {
    if (source) source->play();
}

} // namespace

void PizzaMachineAnimationEvents::visitFields(engine::FieldVisitor& v) {
    v.visit("tableBeltRotator", tableBeltRotator);
    v.visit("machine", machine);
    v.visit("punchSound", punchSound);
    v.visit("bellSound", bellSound);
    v.visit("FirePoofSound", FirePoofSound);
    v.visit("smokeParticles", smokeParticles);
}

void PizzaMachineAnimationEvents::awake() {
    auto* timeline = gameObject().getComponent<engine::AnimationEventTimeline>();
    if (!timeline) {
        refs_.warn(*this, "PizzaMachineAnimationEvents (an AnimationEventTimeline on its object)",
                   "the machine's animation calls no hook");
        return;
    }
    using Self = PizzaMachineAnimationEvents;
    // The strings have to match the hook names in the animation, odd spellings included; renaming
    // a method does no harm, renaming a string cuts the link.
    timeline->hook("StopBelt").add(this, &Self::StopBelt);
    timeline->hook("StartBelt").add(this, &Self::StartBelt);
    timeline->hook("GenratePizza").add(this, &Self::GenratePizza);
    timeline->hook("PlayPizzaPunchSound").add(this, &Self::PlayPizzaPunchSound);
    timeline->hook("PlayPizzaBellSound").add(this, &Self::PlayPizzaBellSound);
    timeline->hook("PlayFirePoofSound").add(this, &Self::PlayFirePoofSound);
    timeline->hook("PlaysmokeParticles").add(this, &Self::PlaysmokeParticles);
}

void PizzaMachineAnimationEvents::StopBelt() {
    if (tableBeltRotator) tableBeltRotator->isBeltMooving = false;
}

void PizzaMachineAnimationEvents::StartBelt() {
    if (tableBeltRotator) tableBeltRotator->isBeltMooving = true;
}

void PizzaMachineAnimationEvents::GenratePizza() {
    if (machine) machine->letsStartMachine();
}

void PizzaMachineAnimationEvents::PlayPizzaPunchSound() {
    play(punchSound);
}

void PizzaMachineAnimationEvents::PlayPizzaBellSound() {
    // The sound source is read when the delay ends, not when the hook fires.
    invoke([this] { BeltSoundWithDelay(); }, kBellDelay);
}

void PizzaMachineAnimationEvents::BeltSoundWithDelay() {
    play(bellSound);
}

void PizzaMachineAnimationEvents::PlayFirePoofSound() {
    play(FirePoofSound);
}

void PizzaMachineAnimationEvents::PlaysmokeParticles() {
    // The sound plays even when there is no smoke object.
    play(FirePoofSound);
    if (!smokeParticles) return;
    smokeParticles->setActive(true);
    engine::Transform& puff = smokeParticles->transform();
    engine::TweenEngine& tweens = engine::tweens(world());
    // A puff still running from the last call would go on writing the scale and undo the reset to
    // 0.2 below.
    tweens.kill(puff);
    puff.setLocalScale(glm::vec3(0.2f));
    // Two loops with Yoyo run from 0.2 to 1 and back to 0.2, 0.35 s each way, so 0.7 s in all.
    tweens.scale(puff, kPuffScale, kPuffSeconds).loops(2, engine::LoopType::Yoyo).link(*this);
}
