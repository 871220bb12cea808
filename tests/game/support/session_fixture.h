#pragma once
// A small game session for unit tests: the salon builder's world on a memory
// store with the session singleton awake, the progress accessors and two
// environments, so each test sets only what it is about.
#include <gtest/gtest.h>

#include "engine/save/memory_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/economy/Currency_Manager.h"
#include "tests/game/support/salon_builder.h"

namespace gametest {

struct SessionFixture : ::testing::Test {
    engine::MemoryStore store;
    SalonBuilder builder{store};
    GameWorld& world = builder.world;
    GameManager* gm = builder.gm;
    Player_Prefs_Manager* prefs = builder.prefs;
    Environment_Manager* env0 = builder.env0;
    Environment_Manager* env1 = builder.env1;
    Currency::Currency_Manager* wallet = nullptr;

    void SetUp() override { builder.wake(); }
    // Objects go while the members of derived fixtures they point at are still there.
    void TearDown() override { builder.teardown(); }

    // An inactive object, so fields can be set before its components wake.
    engine::GameObject& hidden(std::string_view name, engine::GameObject* parent = nullptr) {
        return builder.hidden(name, parent);
    }
    engine::GameObject& inactiveObject(std::string_view name) { return builder.hidden(name); }
    void useEnvironment(int id) { builder.useEnvironment(id); }
    // Headless frames of 1/60 s.
    void frames(int n) { builder.frames(n); }
    void seconds(double s) { builder.seconds(s); }
};

} // namespace gametest
