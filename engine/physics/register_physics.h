#pragma once
// The physics components content files may name.
namespace engine {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
