#pragma once
// A small salon built in code for the upgrade, tutorial and design-event
// tests: the session singleton with the progress accessors and the wallet, two
// environments (their roots stay inactive, the current one is chosen by hand),
// the tween engine, the local platform, and a player that can stand on pads.
// The store outlives the salon, so a test can restart the game on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "engine/setup/standard_world.h"
#include "game/character/CharacterMovement.h"
#include "game/character/Character_Connector.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/Tags.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/Currency_Manager.h"
#include "tests/game/support/game_world.h"

namespace salontest {

// A store that writes nowhere but remembers which keys each transaction
// carried, so a test can see what was committed together.
class RecordingStore final : public engine::SaveStore {
public:
    std::vector<std::vector<std::string>> commits;

    // The sorted keys of every commit that wrote `key`.
    std::vector<std::vector<std::string>> commitsWith(std::string_view key) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : commits)
            if (std::find(c.begin(), c.end(), key) != c.end()) out.push_back(c);
        return out;
    }

protected:
    bool persist(const Pending& pending, std::string&) override {
        std::vector<std::string> keys(pending.keys.begin(), pending.keys.end());
        std::sort(keys.begin(), keys.end());
        commits.push_back(std::move(keys));
        return true;
    }
};

struct Salon {
    gametest::GameWorld world;
    engine::TweenEngine& tweens = world.tweens();
    // Test code outside a frame logs to this salon's log too, as game code would.
    engine::LogScope logScope{world.log()};
    GameManager* gm = nullptr;
    Player_Prefs_Manager* prefs = nullptr;
    Currency::Currency_Manager* wallet = nullptr;
    Environment_Manager* env0 = nullptr;
    Environment_Manager* env1 = nullptr;

    Salon(engine::SaveStore& store, const engine::PlatformServices& platform) {
        world.setStore(&store);
        world.setPlatform(&platform);
        auto& root = world.createObject("GameManager");
        gm = &root.addComponent<GameManager>();
        prefs = &root.addComponent<Player_Prefs_Manager>();
        gm->Player_Prefs_Manager = prefs;
        env0 = &inactive("Env0").addComponent<Environment_Manager>();
        env0->environment_ID = 0;
        env1 = &inactive("Env1").addComponent<Environment_Manager>();
        env1->environment_ID = 1;
        gm->Pizza_Environment_Manager = env0;
        gm->China_Environment_Manager = env1;
        gm->current_Environment_Manager = env0;
        wallet = &world.createObject("Wallet").addComponent<Currency::Currency_Manager>();
        gm->Currency_Manager = wallet;
    }

    Salon(const Salon&) = delete;
    Salon& operator=(const Salon&) = delete;

    engine::GameObject& inactive(std::string_view name, engine::GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.setActive(false);
        return o;
    }
    // Built under the staging root; place() moves it into the scene, which runs its lifecycle.
    engine::GameObject& staged(std::string_view name) { return world.createObject(name, &world.staging()); }
    void place(engine::GameObject& object) { object.transform().setParent(nullptr); }

    void use(int environment) { gm->current_Environment_Manager = environment == 0 ? env0 : env1; }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
};

// The player as pads see it: tag, connector, movement and cash collector.
struct Player {
    engine::GameObject* object = nullptr;
    Character::Scripts::Character_Connector* connector = nullptr;
    Character::Scripts::CharacterMovement* movement = nullptr;
    Character::Scripts::Character_CurrencyCollector* collector = nullptr;

    explicit Player(Salon& salon) {
        object = &salon.world.createObject("Player");
        object->setTag(Tags::Player);
        movement = &object->addComponent<Character::Scripts::CharacterMovement>();
        movement->setEnabled(false); // no joystick here: tests set `move` themselves
        collector = &object->addComponent<Character::Scripts::Character_CurrencyCollector>();
        connector = &object->addComponent<Character::Scripts::Character_Connector>();
        connector->CharacterMovement = movement;
        connector->character_CurrencyCollector = collector;
    }
};

} // namespace salontest
