/*
 * Runs a car's order at the counter, from drawing the demand to taking the last box. Contact with
 * the counter zone drives it: a stay call either releases a car that holds enough boxes, or shows
 * the demand and, with a seller and stock present, starts a hand-over. The isDelivering flag
 * allows one hand-over at a time, so boxes change hands singly. Stop marks a waiting car, and the
 * horn sounds at intervals while it is set.
 */
#include "game/stations/Car_Ai.h"

#include <cstdio>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/text.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Info.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/StackStep.h"
#include "game/tutorial/FirstTimeHook.h"

namespace {

constexpr float kHornEvery = 10.0f;
// Subtracted once per update whatever the frame length: 10 takes about 600 updates, which is 10 s
// only at 60 frames per second.
constexpr float kHornStepPerFrame = 1.0f / 60.0f;

} // namespace

void Car_Ai::visitFields(engine::FieldVisitor& v) {
    v.visit("demand", demand);
    v.visit("Box_List", Box_List);
    v.visit("Customer_pizzaParentTransform", Customer_pizzaParentTransform);
    v.visitRequired("trigger_Stay", trigger_Stay);
    v.visit("table_Counter", table_Counter);
    v.visit("Stop", Stop);
    v.visit("canGoNow", canGoNow);
    v.visit("isDelivering", isDelivering);
    v.visit("IsActive", IsActive);
    v.visit("DeemandText", DeemandText);
    v.visit("DeemandCanvcas", DeemandCanvcas);
    v.visit("CarHornAudio", CarHornAudio);
    v.visit("timetoHorn", timetoHorn);
}

void Car_Ai::onEnable() {
    const bool tutorialDone = world().hasStore() && world().store().getInt(Tags::TutorialDone, 0) != 0;
    // Without a save store the tutorial counts as not done, so the car asks for a single box.
    demand = tutorialDone ? world().random().range(1, 4) : 1;
    // Paired with the removal in onDisable, so a car that is switched off and on again is not
    // subscribed twice.
    if (trigger_Stay) trigger_Stay->TriggerStayEvent.add(this, &Car_Ai::TriggerStay);
    UpdateTEXT(demand);
}

void Car_Ai::onDisable() {
    if (trigger_Stay) trigger_Stay->TriggerStayEvent.remove(this, &Car_Ai::TriggerStay);
    // A hand-over cut short must not keep the car from ever being served again.
    if (isDelivering) {
        // A routine cut off during its wait does not reach its own last lines, so the flag and the
        // counter man's pose are put back here.
        isDelivering = false;
        setGivingPizza(false);
    }
}

void Car_Ai::update() {
    if (!Stop) {
        // Silences a horn still sounding when the car is released. The countdown is left as it
        // stands and goes on from there at the next stop.
        if (CarHornAudio && CarHornAudio->isPlaying()) CarHornAudio->stop();
        return;
    }
    if (timetoHorn <= 0.0f) {
        timetoHorn = kHornEvery;
        if (CarHornAudio) CarHornAudio->play();
    } else {
        timetoHorn -= kHornStepPerFrame;
    }
}

void Car_Ai::UpdateTEXT(int num) {
    if (!DeemandText) return;
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", num);
    DeemandText->setText(std::string_view(digits, static_cast<size_t>(n)));
}

void Car_Ai::MoveToChair() {
    canGoNow = true;
}

void Car_Ai::TriggerStay(engine::GameObject& other) {
    if (!other.compareTag(Tags::PizzaCounter_For_Cars)) return;
    Stop = true;
    // The demand stays fixed while the list grows. With a demand of 3, two boxes keep the car
    // waiting, and the stay call after the third lets it go.
    if (static_cast<int>(Box_List.size()) >= demand) {
        canGoNow = true;
        Stop = false;
        FirstTimeHook::Fire(*this, Tags::Serving_Box_For_1st_Time, "T_20_serve_Box_for_1st_time",
                            FirstTimeHook::EventForm::NameOnly);
        return;
    }
    if (DeemandCanvcas) DeemandCanvcas->setActive(true);
    table_Counter = other.getComponentInParent<Car_Reception_Table_Pizza_reciver>();
    if (!table_Counter) return;
    if (table_Counter->isplayerSelling && !table_Counter->BoxList.empty() && !isDelivering) {
        // Set before the routine starts, because stay calls keep coming during its wait and would
        // otherwise start more hand-overs.
        isDelivering = true;
        startRoutine(handOver());
    }
}

void Car_Ai::setGivingPizza(bool value) {
    // The counter man is optional; without him the box changes hands with no animation.
    if (!table_Counter || !table_Counter->CounterMan) return;
    if (auto* animator = table_Counter->CounterMan->getComponent<engine::Animator>())
        animator->setBool("IsGivingPizza", value);
}

// The box is taken from the table when the wait ends: whatever is on the
// table then (the seller may have gone meanwhile).
engine::Routine Car_Ai::handOver() {
    // Kept in a local because stay calls may reassign table_Counter during the wait. The box, the
    // stack height and the payment must all belong to the same table.
    Car_Reception_Table_Pizza_reciver* table = table_Counter;
    setGivingPizza(true);
    co_await engine::wait(table->delay_for_Giving_Pizza);
    if (!table->BoxList.empty()) {
        engine::GameObject* box = table->BoxList.back();
        table->BoxList.pop_back();
        Box_List.push_back(box);
        if (box) BoxStack::JumpOnto(*this, *box, Customer_pizzaParentTransform, 0.0f, 10.0f);
        // Lowers the table's stack height along with the list, so the two stay in step.
        table->Box_Stack_Value -= BoxStack::Step(*this);
        // Counted after the box is added: with a demand of 3, the first box leaves 2 on the sign,
        // and at 0 the sign is hidden.
        const int left = demand - static_cast<int>(Box_List.size());
        UpdateTEXT(left);
        if (left <= 0 && DeemandCanvcas) DeemandCanvcas->setActive(false);
        if (table->currency_Info)
            table->currency_Info->AddCurrency(table->PizzaPrice);
        else
            refs_.warn(*table, "Car_Reception_Table_Pizza_reciver.currency_Info",
                       "boxes sold there earn nothing");
    }
    // Also reached when the table was emptied during the wait, so a later stay call can try again.
    isDelivering = false;
    setGivingPizza(false);
}
