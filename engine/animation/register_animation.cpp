/*
 * Binds the type names used in content to the animation classes: two components in one registry
 * and the controller, a data asset, in the other.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animation_event_timeline.h"
#include "engine/animation/animator.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"

namespace engine {

void registerAnimationTypes(ComponentRegistry& components, AssetRegistry& assets) {
    components.add<Animator>("Animator");
    components.add<AnimationEventTimeline>("AnimationEventTimeline");
    assets.add<AnimatorController>("AnimatorController");
}

} // namespace engine
