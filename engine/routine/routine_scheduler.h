#pragma once
// Placeholder: the routine module replaces this file.
namespace engine {
class World;
class Component;
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    void tick() {}
    void ownerDeactivated(Component&) {}
    void ownerDestroyed(Component&) {}
private:
    World& world_;
};
} // namespace engine
