#pragma once
// The product side of the packing table: its packing delay comes from its
// pad's stored level. Characters at it change nothing.
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
}
namespace CustomCollider {
class Generic_Trigger_Stay;
}
class Machines_Counter_Upgrade_System;

class Packing_Table_Pizza_Drop : public engine::Component {
public:
    Machines_Counter_Upgrade_System* upgradeSystem = nullptr;
    // Seconds to pack one product; the stored level (3 when none is stored).
    float Delay_In_Pack_1_Pizza = 0.0f;
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    float counter_Pizza_StackValue = 0.0f;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void Packageing_Table_Speed();
    void ResetData();

    void TriggerStay(engine::GameObject& other);
    void TriggerExit(engine::GameObject& other);

private:
    engine::Routine subscribeLater();
    ReferenceCheck refs_;
};
