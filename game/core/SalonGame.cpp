/*
 * Resolves the chain from a component to its world's game, then to the game manager and the
 * current salon, returning null at the first link that is unset. Salon::of builds on Salon::game,
 * so one lookup reports just the first broken link. reportMissing remembers what it has logged.
 */
#include "game/core/SalonGame.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

SalonGame* SalonGame::of(const engine::World& world) {
    return world.service<SalonGame>();
}

SalonGame* SalonGame::of(const engine::Component& component) {
    return of(component.world());
}

// The asker's address, the link and the field text together form the key, so one asker can still
// log several different links.
void SalonGame::reportMissing(const engine::Component& asker, Link link, std::string_view field) {
    for (const Reported& r : reported_)
        if (r.asker == &asker && r.link == link && r.field == field) return;
    reported_.push_back({&asker, link, field});

    // For EnvironmentField and "fTUETutorial" the text grows to
    // GameManager.Instance.current_Environment_Manager.fTUETutorial.
    std::string missing = "GameManager.Instance";
    switch (link) {
    case Link::Instance:
        break;
    case Link::CurrentEnvironment:
        missing += ".current_Environment_Manager";
        break;
    case Link::GameManagerField:
        missing += "." + std::string(field);
        break;
    case Link::EnvironmentField:
        missing += ".current_Environment_Manager." + std::string(field);
        break;
    }
    engine::logWarning("'" + asker.gameObject().path() + "' cannot reach " + missing +
                       ": it is not set; the step that needs it is skipped");
}

namespace Salon {

GameManager* game(const engine::Component& asker) {
    SalonGame* session = SalonGame::of(asker);
    if (!session) return nullptr;
    if (!session->GameManager_Instance) session->reportMissing(asker, SalonGame::Link::Instance);
    return session->GameManager_Instance;
}

Environment_Manager* of(const engine::Component& asker) {
    GameManager* gm = game(asker);
    if (!gm) return nullptr;
    // game() returned non-null, so the world has a SalonGame and the result of SalonGame::of needs
    // no check here.
    if (!gm->current_Environment_Manager)
        SalonGame::of(asker)->reportMissing(asker, SalonGame::Link::CurrentEnvironment);
    return gm->current_Environment_Manager;
}

Static_Events* events(const engine::Component& asker) {
    SalonGame* session = SalonGame::of(asker);
    return session ? &session->events : nullptr;
}

} // namespace Salon
