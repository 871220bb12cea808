#pragma once
// A small game session for unit tests: a world on a memory store with the
// session singleton, the progress accessors, two environments and the wallet,
// built in code (no scene file), so each test sets only what it is about.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/save/memory_store.h"
#include "engine/setup/standard_world.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/economy/Currency_Manager.h"
#include "tests/game/support/game_world.h"

namespace gametest {

struct SessionFixture : ::testing::Test {
    engine::MemoryStore store;
    gametest::GameWorld world; // with the tweens and navigation the game runs
    GameManager* gm = nullptr;
    Player_Prefs_Manager* prefs = nullptr;
    Environment_Manager* env0 = nullptr;
    Environment_Manager* env1 = nullptr;
    Currency::Currency_Manager* wallet = nullptr;

    void SetUp() override {
        world.setStore(&store);
        auto& root = world.createObject("GameManager");
        gm = &root.addComponent<GameManager>();
        prefs = &root.addComponent<Player_Prefs_Manager>();
        gm->Player_Prefs_Manager = prefs;
        // Environments stay inactive, as in the game scene until one is chosen.
        env0 = &inactiveObject("Env0").addComponent<Environment_Manager>();
        env0->environment_ID = 0;
        env1 = &inactiveObject("Env1").addComponent<Environment_Manager>();
        env1->environment_ID = 1;
        gm->Pizza_Environment_Manager = env0;
        gm->China_Environment_Manager = env1;
        gm->current_Environment_Manager = env0;
    }

    engine::GameObject& inactiveObject(std::string_view name) {
        auto& o = world.createObject(name);
        o.setActive(false);
        return o;
    }

    void useEnvironment(int id) { gm->current_Environment_Manager = id == 0 ? env0 : env1; }
};

} // namespace gametest
