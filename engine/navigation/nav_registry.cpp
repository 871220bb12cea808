/*
 * Keeps a world's enabled surfaces in one list held by the world; unregistering and reading treat
 * a missing list as empty.
 */
#include "engine/navigation/nav_registry.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void registerNavSurface(World& world, NavSurface& surface) {
    std::vector<NavSurface*>& list = world.ownedService<EnabledNavSurfaces>().surfaces;
    // Registering twice changes nothing: the surface keeps its first place.
    if (std::find(list.begin(), list.end(), &surface) == list.end()) list.push_back(&surface);
}

void unregisterNavSurface(World& world, const NavSurface& surface) {
    EnabledNavSurfaces* enabled = world.service<EnabledNavSurfaces>();
    if (!enabled) return;
    std::vector<NavSurface*>& list = enabled->surfaces;
    // std::remove keeps the order of the rest.
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
}

const std::vector<NavSurface*>& navSurfaces(const World& world) {
    static const std::vector<NavSurface*> none; // never written
    const EnabledNavSurfaces* enabled = world.service<EnabledNavSurfaces>();
    return enabled ? enabled->surfaces : none;
}

} // namespace engine
