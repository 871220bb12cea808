/*
 * Tracks whether someone is selling at the counter and how fast, and shows it in the spot's
 * outline colour. Activation starts two delayed steps: TableSpeed reads the selling delay and the
 * hired flag after 0.5 s, and the spot's handlers are subscribed after 2 s. Until a cashier is
 * hired, TriggerStay and TriggerExit switch isplayerSelling as the player comes and goes. Once
 * isCounterManActivated is set, both handlers return early and TableSpeed alone decides the state.
 */
#include "game/customers/Table_Counter.h"

#include <string>
#include <string_view>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/save/save_store.h"
#include "engine/ui/image.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Info.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

void Table_Counter::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("upgradeSystem", upgradeSystem);
    v.visit("currency_Info", currency_Info);
    v.visit("pizzaCollector", pizzaCollector);
    v.visitRequired("trigger_Stay", trigger_Stay);
    v.visitRequired("CounterMan", CounterMan);
    v.visit("isCounterManActivated", isCounterManActivated);
    v.visit("counter_pizzaParentTransform", counter_pizzaParentTransform);
    v.visit("isplayerSelling", isplayerSelling);
    v.visit("counter_Pizza_StackValue", counter_Pizza_StackValue);
    v.visit("PizzaPrice", PizzaPrice);
    v.visit("Delay_Time_To_Give_Customer_1_Pizza", Delay_Time_To_Give_Customer_1_Pizza);
    v.check("PizzaPrice", PizzaPrice >= 0, "a price cannot be negative");
    v.visitRequired("Standing_Outline", Standing_Outline);
}

void Table_Counter::onEnable() {
    // Reads the current salon's keys, so it must not run once this counter's
    // salon is left; the next entry schedules it again.
    invoke([this] { TableSpeed(); }, 0.5, engine::WhenInactive::Drop);
    startRoutine(subscribeSellingSpot());
}

// Undoes the two adds of subscribeSellingSpot, because the events belong to another object and
// would otherwise still refer to this counter while it is inactive.
void Table_Counter::onDisable() {
    if (!trigger_Stay) return;
    trigger_Stay->TriggerStayEvent.remove(this, &Table_Counter::TriggerStay);
    trigger_Stay->TriggerExitEvent.remove(this, &Table_Counter::TriggerExit);
}

// Deactivation stops this routine, so a counter switched off within the 2 s
// never subscribes.
engine::Routine Table_Counter::subscribeSellingSpot() {
    co_await engine::wait(2.0);
    if (!trigger_Stay) co_return;
    trigger_Stay->TriggerStayEvent.add(this, &Table_Counter::TriggerStay);
    trigger_Stay->TriggerExitEvent.add(this, &Table_Counter::TriggerExit);
}

void Table_Counter::TableSpeed() {
    Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!prefs) return;
    // Without an upgrade system the delay keeps its present value; the hired state below is still
    // read.
    if (upgradeSystem)
        Delay_Time_To_Give_Customer_1_Pizza =
            static_cast<float>(prefs->Get_Customer_Reception_Upgrade(*upgradeSystem));

    int env = 0;
    if (!Player_Prefs_Manager::CurrentEnvironmentId(*this, env)) return;
    // The key is stored per salon, and a missing one reads as 0, so a new salon starts without a
    // cashier. Only the exact value 1 counts as hired.
    const bool hired = world().store().getInt(
                           Player_Prefs_Manager::PerEnvironmentKey(env, Tags::TableUpgrade_1stTime), 0) == 1;
    isCounterManActivated = hired;
    // The flag covers the cashier too, so hiring holds it at true. Without a cashier it drops to
    // false until the next TriggerStay call for the player.
    isplayerSelling = hired;
    if (CounterMan) CounterMan->setActive(hired);
    if (hired)
        colourOutline(0.0f, 1.0f, 0.0f);
    else
        colourOutline(1.0f, 1.0f, 1.0f);
}

// Employees never sell here, and once the cashier is hired the spot changes nothing.
void Table_Counter::TriggerStay(engine::GameObject& other) {
    if (!other.compareTag(Tags::Player) || isCounterManActivated) return;
    isplayerSelling = true;
    colourOutline(0.0f, 1.0f, 0.0f);
}

void Table_Counter::TriggerExit(engine::GameObject& other) {
    // Without the cashier test, the player walking off would clear the isplayerSelling that
    // TableSpeed set for the cashier.
    if (!other.compareTag(Tags::Player) || isCounterManActivated) return;
    isplayerSelling = false;
    colourOutline(1.0f, 1.0f, 1.0f);
}

void Table_Counter::ResetData() {}

// Callers set their selling flags before calling this, so a missing outline costs only the colour.
void Table_Counter::colourOutline(float r, float g, float b) {
    engine::Image* image = Standing_Outline ? Standing_Outline->getComponent<engine::Image>() : nullptr;
    if (!image) {
        refs_.warn(*this, "Table_Counter.Standing_Outline (with an Image)",
                   "the selling spot shows no colour");
        return;
    }
    image->color = {r, g, b, 1.0f};
}
