#pragma once
// Placeholder: the physics module replaces this file.
namespace engine {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    void step(float dt) {}
private:
    World& world_;
};
} // namespace engine
