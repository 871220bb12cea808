#pragma once
// The game of one world: what the game calls process-wide (GameManager.Instance,
// CustomAnaltyics.instance, the four shared events) belongs to the world the
// game runs in, so two games in one process, one per thread, never meet.
// Whoever runs the world owns it and registers it:
//     world.setService<SalonGame>(&game);
// and keeps it alive until the world's objects are gone.
//
// The doorway below (Salon::of, Salon::game, Salon::get) is the one way a
// component reaches "my salon's X". A missing link makes the step a no-op and
// is logged once per asking object and link, naming both. A world without a
// SalonGame runs no game (a test of one engine part): there is nothing to
// reach and nothing is logged.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Static_Events.h"

namespace engine {
class Component;
class World;
} // namespace engine
class CustomAnaltyics;

class SalonGame {
public:
    SalonGame() = default;
    SalonGame(const SalonGame&) = delete;
    SalonGame& operator=(const SalonGame&) = delete;

    // GameManager.Instance: the game scene's GameManager while it lives.
    GameManager* GameManager_Instance = nullptr;
    // CustomAnaltyics.instance: the first design-event component created.
    CustomAnaltyics* CustomAnaltyics_instance = nullptr;
    // ChairFree, Stock_Used, KeeperIscoming, KeeperIsGoing.
    Static_Events events;

    // Hooks the services set while they exist; unset means there is none.
    // The services facade's connectivity check at environment activation.
    Environment_Manager::ConnectivityCheckFn ConnectivityCheck;
    // The remote music choice of the sound bank (the remote-values component's
    // Get_Sound while that component exists).
    std::function<std::optional<int>()> RemoteMusicIndex;

    // The game of the world; nullptr when the world runs none.
    static SalonGame* of(const engine::World& world);
    static SalonGame* of(const engine::Component& component);

    // Which step of "GameManager.Instance.current_Environment_Manager.<field>"
    // was not set.
    enum class Link { Instance, CurrentEnvironment, GameManagerField, EnvironmentField };
    // Logs the missing link the first time `asker` meets it.
    void reportMissing(const engine::Component& asker, Link link, std::string_view field = {});

private:
    struct Reported {
        const engine::Component* asker;
        Link link;
        std::string_view field; // a literal at the asking site
    };
    std::vector<Reported> reported_;
};

namespace Salon {

// GameManager.Instance of the asker's world.
GameManager* game(const engine::Component& asker);
// GameManager.Instance.current_Environment_Manager: the salon the asker works in.
Environment_Manager* of(const engine::Component& asker);

// One of the game manager's links, e.g.
//     Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager")
// `name` is the field's name, a literal.
template <class T> T* get(const engine::Component& asker, T* GameManager::*link, std::string_view name) {
    GameManager* gm = game(asker);
    if (!gm) return nullptr;
    if (T* target = gm->*link) return target;
    if (SalonGame* session = SalonGame::of(asker))
        session->reportMissing(asker, SalonGame::Link::GameManagerField, name);
    return nullptr;
}

// One of the current salon's managers, e.g.
//     Salon::get(*this, &Environment_Manager::fTUETutorial, "fTUETutorial")
template <class T>
T* get(const engine::Component& asker, T* Environment_Manager::*link, std::string_view name) {
    Environment_Manager* env = of(asker);
    if (!env) return nullptr;
    if (T* target = env->*link) return target;
    if (SalonGame* session = SalonGame::of(asker))
        session->reportMissing(asker, SalonGame::Link::EnvironmentField, name);
    return nullptr;
}

// The world's shared events; nullptr when the world runs no game.
Static_Events* events(const engine::Component& asker);

} // namespace Salon
