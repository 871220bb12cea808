/*
 * Sets up the session and keeps track of which environment is current. Creation registers this
 * object with the world's SalonGame, resets the game setting, then activates the stored
 * environment; destruction withdraws the registration. Environments call Enable_Environment again
 * when the player switches.
 */
#include "game/core/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"

#include "engine/camera/camera.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/economy/Currency_Manager.h"

GameManager* GameManager::Instance(const engine::World& world) {
    SalonGame* game = SalonGame::of(world);
    return game ? game->GameManager_Instance : nullptr;
}

void GameManager::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("Player_Prefs_Manager", Player_Prefs_Manager);
    v.visit("current_Environment_Manager", current_Environment_Manager);
    v.visit("Currency_Manager", Currency_Manager);
    v.visitRequired("Pizza_Environment_Manager", Pizza_Environment_Manager);
    v.visit("China_Environment_Manager", China_Environment_Manager);
    v.visit("is_Started", is_Started);
    v.visit("ChairsPos_Canvas", ChairsPos_Canvas);
    v.visit("environmentSwitcher", environmentSwitcher);
    v.visit("PizzaPlayerTransform", PizzaPlayerTransform);
    v.visit("Camera", Camera);
}

void GameManager::awake() {
    // Registered first, so that an environment activated by Enable_Environment below can already
    // find the session.
    if (SalonGame* game = SalonGame::of(*this)) game->GameManager_Instance = this;
    Game_Setting.ResetGameSetting(world().store());
    // CameraFollow closes a share of its distance per frame, so another rate also changes how fast
    // the camera catches up.
    world().time().targetFrameRate = 60;
    Enable_Environment();
}

void GameManager::Enable_Environment() {
    const int id = world().store().getInt("current_Environment", 0);
    // An absent key reads as 0 and picks this environment. If the needed manager is not set, the
    // current one stays.
    if (id == 0 && Pizza_Environment_Manager) current_Environment_Manager = Pizza_Environment_Manager;
    if (id == 1 && !refs_.missing(China_Environment_Manager, *this, "GameManager.China_Environment_Manager",
                                  "environment 1 cannot be activated"))
        current_Environment_Manager = China_Environment_Manager;
    if (current_Environment_Manager && current_Environment_Manager->Environment)
        current_Environment_Manager->Environment->setActive(true);
}

void GameManager::onDestroy() {
    SalonGame* game = SalonGame::of(*this);
    // Clears the entry only if it is still this object, so a GameManager registered later is not
    // dropped.
    if (game && game->GameManager_Instance == this) game->GameManager_Instance = nullptr;
}
