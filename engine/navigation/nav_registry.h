#pragma once
// Which NavSurfaces are enabled in a world, in the order they were enabled:
// what the NavSystem steps, and where an agent with no surface above it looks
// for the only one. The world owns the list (World::ownedService), so worlds
// on different threads never share it. Internal to the navigation module.
#include <vector>

namespace engine {

class NavSurface;
class World;

struct EnabledNavSurfaces {
    std::vector<NavSurface*> surfaces;
};

void registerNavSurface(World& world, NavSurface& surface);
void unregisterNavSurface(World& world, const NavSurface& surface);
// The world's enabled surfaces; the list stays valid until one is added or removed.
const std::vector<NavSurface*>& navSurfaces(const World& world);

} // namespace engine
