#pragma once
namespace engine {

class ComponentRegistry;

// The names content files use for this module's types.
void registerCameraComponents(ComponentRegistry& registry);

} // namespace engine
