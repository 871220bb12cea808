#include "game/core/GameManager.h"

#include "engine/core/world.h"

#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/economy/Currency_Manager.h"

GameManager* GameManager::Instance = nullptr;

void GameManager::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Prefs_Manager", Player_Prefs_Manager);
    v.visit("current_Environment_Manager", current_Environment_Manager);
    v.visit("Currency_Manager", Currency_Manager);
    v.visit("Pizza_Environment_Manager", Pizza_Environment_Manager);
    v.visit("China_Environment_Manager", China_Environment_Manager);
    v.visit("is_Started", is_Started);
}

void GameManager::awake() {
    Instance = this;
    Game_Setting.ResetGameSetting(world().store());
    world().time().targetFrameRate = 60;
}

void GameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}
