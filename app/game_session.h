#pragma once
// One running game: the store, the world with its engine systems, the content,
// and the game scene. The window and the headless runners both drive one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"

namespace engine {
class ContentLibrary;
class SaveStore;
class SceneManager;
class TweenEngine;
} // namespace engine

struct SessionOptions {
    std::filesystem::path contentDir;
    std::filesystem::path saveFile; // empty: a memory store (nothing kept)
    uint64_t seed = 1;
};

class GameSession {
public:
    GameSession();
    ~GameSession();

    // Opens the store, reads the content and loads "Gameplay". On failure
    // errors() says what was wrong (file, object, field) and nothing runs.
    bool start(const SessionOptions& options);
    const std::vector<std::string>& errors() const { return errors_; }

    engine::World& world() { return *world_; }
    engine::SaveStore& store() { return *store_; }
    engine::SceneManager& scenes() { return *scenes_; }

    // One headless frame; false once a scene load has failed.
    bool step();

private:
    engine::ComponentRegistry components_;
    engine::AssetRegistry assets_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::TweenEngine> tweens_;
    std::unique_ptr<engine::ContentLibrary> library_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::vector<std::string> errors_;
};
