#pragma once
// The production machine of a salon: on activation it reads its capacity
// from its pad's stored level and starts its animation. Characters standing
// in front of it change nothing.
#include "game/core/ReferenceCheck.h"
#include "game/stations/Machine.h"

namespace CustomCollider {
class Generic_Trigger_Stay;
}
class Machines_Counter_Upgrade_System;
class PizzaCollector;

class Pizza_Machine : public Machine {
public:
    // Relay of the zone in front of the machine.
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    Machines_Counter_Upgrade_System* upgradeSystem = nullptr;
    bool isEnabled = false;
    bool isEmployComing_to_collect_pizza = false;
    PizzaCollector* pizzaCollector = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // TotalProduct = the stored machine level (5 when none is stored).
    void MachinecheckCapacity();
    void ResetData();

    void TriggerStay(engine::GameObject& other);
    void TriggerExit(engine::GameObject& other);

private:
    ReferenceCheck refs_;
};
