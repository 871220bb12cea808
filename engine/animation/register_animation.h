#pragma once
namespace engine {

class ComponentRegistry;
class AssetRegistry;

// The names content files use for this module's types.
void registerAnimationTypes(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
