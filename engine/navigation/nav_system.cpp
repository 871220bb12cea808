#include "engine/navigation/nav_system.h"

#include "engine/navigation/nav_registry.h"
#include "engine/navigation/nav_surface.h"

namespace engine {

NavSystem::NavSystem(World& world) : world_(&world) {
    world.setService<NavSystem>(this);
    world.addSystem(*this);
}

NavSystem::~NavSystem() {
    world_->removeSystem(*this);
    if (world_->service<NavSystem>() == this) world_->setService<NavSystem>(nullptr);
}

void NavSystem::afterUpdate(World& world) {
    const float dt = world.time().deltaTime;
    // No game code runs inside a step, so the list cannot change under us.
    for (NavSurface* surface : navSurfaces(world))
        surface->step(dt);
}

} // namespace engine
