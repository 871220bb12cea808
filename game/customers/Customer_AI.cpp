/*
 * Handles a customer's payment at a counter. While the customer stays in a trigger, TriggerStay
 * finds the counter from the zone touched and, once the player is selling there, starts a single
 * sale. The routine waits, speeds the customer up, books the price and sets canGoNow. Is_Paying
 * stays set when the sale ends and so blocks another one, while isDelivering lasts only as long as
 * the sale.
 */
#include "game/customers/Customer_AI.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/save/save_store.h"
#include "engine/ui/text.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Tags.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCustomization.h"
#include "game/customers/Table_Counter.h"
#include "game/economy/Currency_Info.h"
#include "game/supplies/IKControl.h"

namespace {

// A counter without a CounterMan or Animator is passed over, so the sale goes through without the
// animation.
void setGivingPizza(Table_Counter* counter, bool value) {
    if (!counter || !counter->CounterMan) return;
    if (auto* animator = counter->CounterMan->getComponent<engine::Animator>())
        animator->setBool("IsGivingPizza", value);
}

} // namespace

void Customer_AI::visitFields(engine::FieldVisitor& v) {
    v.visit("demand", demand);
    v.visit("trigger_Stay", trigger_Stay);
    v.visit("Customer_pizzaParentTransform", Customer_pizzaParentTransform);
    v.visit("table_Counter", table_Counter);
    v.visit("Counter_Script_For_Customers", Counter_Script_For_Customers);
    v.visit("customer_Pizza_StackValue", customer_Pizza_StackValue);
    v.visit("canGoNow", canGoNow);
    v.visit("IsActive", IsActive);
    v.visit("navMeshAgent", navMeshAgent);
    v.visit("DeemandText", DeemandText);
    v.visit("DeemandCanvcas", DeemandCanvcas);
    v.visit("iKControl", iKControl);
    v.visit("Chair_Id_Type_To_Sit", Chair_Id_Type_To_Sit);
    v.visit("Is_Paying", Is_Paying);
    v.visit("characterCustomozation", characterCustomozation);
    v.visit("ShineParticles", ShineParticles);
    v.visit("isDelivering", isDelivering);
}

void Customer_AI::onEnable() {
    // During the tutorial every sign reads 1.
    const bool tutorialDone = world().hasStore() && world().store().getInt(Tags::TutorialDone, 0) != 0;
    // The upper end is exclusive, so the sign shows 1, 2 or 3. The sale does not depend on it:
    // selling() books PizzaPrice once whatever the number.
    demand = tutorialDone ? world().random().range(1, 4) : 1;
    if (trigger_Stay)
        trigger_Stay->TriggerStayEvent.add(this, &Customer_AI::TriggerStay);
    else
        refs_.warn(*this, "Customer_AI.trigger_Stay", "this customer can never pay");
    if (!navMeshAgent) navMeshAgent = gameObject().getComponent<engine::NavAgent>();
    UpdateTEXT(demand);
    if (ShineParticles) ShineParticles->setActive(false);
}

void Customer_AI::onDisable() {
    // Pairs with the add in onEnable, which runs again on each visit of a pooled customer.
    if (trigger_Stay) trigger_Stay->TriggerStayEvent.remove(this, &Customer_AI::TriggerStay);
    // A sale cut short (the salon was reset) must not leave the customer
    // marked as being sold to: it could never pay on its next visit.
    if (isDelivering) {
        isDelivering = false;
        setGivingPizza(table_Counter, false);
    }
}

void Customer_AI::UpdateTEXT(int num) {
    if (!DeemandText) {
        refs_.warn(*this, "Customer_AI.DeemandText", "the sign shows nothing");
        return;
    }
    // Room for any 32-bit int: the longest, -2147483648, takes 11 characters and the closing zero.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", num);
    DeemandText->setText(std::string_view(digits, static_cast<size_t>(n)));
}

void Customer_AI::MoveToChair() {
    canGoNow = true;
}

void Customer_AI::TriggerStay(engine::GameObject& other) {
    if (!other.compareTag(Tags::PizzaCounter_For_Customers) || Is_Paying) return;
    // A script kept from another zone is dropped, so the customer pays at the counter it stands at
    // now. When the script sits on a parent of the zone, it is looked up again on each call.
    if (Counter_Script_For_Customers && &Counter_Script_For_Customers->gameObject() != &other)
        Counter_Script_For_Customers = nullptr;
    if (!Counter_Script_For_Customers)
        Counter_Script_For_Customers = other.getComponentInParent<::Counter_Script_For_Customers>();
    table_Counter = Counter_Script_For_Customers ? Counter_Script_For_Customers->counter : nullptr;
    if (table_Counter && table_Counter->isplayerSelling && !isDelivering) {
        // Both flags go up before the routine starts, so a further stay call during the wait
        // cannot begin a second sale.
        Is_Paying = true;
        isDelivering = true;
        startRoutine(selling());
    }
}

// Leaving the selling spot during the wait does not cancel the sale.
engine::Routine Customer_AI::selling() {
    // The local copy ties the whole sale to one counter, whatever happens to the member during the
    // wait. TriggerStay has already ruled out null.
    Table_Counter* counter = table_Counter;
    setGivingPizza(counter, true);
    co_await engine::wait(counter->Delay_Time_To_Give_Customer_1_Pizza);
    // Adds 2.5 to the speed: an agent at 3.5 walks at 6 until it is seated or pooled.
    if (navMeshAgent) walkSpeed.paid(*navMeshAgent);
    if (counter->currency_Info)
        counter->currency_Info->AddCurrency(counter->PizzaPrice);
    else
        refs_.warn(*counter, "Table_Counter.currency_Info", "sales at it earn nothing");
    isDelivering = false;
    setGivingPizza(counter, false);
    // Set last, once the price is booked. MoveToChair sets the same flag without a sale.
    canGoNow = true;
}
