#pragma once
// Every component and data-asset type that the game's content may name.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
} // namespace engine

void registerGameComponents(engine::ComponentRegistry& registry);
void registerGameAssets(engine::AssetRegistry& registry);
