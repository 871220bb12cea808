/*
 * Gives the spacing of stacked boxes and the move that lands a box on its stack. JumpOnto takes a
 * finished height and does not call Step, so the running height is the caller's to keep.
 */
#include "game/stations/StackStep.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"

namespace {

constexpr float kJumpSeconds = 0.3f;
constexpr float kDefaultStep = 0.05f;
constexpr float kBoxHeight = 0.06f;

} // namespace

float BoxStack::Step(const engine::Component& asker) {
    const Environment_Manager* env = Salon::of(asker);
    // With no salon this gives 0.05 + 0.06 = 0.11 per box.
    return (env ? env->Box_StackValuetoAdd : kDefaultStep) + kBoxHeight;
}

void BoxStack::JumpOnto(const engine::Component& asker, engine::GameObject& box, engine::Transform* anchor,
                        float height, float jumpHeight) {
    engine::Transform& t = box.transform();
    t.setParent(nullptr, true);
    t.setParent(anchor, true);
    engine::TweenEngine& tweens = engine::tweens(asker.world());
    // Stops a move still running on the box, which would otherwise fight the new jump over its
    // position.
    tweens.kill(t);
    tweens.localJump(t, glm::vec3(0.0f, height, 0.0f), jumpHeight, 1, kJumpSeconds);
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
