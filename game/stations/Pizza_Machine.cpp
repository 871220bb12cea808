/*
 * Ties a machine to the relay of the zone in front of it while it is active, loads its capacity
 * from the stored preferences and switches its animator on. Handlers added on enable are removed
 * on disable, so both methods must name the same pair. ResetData clears the working state and
 * idles both pools, but leaves the subscriptions, the capacity and the animator as they are.
 */
#include "game/stations/Pizza_Machine.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/stations/Pizza_Pool.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

void Pizza_Machine::visitFields(engine::FieldVisitor& v) {
    Machine::visitFields(v);
    v.visit("trigger_Stay", trigger_Stay);
    v.visitRequired("upgradeSystem", upgradeSystem);
    v.visit("isEnabled", isEnabled);
    v.visit("isEmployComing_to_collect_pizza", isEmployComing_to_collect_pizza);
    v.visit("pizzaCollector", pizzaCollector);
}

void Pizza_Machine::onEnable() {
    if (trigger_Stay) {
        trigger_Stay->TriggerStayEvent.add(this, &Pizza_Machine::TriggerStay);
        trigger_Stay->TriggerExitEvent.add(this, &Pizza_Machine::TriggerExit);
    }
    // Read again on each activation, so a level stored while the machine was inactive is picked up
    // here.
    MachinecheckCapacity();
    isEnabled = true;
    if (machineAnimator)
        machineAnimator->setEnabled(true);
    else
        refs_.warn(*this, "Pizza_Machine.machineAnimator", "the machine does not move");
}

// isEnabled is not cleared here; ResetData does that.
void Pizza_Machine::onDisable() {
    if (!trigger_Stay) return;
    trigger_Stay->TriggerStayEvent.remove(this, &Pizza_Machine::TriggerStay);
    trigger_Stay->TriggerExitEvent.remove(this, &Pizza_Machine::TriggerExit);
}

void Pizza_Machine::MachinecheckCapacity() {
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Without the preferences or the pad, TotalProduct keeps its former value. The preferences are
    // tested first, so the pad is not checked at all when they are absent.
    if (!prefs ||
        refs_.missing(upgradeSystem, *this, "Pizza_Machine.upgradeSystem", "the machine keeps its capacity"))
        return;
    TotalProduct = prefs->Get_Machine_Upgrade(*upgradeSystem);
}

void Pizza_Machine::ResetData() {
    StackValue = 0.0f;
    isEmployComing_to_collect_pizza = false;
    isEnabled = false;
    pizzaCollector = nullptr;
    if (pizza_Product_Pool) pizza_Product_Pool->ResetData();
    if (pizza_Raw_Pool) pizza_Raw_Pool->ResetData();
}

// Nobody takes anything from the machine: it produces nothing.
void Pizza_Machine::TriggerStay(engine::GameObject&) {}
void Pizza_Machine::TriggerExit(engine::GameObject&) {}
