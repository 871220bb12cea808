#include "game/supplies/PizzaCollector.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"

void PizzaCollector::visitFields(engine::FieldVisitor& v) {
    v.visit("isPlayer", isPlayer);
    v.visit("Maximum_CapacityTo_Hold_Pizza", Maximum_CapacityTo_Hold_Pizza);
    v.visit("Current_Holding_Pizza", Current_Holding_Pizza);
    v.visit("stock_Collector", stock_Collector);
    // Box_Collector and cont join once their components are in.
    v.visit("pizzaParentTransform", pizzaParentTransform);
    v.visit("Pizza_StackPositions", Pizza_StackPositions);
    v.visit("Pizza_StackValue", Pizza_StackValue);
    v.visit("PlayerAnimator", PlayerAnimator);
    v.visit("IkControl", IkControl);
    v.visit("Max_Canvas", Max_Canvas);
    v.visit("cha", cha);
}
