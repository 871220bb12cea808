/*
 * Applies a staff level and keeps the staff panel's rows in step with their tables. A table's
 * Reward finds this component through Current and calls a level method, which writes the value to
 * Player_Prefs_Manager, has the EmployManager act on it and ends with the effects. The level index
 * is not touched here: the caller advances it, then calls AssignInitialValues to refresh the rows.
 */
#include "game/upgrades/Employ_Upgrade_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/staff/EmployManager.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "game/upgrades/upgrade_panel.h"

void Employ_Upgrade_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Upgrade_Active", Player_Upgrade_Active);
    v.visit("InsufficientCash_Panel", InsufficientCash_Panel);
    v.visit("Employ_DataAssigning", Employ_DataAssigning);
}

void Employ_Upgrade_Manager::onEnable() {
    AssignInitialValues();
}

void Employ_Upgrade_Manager::onDisable() {
    upgrade_panel::close(Player_Upgrade_Active, InsufficientCash_Panel);
}

Employ_Upgrade_Manager* Employ_Upgrade_Manager::Current(const engine::Component& asker) {
    return Salon::get(asker, &Environment_Manager::EmployUpgrade_Manager, "EmployUpgrade_Manager");
}

void Employ_Upgrade_Manager::AssignInitialValues() {
    upgrade_panel::showRows(Employ_DataAssigning, refs_, *this,
                            "Employ_Upgrade_Manager.Employ_DataAssigning.Upgrades_Ui_Button",
                            "a row of the staff panel is not shown");
}

// The value is stored before CheckSpeed runs, because that call takes no argument and has to find
// the new speed for itself. The two lookups are independent: without an EmployManager the speed is
// still stored.
void Employ_Upgrade_Manager::UpgradeSpeed(int speed) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Employ_Speed(speed);
    if (EmployManager* r = Salon::get(*this, &Environment_Manager::employManager, "employManager"))
        r->CheckSpeed();
    Particles_To_Play();
}

void Employ_Upgrade_Manager::UpgradeCapacity(int Capacity) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Employ_Capacity(Capacity);
    if (EmployManager* r = Salon::get(*this, &Environment_Manager::employManager, "employManager"))
        r->CheckCapacity();
    Particles_To_Play();
}

void Employ_Upgrade_Manager::AddEmploy(int employ) {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Employ_Number(employ);
    if (EmployManager* r = Salon::get(*this, &Environment_Manager::employManager, "employManager"))
        r->ActiveEmploy();
    Particles_To_Play();
}

// Without a current salon neither the effects nor the routine start; without an EmployManager the
// effects still play.
void Employ_Upgrade_Manager::Particles_To_Play() {
    Environment_Manager* env = Salon::of(*this);
    if (!env) return;
    env->PlayEmploy_Particles();
    // The show runs on the roster, so it stops with the salon rather than with this panel.
    if (EmployManager* r = Salon::get(*this, &Environment_Manager::employManager, "employManager"))
        r->startRoutine(r->dikhady());
}
