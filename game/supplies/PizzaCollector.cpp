/*
 * Loads a character's carrying capacity from the stored preferences and hands its full indicator
 * and hand control to its supply stack. The stack takes nothing from racks until start() has
 * written the back pointer; after that it reads the capacity through this pointer at each
 * transfer.
 */
#include "game/supplies/PizzaCollector.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "game/character/CharacterMovement.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"

void PizzaCollector::visitFields(engine::FieldVisitor& v) {
    v.visit("isPlayer", isPlayer);
    v.visit("Maximum_CapacityTo_Hold_Pizza", Maximum_CapacityTo_Hold_Pizza);
    v.visit("Current_Holding_Pizza", Current_Holding_Pizza);
    v.visitRequired("stock_Collector", stock_Collector);
    v.visit("Box_Collector", Box_Collector);
    v.visit("pizzaParentTransform", pizzaParentTransform);
    v.visit("Pizza_StackPositions", Pizza_StackPositions);
    v.visit("Pizza_StackValue", Pizza_StackValue);
    v.visit("PlayerAnimator", PlayerAnimator);
    v.visit("IkControl", IkControl);
    v.visit("Max_Canvas", Max_Canvas);
    v.visit("cont", cont);
    v.visit("cha", cha);
}

void PizzaCollector::start() {
    // Comes before the early return, so the capacity is loaded even for a character without a
    // stack.
    CheckCapacity();
    if (!stock_Collector) return;
    stock_Collector->pizzacollector = this;
    stock_Collector->AssignValues(Max_Canvas, Maximum_CapacityTo_Hold_Pizza, IkControl);
}

void PizzaCollector::CheckCapacity() {
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Without the preferences the capacity keeps the value it had, such as the one set in the
    // scene.
    if (!prefs) return;
    Maximum_CapacityTo_Hold_Pizza = isPlayer ? prefs->Get_Player_Capacity() : prefs->Get_Employ_Capacity();
}
