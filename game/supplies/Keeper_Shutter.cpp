/*
 * Animates the shutter's vertical scale between 1 (closed) and 0 (open) in answer to the keeper's
 * two events. Both handlers go through one tween helper, and the subscriptions last only while the
 * component is enabled.
 */
#include "game/supplies/Keeper_Shutter.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_engine.h"
#include "game/core/SalonGame.h"

namespace {

constexpr float kSeconds = 0.3f;

} // namespace

void Keeper_Shutter::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("Shutter", Shutter);
}

void Keeper_Shutter::onEnable() {
    if (Static_Events* events = Salon::events(*this)) {
        events->KeeperIscoming.add(this, &Keeper_Shutter::Shutter_Open);
        events->KeeperIsGoing.add(this, &Keeper_Shutter::Shutter_Close);
    }
}

// Mirrors onEnable pair for pair; a handler left registered would still be called on an inactive
// shutter.
void Keeper_Shutter::onDisable() {
    if (Static_Events* events = Salon::events(*this)) {
        events->KeeperIscoming.remove(this, &Keeper_Shutter::Shutter_Open);
        events->KeeperIsGoing.remove(this, &Keeper_Shutter::Shutter_Close);
    }
}

void Keeper_Shutter::Shutter_Open() {
    scaleTo(0.0f);
}

void Keeper_Shutter::Shutter_Close() {
    scaleTo(1.0f);
}

void Keeper_Shutter::scaleTo(float height) {
    if (!Shutter) return;
    engine::tweens(world()).scaleAxis(Shutter->transform(), engine::Axis::Y, height, kSeconds).link(*this);
}
