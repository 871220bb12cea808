#include "game/upgrades/Player_Upgrade_Manager.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlayerParticles.h"
#include "game/core/CurrentEnvironment.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "game/upgrades/upgrade_panel.h"

using upgrade_panel::prefsOrLog;

void Player_Upgrade_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Upgrade_Active", Player_Upgrade_Active);
    v.visit("InsufficientCash_Panel", InsufficientCash_Panel);
    v.visit("DataAssigning", DataAssigning);
}

void Player_Upgrade_Manager::onEnable() {
    AssignInitialValues();
}

void Player_Upgrade_Manager::onDisable() {
    upgrade_panel::close(Player_Upgrade_Active, InsufficientCash_Panel);
}

Player_Upgrade_Manager* Player_Upgrade_Manager::Current(std::string_view caller) {
    Environment_Manager* env = CurrentEnvironment();
    if (env && env->PlayerUpgrade_Manager) return env->PlayerUpgrade_Manager;
    engine::logError(std::string(caller) +
                     ": the current salon has no PlayerUpgrade_Manager; nothing was done");
    return nullptr;
}

void Player_Upgrade_Manager::AssignInitialValues() {
    upgrade_panel::showRows(DataAssigning, refs_, *this,
                            "Player_Upgrade_Manager.DataAssigning.Upgrades_Ui_Button",
                            "a row of the player panel is not shown");
}

void Player_Upgrade_Manager::showEffect(engine::GameObject* PlayerParticles::*effect,
                                        std::string_view field) {
    Environment_Manager* env = CurrentEnvironment();
    PlayerParticles* particles = env ? env->playerParticles : nullptr;
    if (refs_.missing(particles, *this, "Environment_Manager.playerParticles", "no upgrade effect plays"))
        return;
    if (!refs_.missing(particles->*effect, *this, field, "that upgrade plays no effect"))
        (particles->*effect)->setActive(true);
}

void Player_Upgrade_Manager::UpgradeSpeed(int speed) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Player_Upgrade_Manager.UpgradeSpeed"))
        prefs->Set_Player_Speed(speed);
    Environment_Manager* env = CurrentEnvironment();
    auto* movement = env ? env->CharacterMovement : nullptr;
    if (!refs_.missing(movement, *this, "Environment_Manager.CharacterMovement",
                       "the new speed applies at the next start"))
        movement->CheckSpeed();
    showEffect(&PlayerParticles::Speed_Ups_Particles, "PlayerParticles.Speed_Ups_Particles");
}

void Player_Upgrade_Manager::UpgradeCapacity(int Capacity) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Player_Upgrade_Manager.UpgradeCapacity"))
        prefs->Set_Player_Capacity(Capacity);
    Environment_Manager* env = CurrentEnvironment();
    ::PizzaCollector* stack = env ? env->PizzaCollector : nullptr;
    if (!refs_.missing(stack, *this, "Environment_Manager.PizzaCollector",
                       "the new capacity applies at the next start"))
        stack->CheckCapacity();
    showEffect(&PlayerParticles::Capacity_up_Particles, "PlayerParticles.Capacity_up_Particles");
}

void Player_Upgrade_Manager::UpgradeProfit(int profits) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Player_Upgrade_Manager.UpgradeProfit"))
        prefs->Set_Profit_Multipliar(profits);
    if (Environment_Manager* env = CurrentEnvironment()) env->CheckProfits();
    showEffect(&PlayerParticles::Profit_Ups_Particles, "PlayerParticles.Profit_Ups_Particles");
}
