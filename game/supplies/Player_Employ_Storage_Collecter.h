#pragma once
// A character's supply stack and its transfers: one item per stay report from
// a rack's zone onto the stack, and from the stack into a chair's store.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine
class PizzaCollector;
class Storage_Racks;
class RackTrigger;
class Chair_Storage_Collider;
class Chair_Storege_Collector;
class IKControl;
class EmployAi_Assigning_Work;

class Player_Employ_Storage_Collecter : public engine::Component {
public:
    // Written by the owner when it starts.
    PizzaCollector* pizzacollector = nullptr;
    Storage_Racks* rack = nullptr;
    // Zone markers, kept while the zone object stays the same.
    // Kept while the zone stays the same; a zone may be destroyed meanwhile.
    engine::WeakRef<RackTrigger> trigger;
    engine::WeakRef<Chair_Storage_Collider> Chair_collider;
    Chair_Storege_Collector* chair_storege_collector = nullptr;
    // Local height of the next item taken.
    float StackValue = 0.0f;
    engine::Transform* Product_parent = nullptr;
    // Copies of the owner's indicator and hand control (AssignValues).
    engine::GameObject* Max_Canvas = nullptr;
    int TotalProductsAdded = 0;
    IKControl* iKControl = nullptr;
    // Supply type of the carried items: 0 kit, 1 towel, 2 bottles.
    int ProductType = 0;
    int ChairProduct_ID = 0;
    engine::GameObject* obj_Return = nullptr;
    // Bottom first.
    std::vector<engine::GameObject*> Products;
    float stack_value_to_add = 0.0f;
    // Found on this object when it becomes active; none on the player.
    EmployAi_Assigning_Work* AI = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    // Zones tagged "Rack" give one item per report, zones tagged "Table" with a
    // chair's supply marker take one.
    void onTriggerStay(engine::Collider& other) override;

    // Limit is ignored: the capacity is read from the owner at every transfer.
    void AssignValues(engine::GameObject* Max, int Limit, IKControl* ik);
    // The top item, or nullptr when the stack is empty.
    engine::GameObject* Use_Stock();
    // Takes the top item off and puts it back in its pool (inactive), as the
    // trash box does with the player's supplies. False when the stack was empty.
    bool returnTopToPool();
    // Puts every carried item back as a free pool item (inactive) and leaves
    // the stack empty, for the resets that run when a salon is left.
    void emptyStack();

private:
    void takeFromRack(engine::GameObject& zone);
    void dropAtChair(engine::GameObject& zone);
    void endFillingTask();
    void showFull(bool shown);
    void playPickupSound();

    // Whether the remembered markers still exist (zones can be destroyed).
    ReferenceCheck refs_;
};
