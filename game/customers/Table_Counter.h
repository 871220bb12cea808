#pragma once
// The reception counter: sells to a customer while someone sells there (the
// player on the selling spot, or the cashier once hired), after its delay.
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace CustomCollider {
class Generic_Trigger_Stay;
}
namespace Currency {
class Currency_Info;
}
class Machines_Counter_Upgrade_System;
class PizzaCollector;

class Table_Counter : public engine::Component {
public:
    // Its stored level is the selling delay.
    Machines_Counter_Upgrade_System* upgradeSystem = nullptr;
    Currency::Currency_Info* currency_Info = nullptr;
    PizzaCollector* pizzaCollector = nullptr;
    // Relay of the selling spot's zone.
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    // The cashier; its animator has the bool "IsGivingPizza".
    engine::GameObject* CounterMan = nullptr;
    bool isCounterManActivated = false;
    engine::Transform* counter_pizzaParentTransform = nullptr;
    bool isplayerSelling = false;
    float counter_Pizza_StackValue = 0.0f;
    int PizzaPrice = 0;
    float Delay_Time_To_Give_Customer_1_Pizza = 0.0f;
    engine::GameObject* Standing_Outline = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Re-reads the delay in 0.5 s and takes the selling spot's reports from 2 s on.
    void onEnable() override;
    void onDisable() override;

    void TableSpeed();
    void TriggerStay(engine::GameObject& other);
    void TriggerExit(engine::GameObject& other);
    void ResetData();

private:
    // Subscribes the selling spot's handlers 2 s after activation.
    engine::Routine subscribeSellingSpot();
    void colourOutline(float r, float g, float b);
    // Missing scene references, each warned about once.
    ReferenceCheck refs_;
};
