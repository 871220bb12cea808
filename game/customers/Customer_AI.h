#pragma once
// A customer's paying side and sign: pays once per visit at a counter where
// someone sells, and shows its demand over its head.
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"
#include "game/customers/CustomerSpeed.h"

namespace engine {
class GameObject;
class NavAgent;
class Text;
class Transform;
} // namespace engine
namespace CustomCollider {
class Generic_Trigger_Stay;
}
class Table_Counter;
class Counter_Script_For_Customers;
class IKControl;
class CustomerCustomization;

class Customer_AI : public engine::Component {
public:
    // Drawn on activation; 0 after service.
    int demand = 0;
    // Relay of the customer's own trigger volume.
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    engine::Transform* Customer_pizzaParentTransform = nullptr;
    Table_Counter* table_Counter = nullptr;
    // Kept while the zone object stays the same.
    ::Counter_Script_For_Customers* Counter_Script_For_Customers = nullptr;
    float customer_Pizza_StackValue = 0.0f;
    // Paid: may leave the counter.
    bool canGoNow = false;
    bool IsActive = false;
    // Looked up on this object when not set.
    engine::NavAgent* navMeshAgent = nullptr;
    engine::Text* DeemandText = nullptr;
    engine::GameObject* DeemandCanvcas = nullptr;
    IKControl* iKControl = nullptr;
    int Chair_Id_Type_To_Sit = 0;
    bool Is_Paying = false;
    CustomerCustomization* characterCustomozation = nullptr;
    engine::GameObject* ShineParticles = nullptr;
    bool isDelivering = false;

    void visitFields(engine::FieldVisitor& v) override;
    // Draws the demand and takes the customer's own zone reports while active.
    void onEnable() override;
    void onDisable() override;

    void TriggerStay(engine::GameObject& other);
    void UpdateTEXT(int num);
    void MoveToChair();

    // The paid bonus on the agent's speed, shared with the line walk.
    CustomerSpeed walkSpeed;

private:
    engine::Routine selling();

    // Missing scene references, each warned about once.
    ReferenceCheck refs_;
};
