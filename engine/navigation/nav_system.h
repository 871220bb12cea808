#pragma once
// Moves navigation agents once a frame: every enabled NavSurface of the world
// steps its crowd by the frame's deltaTime, in the order the surfaces were
// enabled, and agents write their positions back to their transforms.
//
// It becomes the world's navigation (world.service<NavSystem>()) and takes its
// place in the frame, SystemOrder::Navigation: agents move after tweens.
//
//     engine::NavSystem navigation(world);
#include "engine/core/world.h"

namespace engine {

class NavSystem final : public FrameSystem {
public:
    // Must not outlive `world`; leaves the frame by itself when destroyed.
    explicit NavSystem(World& world);
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    SystemOrder order() const override { return SystemOrder::Navigation; }
    void afterUpdate(World& world) override;

private:
    World* world_;
};

} // namespace engine
