/*
 * Enters the navigation components and their settings asset in the registries, each under a fixed
 * name.
 */
#include "engine/navigation/register_navigation.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_floor.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"

namespace engine {

void registerNavigationTypes(ComponentRegistry& components, AssetRegistry& assets) {
    components.add<NavSurface>("NavSurface");
    components.add<NavFloor>("NavFloor");
    components.add<NavAgent>("NavAgent");
    // The name lacks the class's Asset suffix, so content has to say NavBuildSettings.
    assets.add<NavBuildSettingsAsset>("NavBuildSettings");
}

} // namespace engine
