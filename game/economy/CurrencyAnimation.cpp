/*
 * On activation, throws the object diagonally by one random amount added to both x and z, then
 * brings it to its parent's origin.
 */
#include "game/economy/CurrencyAnimation.h"

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"

namespace {

constexpr float kBurstSeconds = 0.5f;
constexpr float kReturnDelay = 0.6f;
constexpr float kReturnSeconds = 0.75f;

} // namespace

void CurrencyAnimation::onEnable() {
    const float r = static_cast<float>(world().random().range(0, 5));
    const glm::vec3 p = transform().position();
    engine::TweenEngine& tw = engine::tweens(world());
    tw.move(transform(), {p.x + r, p.y, p.z + r}, kBurstSeconds);
    // The 0.6 s delay outlasts the 0.5 s burst, so the two tweens never overlap.
    tw.localMove(transform(), glm::vec3(0.0f), kReturnSeconds).delay(kReturnDelay);
}
