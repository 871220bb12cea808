/*
 * Swings a door leaf and sounds it as tagged visitors cross the trigger zone. Enter and exit take
 * the same path: a tag test, a linear tween of doorObj to a fixed rotation, then playDoorSound,
 * which fetches the clip from the current environment's bank and plays it through the door's one
 * source. The leaf and the sound are independent, so a door missing either still does the other.
 */
#include "game/presentation/DoorAnimationScript.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/presentation/Sound_Manager.h"

namespace {

constexpr float kSwingSeconds = 0.25f;

bool opensTheDoor(const engine::GameObject& o) {
    return o.compareTag(Tags::Player) || o.compareTag(Tags::Employ);
}

// The clip of the current environment's bank, or null when there is none.
const engine::AssetRef<engine::AudioClip>* doorClip(const engine::Component& asker, bool open) {
    // Asked for at each door event instead of being kept, so the clip comes from the bank in place
    // at that moment.
    const Sound_Manager* bank = Salon::get(asker, &Environment_Manager::Sound_Manager, "Sound_Manager");
    if (!bank) return nullptr;
    return open ? &bank->DoorOpen : &bank->DoorClose;
}

} // namespace

void DoorAnimationScript::visitFields(engine::FieldVisitor& v) {
    v.visit("doorObj", doorObj);
    v.visit("multipliar", multipliar);
    v.visit("source", source);
}

void DoorAnimationScript::onTriggerEnter(engine::Collider& other) {
    if (!opensTheDoor(other.gameObject())) return;
    if (doorObj) {
        // The leaf's open orientation as the designers keyed it: about -129.2
        // degrees of yaw for multipliar 1, the mirror swing for -1.
        const glm::quat open = glm::normalize(glm::quat(-0.42894f, 0.0f, 0.90334f * multipliar, 0.0f));
        engine::tweens(world()).rotate(*doorObj, open, kSwingSeconds).ease(engine::Ease::Linear);
    }
    playDoorSound(true);
}

void DoorAnimationScript::onTriggerExit(engine::Collider& other) {
    if (!opensTheDoor(other.gameObject())) return;
    if (doorObj) {
        // Only w is non-zero, so normalising 0.33545 gives w = 1, the identity rotation;
        // multipliar plays no part in closing.
        const glm::quat closed = glm::normalize(glm::quat(0.33545f, 0.0f, 0.0f, 0.0f));
        engine::tweens(world()).rotate(*doorObj, closed, kSwingSeconds).ease(engine::Ease::Linear);
    }
    playDoorSound(false);
}

void DoorAnimationScript::playDoorSound(bool open) {
    const engine::AssetRef<engine::AudioClip>* clip = doorClip(*this, open);
    // Three things can be absent: the bank (null clip pointer), the clip within the bank, and the
    // source.
    if (!clip || !*clip || !source) return;
    // Opening and closing share this source, so the sound still playing is ended before its clip
    // is replaced.
    source->stop();
    source->clip = *clip;
    source->play();
}
