#pragma once
// The drive-thru table: characters drop their boxes on it one per physics
// step; it hands them to the car at the window while someone sells there
// (the player standing at it with empty hands, or the attendant, hired by
// the first packing or drive-thru upgrade), each box paying into its pile.
#include <vector>

#include "engine/core/component.h"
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
class Box_Collector_Ch;
class Machines_Counter_Upgrade_System;

class Car_Reception_Table_Pizza_reciver : public engine::Component {
public:
    // Bottom first.
    std::vector<engine::GameObject*> BoxList;
    engine::Transform* Box_Transform = nullptr;
    float Box_Stack_Value = 0.0f;
    // Of the character at the table, looked up on every report.
    Box_Collector_Ch* BoxCollector = nullptr;
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    bool isplayerSelling = false;
    bool isCounterManActivated = false;
    // The attendant; its animator has the bool "IsGivingPizza".
    engine::GameObject* CounterMan = nullptr;
    // Seconds per box handed over; the stored level (3 when none is stored).
    float delay_for_Giving_Pizza = 0.0f;
    Currency::Currency_Info* currency_Info = nullptr;
    int PizzaPrice = 0;
    // Green while the table sells, white otherwise.
    engine::GameObject* Standing_Outline = nullptr;
    Machines_Counter_Upgrade_System* upgradeSystem = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void Drive_Thru_Table_Speed();
    void ResetData();

    void TriggerStay(engine::GameObject& other);
    void TriggerExit(engine::GameObject& other);

private:
    void dropOneBox(Box_Collector_Ch& visitor);
    void colourOutline(float r, float g, float b);
    ReferenceCheck refs_;
};
