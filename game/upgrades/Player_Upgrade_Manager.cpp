/*
 * Applies the player's speed, capacity and profit upgrades and keeps the player panel's rows
 * current. The three upgrade methods share one order: store the new value through the prefs, let
 * the object that depends on it check again, then show the particles. Each part is looked up
 * separately, so one that is not there does not hold back the others.
 */
#include "game/upgrades/Player_Upgrade_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlayerParticles.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "game/upgrades/upgrade_panel.h"

void Player_Upgrade_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Upgrade_Active", Player_Upgrade_Active);
    v.visit("InsufficientCash_Panel", InsufficientCash_Panel);
    v.visit("DataAssigning", DataAssigning);
}

void Player_Upgrade_Manager::onEnable() {
    AssignInitialValues();
}

// Closes the panel and its notice with the manager, so neither stays open once it is disabled.
void Player_Upgrade_Manager::onDisable() {
    upgrade_panel::close(Player_Upgrade_Active, InsufficientCash_Panel);
}

Player_Upgrade_Manager* Player_Upgrade_Manager::Current(const engine::Component& asker) {
    return Salon::get(asker, &Environment_Manager::PlayerUpgrade_Manager, "PlayerUpgrade_Manager");
}

void Player_Upgrade_Manager::AssignInitialValues() {
    upgrade_panel::showRows(DataAssigning, refs_, *this,
                            "Player_Upgrade_Manager.DataAssigning.Upgrades_Ui_Button",
                            "a row of the player panel is not shown");
}

// Takes a pointer to member instead of the object, because the particles component is looked up
// only here and may be null; callers name the effect without touching it.
void Player_Upgrade_Manager::showEffect(engine::GameObject* PlayerParticles::*effect,
                                        std::string_view field) {
    PlayerParticles* particles = Salon::get(*this, &Environment_Manager::playerParticles, "playerParticles");
    if (!particles) return;
    if (!refs_.missing(particles->*effect, *this, field, "that upgrade plays no effect"))
        (particles->*effect)->setActive(true);
}

void Player_Upgrade_Manager::UpgradeSpeed(int speed) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Player_Speed(speed);
    // CheckSpeed is given no value, so the speed has to be stored before this call.
    if (auto* movement = Salon::get(*this, &Environment_Manager::CharacterMovement, "CharacterMovement"))
        movement->CheckSpeed();
    showEffect(&PlayerParticles::Speed_Ups_Particles, "PlayerParticles.Speed_Ups_Particles");
}

void Player_Upgrade_Manager::UpgradeCapacity(int Capacity) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Player_Capacity(Capacity);
    // Same order as for speed: the stack checks its limit after the new capacity is stored.
    if (::PizzaCollector* stack = Salon::get(*this, &Environment_Manager::PizzaCollector, "PizzaCollector"))
        stack->CheckCapacity();
    showEffect(&PlayerParticles::Capacity_up_Particles, "PlayerParticles.Capacity_up_Particles");
}

void Player_Upgrade_Manager::UpgradeProfit(int profits) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Profit_Multipliar(profits);
    // Profit is checked by the salon itself, not by a part of the player.
    if (Environment_Manager* env = Salon::of(*this)) env->CheckProfits();
    showEffect(&PlayerParticles::Profit_Ups_Particles, "PlayerParticles.Profit_Ups_Particles");
}
