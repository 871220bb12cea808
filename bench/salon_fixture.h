#pragma once
// Salon 0 (or 1) of the real content, loaded as the app does, for the benchmarks that
// run whole frames of the game. Looks for the content directory in
// SALON_CONTENT_DIR or "content" in the working directory or up to three
// levels above it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/standard_world.h"
#include "game/core/SalonGame.h"
#include "game/register_all.h"

namespace benchsalon {

inline std::filesystem::path contentDir() {
    if (const char* env = std::getenv("SALON_CONTENT_DIR")) return env;
    std::filesystem::path at = std::filesystem::current_path();
    for (int up = 0; up < 4; ++up) {
        if (std::filesystem::exists(at / "content" / "scenes" / "Gameplay.json")) return at / "content";
        at = at.parent_path();
    }
    return {};
}

// Each of salon 0's areas bought: its state 1 and nothing left to pay.
inline void buyEverything(engine::MemoryStore& store) {
    const char* areas[] = {"environment1",          "counter1",       "CuttingChairs1",    "StorageRoom1",
                           "PlayerUpgradeCounter1", "CuttingChairs2", "HRUpgradeCounter1", "WashChairs1",
                           "CuttingChairs3",        "WashChairs2",    "MassageChairs1",    "SteamerChairs1",
                           "MassageChairs2",        "SteamerChairs2"};
    for (const char* a : areas) {
        store.setInt(std::string("0") + a, 1);
        store.setInt(std::string("0Remaining_Price") + a, 0);
    }
    store.setInt("0Entered_1stTime", 1);
    store.setInt("TutorialDone", 1);
    store.setInt("CurrentTutorial_No", 11);
    store.setString("Currency", "100000");
}

// Salon 1 opened, each of its areas bought and its cashier hired (the line moves without the player).
inline void buyAllOfSalon1(engine::MemoryStore& store) {
    const char* areas[] = {"environment1",          "counter1",       "CuttingChairs1",    "StorageRoom1",
                           "PlayerUpgradeCounter1", "CuttingChairs2", "HRUpgradeCounter1", "WashChairs1",
                           "CuttingChairs3",        "WashChairs2",    "MassageChairs1",    "WashChairs3",
                           "SteamerChairs1",        "MassageChairs2", "SteamerChairs2",    "MassageChairs3",
                           "SteamerChairs3"};
    for (const char* a : areas) {
        store.setInt(std::string("1") + a, 1);
        store.setInt(std::string("1Remaining_Price") + a, 0);
    }
    store.setInt("1Entered_1stTime", 1);
    store.setInt("1TableUpgrade_1stTime", 1);
    store.setInt("current_Environment", 1);
    store.setInt("TutorialDone", 1);
    store.setInt("CurrentTutorial_No", 11);
    store.setString("Currency", "100000");
}

struct Salon {
    engine::MemoryStore store;
    SalonGame game; // outlives the world's objects
    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    std::string error;

    // The game scene with salon `salon` (0 or 1) open and all bought.
    bool load(int salon = 0) {
        const std::filesystem::path dir = contentDir();
        if (dir.empty()) {
            error = "no content directory (set SALON_CONTENT_DIR or run from the repository)";
            return false;
        }
        if (salon == 1)
            buyAllOfSalon1(store);
        else
            buyEverything(store);
        world.setStore(&store);
        world.setService<SalonGame>(&game);
        registerAllTypes(components, assetTypes);
        library = std::make_unique<engine::ContentLibrary>(world, components, assetTypes);
        std::vector<std::string> errors;
        if (!loadGameContent(*library, dir, errors)) {
            error = errors.empty() ? "the content did not load" : errors.front();
            return false;
        }
        scenes = std::make_unique<engine::SceneManager>(world, components, *library, dir);
        if (!scenes->loadScene("Gameplay")) {
            error = scenes->errors().empty() ? "Gameplay did not load" : scenes->errors().front();
            return false;
        }
        return true;
    }
    ~Salon() {
        scenes.reset();
        world.destroyAllObjects();
    }
};

// How many of the salon's agents walk now; `agents` is scratch, reused between calls.
inline int walkingAgents(const engine::World& world, std::vector<engine::NavAgent*>& agents) {
    agents.clear();
    for (const engine::GameObject* root : world.roots())
        root->getComponentsInChildren<engine::NavAgent>(agents);
    int walking = 0;
    for (const engine::NavAgent* a : agents)
        walking += a->isWalking() ? 1 : 0;
    return walking;
}

} // namespace benchsalon
