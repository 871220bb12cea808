/*
 * Takes a snapshot of the running game into a BotView and answers questions from it. readView
 * comes first: it gathers the wallet, the tutorial state, the areas, the chairs and the player's
 * position, and tutorialTarget and revealedArea then work from that view. Its pointers are
 * borrowed from the world's objects, so a view is only as fresh as its last readView.
 */
#include "bot_view.h"

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/character/CharacterMovement.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Manager.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game_session.h"
#include "walker.h"

namespace {

// Roots are searched in the world's order and the first hit wins; an inactive root is passed over
// with its children.
template <typename T> T* firstActive(engine::World& world) {
    for (engine::GameObject* root : world.roots())
        if (root->activeInHierarchy())
            if (T* c = root->getComponentInChildren<T>()) return c;
    return nullptr;
}

} // namespace

bool readView(GameSession& game, BotView& view) {
    engine::World& world = game.world();
    view.time = world.time().time;
    GameManager* gm = GameManager::Instance;
    view.money = gm && gm->Currency_Manager
                     ? std::strtod(gm->Currency_Manager->currentCurrency.c_str(), nullptr)
                     : 0.0;
    view.tutorialStep = world.store().getInt(Tags::CurrentTutorial_No, 0);
    view.tutorialDone = world.store().getInt(Tags::TutorialDone, 0) == 1;
    view.tutorial = firstActive<FTUETutorial>(world);
    view.areas = firstActive<AreasHandler>(world);
    // The vector is reused between calls, so pointers from the previous reading have to go first.
    view.chairs.clear();
    for (engine::GameObject* root : world.roots())
        if (root->activeInHierarchy()) root->getComponentsInChildren<Chair_System>(view.chairs, false);
    std::string error;
    auto* player = findPlayer(world, error);
    // Without a player the fields above are already refreshed, but the position keeps its earlier
    // value.
    if (!player) return false;
    view.player = player->transform().position();
    return true;
}

engine::Transform* tutorialTarget(const BotView& view) {
    if (!view.tutorial || view.tutorialDone) return nullptr;
    const auto& steps = view.tutorial->tutorialData;
    // The step comes from the save, so it is checked before indexing: with 5 steps, 0 to 4 pass
    // and 5 gives nullptr.
    if (view.tutorialStep < 0 || view.tutorialStep >= static_cast<int>(steps.size())) return nullptr;
    engine::GameObject* arrow = steps[view.tutorialStep].Arrow;
    return arrow ? &arrow->transform() : nullptr;
}

bool areaBought(GameSession&, Lock_Area& area) {
    GameManager* gm = GameManager::Instance;
    return gm && gm->Player_Prefs_Manager && gm->Player_Prefs_Manager->check_Table_Availability(area);
}

Lock_Area* revealedArea(GameSession& game, const BotView& view) {
    if (!view.areas) return nullptr;
    // When several areas qualify, the order of lockAreas decides.
    for (Lock_Area* area : view.areas->lockAreas)
        if (area && area->gameObject().activeInHierarchy() && !areaBought(game, *area)) return area;
    return nullptr;
}

std::string areaKind(const Lock_Area& area) {
    static const char* names[] = {"counter",          "environment",   "PlayerUpgradeCounter",
                                  "HRUpgradeCounter", "CuttingChairs", "WashChairs",
                                  "MassageChairs",    "SteamerChairs", "StorageRoom"};
    // The value indexes the table directly, so the names must keep the enum's order: 4 gives
    // CuttingChairs, 9 gives "?".
    const int k = static_cast<int>(area.LokerType);
    return k >= 0 && k < 9 ? names[k] : "?";
}

bool positionOf(GameSession& game, const char* path, glm::vec3& out) {
    engine::GameObject* o = game.world().find(path);
    if (!o || !o->activeInHierarchy()) return false;
    out = o->transform().position();
    return true;
}
