#pragma once
namespace engine {

class ComponentRegistry;

// The names content files use for this module's types.
void registerShapeComponents(ComponentRegistry& registry);

} // namespace engine
