#pragma once
// Runs the outside services' answers at the start of every frame: the queue
// is pumped with the world's game time, before any component's update sees
// the frame, so an answer lands at the same frame in every run.
#include "engine/core/world.h"
#include "engine/platform/service_queue.h"

namespace engine {

class ServicePump final : public FrameSystem {
public:
    explicit ServicePump(ServiceQueue& queue) : queue_(queue) {}
    SystemOrder order() const override { return SystemOrder::Services; }
    void frameInput(World& world) override { queue_.pump(world.time().time); }

private:
    ServiceQueue& queue_;
};

} // namespace engine
