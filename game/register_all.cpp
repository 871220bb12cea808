#include "game/register_all.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/register_audio.h"
#include "engine/camera/register_camera.h"
#include "engine/input/register_input.h"
#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/register_game.h"

void registerAllTypes(engine::ComponentRegistry& components, engine::AssetRegistry& assets) {
    engine::registerPhysicsComponents(components);
    engine::registerUiComponents(components);
    components.add<engine::Text>("Text");
    engine::registerCameraComponents(components);
    engine::registerAudioComponents(components);
    engine::registerInputComponents(components);
    engine::registerAnimationTypes(components, assets);
    engine::registerNavigationTypes(components, assets);
    registerGameComponents(components);
    registerGameAssets(assets);
}
