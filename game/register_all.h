#pragma once
// Fills the registries with every type content may name: the engine's, then the game's.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
} // namespace engine

void registerAllTypes(engine::ComponentRegistry& components, engine::AssetRegistry& assets);
