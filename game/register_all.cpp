/*
 * Prepares the two things content needs: the registries of type names, and the library filled from
 * the content folder. registerAllTypes delegates to one function per engine area and then to the
 * game's two, while loadGameContent loads sounds first and the rest after.
 */
#include "game/register_all.h"

#include "engine/animation/register_animation.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/register_audio.h"
#include "engine/camera/register_camera.h"
#include "engine/input/register_input.h"
#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/shape/register_shape.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/text.h"
#include "game/register_game.h"

void registerAllTypes(engine::ComponentRegistry& components, engine::AssetRegistry& assets) {
    engine::registerPhysicsComponents(components);
    engine::registerUiComponents(components);
    engine::registerShapeComponents(components);
    // Text is added by itself, beside the grouped UI registration.
    components.add<engine::Text>("Text");
    engine::registerCameraComponents(components);
    engine::registerAudioComponents(components);
    engine::registerInputComponents(components);
    // Animation and navigation receive both registries, unlike the areas above, which register
    // components only.
    engine::registerAnimationTypes(components, assets);
    engine::registerNavigationTypes(components, assets);
    registerGameComponents(components);
    registerGameAssets(assets);
}

bool loadGameContent(engine::ContentLibrary& library, const std::filesystem::path& contentDir,
                     std::vector<std::string>& errors) {
    const std::filesystem::path soundDir = contentDir / "sounds";
    // The sounds folder is optional: without it loading goes straight on to the library.
    if (std::filesystem::is_directory(soundDir)) {
        engine::AudioLibrary sounds;
        if (!sounds.loadDirectory(soundDir, errors)) return false;
        // Published before library.load runs, so the sounds are already among the assets when the
        // rest of the content is read.
        sounds.publishTo(library.assets());
    }
    if (!library.load(contentDir)) {
        // The library keeps its own error list, unlike loadDirectory, which writes to `errors`
        // directly; appending keeps messages the caller already had.
        errors.insert(errors.end(), library.errors().begin(), library.errors().end());
        return false;
    }
    return true;
}
