#pragma once
// The navigation components and data assets content files may name.
namespace engine {

class AssetRegistry;
class ComponentRegistry;

void registerNavigationTypes(ComponentRegistry& components, AssetRegistry& assets);

} // namespace engine
