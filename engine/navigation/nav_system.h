#pragma once
// Moves navigation agents once a frame: every enabled NavSurface of the world
// steps its crowd by the frame's deltaTime, in the order the surfaces were
// enabled, and agents write their positions back to their transforms.
//
// The world runs after-update systems in the order they were added, and
// agents move after tweens: the app adds this system after the TweenEngine.
//
//     engine::NavSystem navigation(world);
//     world.addSystem(navigation);
#include "engine/core/world.h"

namespace engine {

class NavSystem final : public FrameSystem {
public:
    // Must not outlive `world`; leaves the frame by itself when destroyed.
    explicit NavSystem(World& world) : world_(&world) {}
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    void afterUpdate(World& world) override;

private:
    World* world_;
};

} // namespace engine
