#pragma once
// Which NavSurfaces are enabled in which world, in the order they were
// enabled: what the NavSystem steps, and where an agent with no surface above
// it looks for the only one. Internal to the navigation module.
#include <vector>

namespace engine {

class NavSurface;
class World;

void registerNavSurface(const World& world, NavSurface& surface);
void unregisterNavSurface(const World& world, const NavSurface& surface);
// The world's enabled surfaces; the list stays valid until one is added or removed.
const std::vector<NavSurface*>& navSurfaces(const World& world);

} // namespace engine
