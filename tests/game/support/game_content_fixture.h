#pragma once
// The game's real content loaded into a headless world: every game type
// registered, tweens and navigation running, the content library filled from
// the content folder and a scene manager ready to load the game scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/standard_world.h"
#include "game/register_all.h"
#include "tests/game/support/game_world.h"

namespace gametest {

struct GameContentFixture : ::testing::Test {
    engine::MemoryStore store;
    gametest::GameWorld world;
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;

    void SetUp() override {
        world.setStore(&store);
        registerAllTypes(components, assetTypes);
        library = std::make_unique<engine::ContentLibrary>(world, components, assetTypes);
        std::vector<std::string> errors;
        ASSERT_TRUE(loadGameContent(*library, SALON_CONTENT_DIR, errors)) << joined(errors);
        scenes = std::make_unique<engine::SceneManager>(world, components, *library, SALON_CONTENT_DIR);
    }
    void TearDown() override {
        scenes.reset();
        world.destroyAllObjects();
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += l + "\n";
        return out;
    }
    // Loads the game scene; a failure names every error the scene reported.
    void load() { ASSERT_TRUE(scenes->loadScene("Gameplay")) << joined(scenes->errors()); }
    // Headless frames of 1/60 s.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            world.step();
    }
};

} // namespace gametest
