#pragma once
// The box side of the packing table: the player standing in its zone takes
// one box per physics step, up to its box capacity. The table packs nothing
// new: once its scene boxes are gone it gives no more for the run.
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
}
namespace CustomCollider {
class Generic_Trigger_Stay;
}
class Box_Collector_Ch;
class Packing_Table_Pizza_Drop;
class Pizza_Pool;

class Packing_Table_Pack_Pizza : public engine::Component {
public:
    // Bottom first; filled in the scene.
    std::vector<engine::GameObject*> BoxList;
    float BoxStackValue = 0.0f;
    CustomCollider::Generic_Trigger_Stay* Generic_Trigger_Stay = nullptr;
    // Of the character in the zone, looked up on every report.
    Box_Collector_Ch* box_Collector = nullptr;
    Packing_Table_Pizza_Drop* packing_Table_Pizza_Drop = nullptr;
    Pizza_Pool* Box_Pool = nullptr;
    bool isPackingPizza = false;
    bool ispizzaAvailable = false;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void Triger_Stay(engine::GameObject& other);
    // One box from the table to box_Collector.
    void TransferBoxes();
    void ResetData();

private:
    ReferenceCheck refs_;
};
