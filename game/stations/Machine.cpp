/*
 * Holds the machine's capacity, pools and animator as plain fields and reads the height of its
 * product stack once at start.
 */
#include "game/stations/Machine.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/stations/Pizza_Pool.h"

void Machine::visitFields(engine::FieldVisitor& v) {
    v.visit("TotalProduct", TotalProduct);
    v.visit("Final_Stack_Position", Final_Stack_Position);
    v.visit("StackValue", StackValue);
    v.visit("pizza_Product_Pool", pizza_Product_Pool);
    v.visit("pizza_Raw_Pool", pizza_Raw_Pool);
    v.visit("machineAnimator", machineAnimator);
}

void Machine::start() {
    // Without a Final_Stack_Position the value loaded into StackValue stays.
    if (Final_Stack_Position) StackValue = Final_Stack_Position->transform().localPosition().y;
}
