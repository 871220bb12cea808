#pragma once
// A small salon for the upgrade, tutorial and design-event tests, made with the
// salon builder: the session singleton awake with the progress accessors and
// the wallet, two environments (their roots stay inactive, the current one is
// chosen by hand), the given platform, and a player that can stand on pads.
// The store outlives the salon, so a test can restart the game on it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/save/save_store.h"
#include "game/core/Tags.h"
#include "tests/game/support/salon_builder.h"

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

struct Salon : gametest::SalonBuilder {
    // Test code outside a frame logs to this salon's log too, as game code would.
    engine::LogScope logScope{world.log()};

    Salon(engine::SaveStore& store, const engine::PlatformServices& platform) : SalonBuilder(store) {
        world.setPlatform(&platform);
        addWallet();
        wake();
    }

    engine::GameObject& inactive(std::string_view name, engine::GameObject* parent = nullptr) {
        return hidden(name, parent);
    }
    // Built under the staging root; place() moves it into the scene, which runs its lifecycle.
    engine::GameObject& staged(std::string_view name) { return world.createObject(name, &world.staging()); }
    void place(engine::GameObject& object) { object.transform().setParent(nullptr); }

    void use(int environment) { useEnvironment(environment); }
};

// The player as pads see it: tag, connector, movement and cash collector.
struct Player {
    engine::GameObject* object = nullptr;
    Character::Scripts::Character_Connector* connector = nullptr;
    Character::Scripts::CharacterMovement* movement = nullptr;
    Character::Scripts::Character_CurrencyCollector* collector = nullptr;

    explicit Player(Salon& salon) {
        const gametest::PlayerParts p = salon.addPlayer(); // held still: tests set `move` themselves
        object = p.object;
        connector = p.connector;
        movement = p.movement;
        collector = p.collector;
    }
};

} // namespace salontest
