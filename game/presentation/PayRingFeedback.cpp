/*
 * Shows a ring's state through its hint, price colour, fail sound and a shake of its drawing. The
 * ring reports what is happening by calling walking, paying, idle, shortOfMoney or left, and
 * passes its parts each time. The original colour and resting position are captured before the
 * first change, because restoring them depends on it. The refused_ flag lasts from the first
 * refusal until left is called.
 */
#include "game/presentation/PayRingFeedback.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/text.h"

namespace {

constexpr glm::vec4 kShortRed{0.95f, 0.22f, 0.18f, 1.0f};
// Side to side on the floor, three times there and back, about a quarter second.
constexpr glm::vec3 kShakeReach{0.25f, 0.0f, 0.0f};
constexpr float kShakeLeg = 0.04f;
constexpr int kShakeLegs = 6;

void setActive(engine::GameObject* object, bool on) {
    // Switches only on a real change, so a ring may report the same state repeatedly without
    // setting the object active again.
    if (object && object->activeSelf() != on) object->setActive(on);
}

} // namespace

// Each value has its own flag, so a part absent in one call can still be captured in a later one,
// and a red price is never taken for the original colour.
void PayRingFeedback::capture(const PayRingFeedback::Parts& parts) {
    if (!priceKnown_ && parts.price) {
        priceKnown_ = true;
        priceColour_ = parts.price->color;
    }
    if (!restKnown_ && parts.shaken) {
        restKnown_ = true;
        rest_ = parts.shaken->transform().localPosition();
    }
}

void PayRingFeedback::walking(const Parts& parts) {
    setActive(parts.hint, true);
}

// Leaves refused_ alone: running short again in the same visit turns the price red but brings no
// second shake or sound.
void PayRingFeedback::paying(const Parts& parts) {
    setActive(parts.hint, false);
    setPriceRed(parts, false);
}

void PayRingFeedback::idle(const Parts& parts) {
    paying(parts);
}

void PayRingFeedback::shortOfMoney(engine::World& world, const Parts& parts) {
    setActive(parts.hint, false);
    setPriceRed(parts, true);
    // The hint and colour above are applied on every call; the sound and shake below run once per
    // visit.
    if (refused_) return;
    refused_ = true;
    if (parts.failSound && parts.failSound->isActiveAndEnabled()) parts.failSound->play();
    if (parts.shaken) {
        // The resting place must be known before the tween moves the drawing, since both the
        // target and the later reset are computed from rest_.
        capture(parts);
        stopShake(parts);
        engine::Transform& t = parts.shaken->transform();
        shake_ = engine::tweens(world).localMove(t, rest_ + kShakeReach, kShakeLeg);
        // An even number of legs ends where it started.
        shake_.loops(kShakeLegs, engine::LoopType::Yoyo).ease(engine::Ease::InOutSine);
    }
}

void PayRingFeedback::left(const Parts& parts) {
    refused_ = false;
    setActive(parts.hint, false);
    setPriceRed(parts, false);
    stopShake(parts);
}

void PayRingFeedback::setPriceRed(const Parts& parts, bool red) {
    if (!parts.price) return;
    // Without this the first reset would paint the price with priceColour_'s white default.
    capture(parts);
    parts.price->color = red ? kShortRed : priceColour_;
}

void PayRingFeedback::stopShake(const Parts& parts) {
    // A shake that ran to its end has already returned to rest; only one cut short needs the reset
    // below.
    if (!shake_.isActive()) return;
    shake_.kill();
    if (parts.shaken) parts.shaken->transform().setLocalPosition(rest_);
}
