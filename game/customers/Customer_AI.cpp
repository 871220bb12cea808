#include "game/customers/Customer_AI.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/text.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCustomization.h"
#include "game/customers/Table_Counter.h"
#include "game/supplies/IKControl.h"

void Customer_AI::visitFields(engine::FieldVisitor& v) {
    v.visit("demand", demand);
    v.visit("trigger_Stay", trigger_Stay);
    v.visit("Customer_pizzaParentTransform", Customer_pizzaParentTransform);
    v.visit("table_Counter", table_Counter);
    v.visit("Counter_Script_For_Customers", Counter_Script_For_Customers);
    v.visit("customer_Pizza_StackValue", customer_Pizza_StackValue);
    v.visit("canGoNow", canGoNow);
    v.visit("IsActive", IsActive);
    // navMeshAgent joins once the navigation agent component exists.
    v.visit("DeemandText", DeemandText);
    v.visit("DeemandCanvcas", DeemandCanvcas);
    v.visit("iKControl", iKControl);
    v.visit("Chair_Id_Type_To_Sit", Chair_Id_Type_To_Sit);
    v.visit("Is_Paying", Is_Paying);
    v.visit("characterCustomozation", characterCustomozation);
    v.visit("ShineParticles", ShineParticles);
    v.visit("isDelivering", isDelivering);
}
