#include "game/customers/Table_Counter.h"

#include "engine/core/field_visitor.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/economy/Currency_Info.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

void Table_Counter::visitFields(engine::FieldVisitor& v) {
    v.visit("upgradeSystem", upgradeSystem);
    v.visit("currency_Info", currency_Info);
    v.visit("pizzaCollector", pizzaCollector);
    v.visit("trigger_Stay", trigger_Stay);
    v.visit("CounterMan", CounterMan);
    v.visit("isCounterManActivated", isCounterManActivated);
    v.visit("counter_pizzaParentTransform", counter_pizzaParentTransform);
    v.visit("isplayerSelling", isplayerSelling);
    v.visit("counter_Pizza_StackValue", counter_Pizza_StackValue);
    v.visit("PizzaPrice", PizzaPrice);
    v.visit("Delay_Time_To_Give_Customer_1_Pizza", Delay_Time_To_Give_Customer_1_Pizza);
    v.visit("Standing_Outline", Standing_Outline);
}
