#pragma once
// A storage rack of one supply type: characters take its top item, the store
// keeper fills its slots; every fourth take (or a take from an empty rack)
// calls the keeper.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Store_Keeper;

class Storage_Racks : public engine::Component {
public:
    // Supply type: 0 kit, 1 towel, 2 bottles.
    int id = 0;
    // Where an employee stands to take from this rack.
    engine::Transform* pos_to_Pick = nullptr;
    float StackValue_toAdd = 0.0f;
    // Counts items still flying into their slots.
    int TotalProdutsAdded = 0;
    engine::Transform* Product_Parent = nullptr;
    engine::GameObject* obj_Return = nullptr;
    // Items that have landed, in slot order.
    std::vector<engine::GameObject*> RackObjs;
    // The slots; their count is the capacity.
    std::vector<engine::Transform*> ObjPos;
    int itemSent = 0;
    Store_Keeper* KEEPER = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Every rack that becomes active is filled by a fresh walk of its keeper.
    void onEnable() override;

    // The top item, or nullptr when empty; player drives the tutorial hooks.
    engine::GameObject* Use_Stock(bool player);
    void Fill_Rack(engine::GameObject* obj);
    void Check_Need_To_Fill();
    void FTUE_();
    void FTUE_Towel();
    void FTUE_Bottles();

private:
    void firstTimeHook(std::string_view keyName, std::string_view eventName);
    void land(engine::GameObject* obj);

    ReferenceCheck refs_;
};
