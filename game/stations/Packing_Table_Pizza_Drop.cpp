/*
 * Loads the packing delay from the stored upgrade level and subscribes two empty handlers to the
 * zone after a wait. Each enable starts both steps, and each disable removes the handlers again.
 */
#include "game/stations/Packing_Table_Pizza_Drop.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

void Packing_Table_Pizza_Drop::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("upgradeSystem", upgradeSystem);
    v.visit("Delay_In_Pack_1_Pizza", Delay_In_Pack_1_Pizza);
    v.visit("trigger_Stay", trigger_Stay);
    v.visit("counter_Pizza_StackValue", counter_Pizza_StackValue);
}

void Packing_Table_Pizza_Drop::onEnable() {
    Packageing_Table_Speed();
    // The delay is read at once and does not wait for the subscription.
    startRoutine(subscribeLater());
}

// Deactivation stops the routine, so a table switched off within the 2 s never subscribes.
engine::Routine Packing_Table_Pizza_Drop::subscribeLater() {
    co_await engine::wait(2.0);
    // Tested only now, so a zone assigned during the wait still counts.
    if (!trigger_Stay) co_return;
    trigger_Stay->TriggerStayEvent.add(this, &Packing_Table_Pizza_Drop::TriggerStay);
    trigger_Stay->TriggerExitEvent.add(this, &Packing_Table_Pizza_Drop::TriggerExit);
}

// Within the first 2 s this runs before anything was added, so remove has to accept handlers that
// are not subscribed.
void Packing_Table_Pizza_Drop::onDisable() {
    if (!trigger_Stay) return;
    trigger_Stay->TriggerStayEvent.remove(this, &Packing_Table_Pizza_Drop::TriggerStay);
    trigger_Stay->TriggerExitEvent.remove(this, &Packing_Table_Pizza_Drop::TriggerExit);
}

void Packing_Table_Pizza_Drop::Packageing_Table_Speed() {
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Returning early keeps the last delay: the scene's value, or the one read on an earlier
    // enable.
    if (!prefs || refs_.missing(upgradeSystem, *this, "Packing_Table_Pizza_Drop.upgradeSystem",
                                "the table keeps its packing delay"))
        return;
    Delay_In_Pack_1_Pizza = static_cast<float>(prefs->Get_Packaging_Table_Upgrade(*upgradeSystem));
}

void Packing_Table_Pizza_Drop::ResetData() {
    counter_Pizza_StackValue = 0.0f;
}

// Nothing is dropped for packing here: the table's boxes are the scene's.
void Packing_Table_Pizza_Drop::TriggerStay(engine::GameObject&) {}
void Packing_Table_Pizza_Drop::TriggerExit(engine::GameObject&) {}
