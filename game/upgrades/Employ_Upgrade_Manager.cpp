#include "game/upgrades/Employ_Upgrade_Manager.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/CurrentEnvironment.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/staff/EmployManager.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "game/upgrades/upgrade_panel.h"

using upgrade_panel::prefsOrLog;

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

Employ_Upgrade_Manager* Employ_Upgrade_Manager::Current(std::string_view caller) {
    Environment_Manager* env = CurrentEnvironment();
    if (env && env->EmployUpgrade_Manager) return env->EmployUpgrade_Manager;
    engine::logError(std::string(caller) +
                     ": the current salon has no EmployUpgrade_Manager; nothing was done");
    return nullptr;
}

void Employ_Upgrade_Manager::AssignInitialValues() {
    upgrade_panel::showRows(Employ_DataAssigning, refs_, *this,
                            "Employ_Upgrade_Manager.Employ_DataAssigning.Upgrades_Ui_Button",
                            "a row of the staff panel is not shown");
}

EmployManager* Employ_Upgrade_Manager::roster(std::string_view effect) {
    Environment_Manager* env = CurrentEnvironment();
    EmployManager* r = env ? env->employManager : nullptr;
    refs_.missing(r, *this, "Environment_Manager.employManager", effect);
    return r;
}

void Employ_Upgrade_Manager::UpgradeSpeed(int speed) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Employ_Upgrade_Manager.UpgradeSpeed"))
        prefs->Set_Employ_Speed(speed);
    if (EmployManager* r = roster("the new staff speed applies at the next start")) r->CheckSpeed();
    Particles_To_Play();
}

void Employ_Upgrade_Manager::UpgradeCapacity(int Capacity) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Employ_Upgrade_Manager.UpgradeCapacity"))
        prefs->Set_Employ_Capacity(Capacity);
    if (EmployManager* r = roster("the new staff capacity applies at the next start")) r->CheckCapacity();
    Particles_To_Play();
}

void Employ_Upgrade_Manager::AddEmploy(int employ) {
    if (Player_Prefs_Manager* prefs = prefsOrLog("Employ_Upgrade_Manager.AddEmploy"))
        prefs->Set_Employ_Number(employ);
    if (EmployManager* r = roster("the hired employees come at the next start")) r->ActiveEmploy();
    Particles_To_Play();
}

void Employ_Upgrade_Manager::Particles_To_Play() {
    Environment_Manager* env = CurrentEnvironment();
    if (!env) return;
    env->PlayEmploy_Particles();
    // The show runs on the roster, so it stops with the salon rather than with this panel.
    if (EmployManager* r = roster("no employee is shown")) r->startRoutine(r->dikhady());
}
