#pragma once
// Fills the registries with every type content may name: the engine's, then the game's.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
} // namespace engine

void registerAllTypes(engine::ComponentRegistry& components, engine::AssetRegistry& assets);

namespace engine {
class ContentLibrary;
}
#include <filesystem>
#include <string>
#include <vector>

// Reads the content folder into the library: the synthesised sounds of
// sounds/ (as assets "sounds/<name>"), then assets and templates. False with
// every message in `errors` when something is wrong.
bool loadGameContent(engine::ContentLibrary& library, const std::filesystem::path& contentDir,
                     std::vector<std::string>& errors);
