/*
 * Takes boxes from characters onto the table's own stack and keeps the flag that tells whether
 * someone is selling. onEnable() reads the stored upgrades first and then subscribes to the zone,
 * whose stay reports move one box at a time through dropOneBox(). BoxList and Box_Stack_Value
 * change together with the same pair on the visitor. isCounterManActivated decides who rules
 * isplayerSelling: with the attendant hired it stays true, otherwise the player's stay and exit
 * reports switch it.
 */
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/image.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Info.h"
#include "game/presentation/Sound_Manager.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/StackStep.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/tutorial/FirstTimeHook.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

namespace {

void hideFullSign(Box_Collector_Ch& visitor) {
    if (visitor.pizzaCollector && visitor.pizzaCollector->Max_Canvas)
        visitor.pizzaCollector->Max_Canvas->setActive(false);
}

} // namespace

void Car_Reception_Table_Pizza_reciver::visitFields(engine::FieldVisitor& v) {
    v.visit("BoxList", BoxList);
    v.visitRequired("Box_Transform", Box_Transform);
    v.visit("Box_Stack_Value", Box_Stack_Value);
    v.visitRequired("trigger_Stay", trigger_Stay);
    v.visit("isplayerSelling", isplayerSelling);
    v.visit("isCounterManActivated", isCounterManActivated);
    v.visitRequired("CounterMan", CounterMan);
    v.visit("delay_for_Giving_Pizza", delay_for_Giving_Pizza);
    v.visit("currency_Info", currency_Info);
    v.visit("PizzaPrice", PizzaPrice);
    v.visit("Standing_Outline", Standing_Outline);
    v.visitRequired("upgradeSystem", upgradeSystem);
}

void Car_Reception_Table_Pizza_reciver::onEnable() {
    Drive_Thru_Table_Speed();
    if (!trigger_Stay) return;
    trigger_Stay->TriggerStayEvent.add(this, &Car_Reception_Table_Pizza_reciver::TriggerStay);
    trigger_Stay->TriggerExitEvent.add(this, &Car_Reception_Table_Pizza_reciver::TriggerExit);
}

// Mirrors onEnable(); handlers left subscribed would go on taking boxes while the table is off.
void Car_Reception_Table_Pizza_reciver::onDisable() {
    if (!trigger_Stay) return;
    trigger_Stay->TriggerStayEvent.remove(this, &Car_Reception_Table_Pizza_reciver::TriggerStay);
    trigger_Stay->TriggerExitEvent.remove(this, &Car_Reception_Table_Pizza_reciver::TriggerExit);
}

// A missing source costs only what depends on it: without upgradeSystem the old delay stays, and
// without a current environment the delay is already set but the seller flags, attendant and
// outline keep their state.
void Car_Reception_Table_Pizza_reciver::Drive_Thru_Table_Speed() {
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!prefs) return;
    if (upgradeSystem)
        delay_for_Giving_Pizza = static_cast<float>(prefs->Get_Car_Reception_Upgrade(*upgradeSystem));
    int env = 0;
    if (!Player_Prefs_Manager::CurrentEnvironmentId(*this, env)) return;
    // The packing table's marker: either table's first upgrade hires the attendant.
    const bool hired =
        world().store().getInt(
            Player_Prefs_Manager::PerEnvironmentKey(env, Tags::Packaging_Table_Upgrade_1stTime), 0) == 1;
    // An attendant counts as a permanent seller. Without one the flag starts false, and a player
    // with empty hands sets it again at the next stay report.
    isplayerSelling = hired;
    isCounterManActivated = hired;
    if (CounterMan) CounterMan->setActive(hired);
    if (hired)
        colourOutline(0.0f, 1.0f, 0.0f);
    else
        colourOutline(1.0f, 1.0f, 1.0f);
}

void Car_Reception_Table_Pizza_reciver::TriggerStay(engine::GameObject& other) {
    const bool player = other.compareTag(Tags::Player);
    if (!player && !other.compareTag(Tags::Employ)) return;
    BoxCollector = other.getComponent<Box_Collector_Ch>();
    if (!BoxCollector) return;
    if (!player) {
        if (!BoxCollector->BoxList.empty()) {
            dropOneBox(*BoxCollector);
            hideFullSign(*BoxCollector);
        }
        return;
    }
    // A player carrying 2 boxes drops them on two reports, and only the third, with empty hands,
    // starts the selling.
    if (!BoxCollector->BoxList.empty()) {
        dropOneBox(*BoxCollector);
        hideFullSign(*BoxCollector);
        if (Sound_Manager* bank = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
            bank && bank->BoxDropsource) {
            // Stopped first so that the clip starts from its beginning for each box.
            bank->BoxDropsource->stop();
            bank->BoxDropsource->play();
        }
        FirstTimeHook::Fire(*this, Tags::Box_Drop_for_1st_time, "T_19_Box_Drop_for_1st_time",
                            FirstTimeHook::EventForm::NameOnly);
    } else if (!isCounterManActivated) {
        isplayerSelling = true;
        colourOutline(0.0f, 1.0f, 0.0f);
    }
}

void Car_Reception_Table_Pizza_reciver::TriggerExit(engine::GameObject& other) {
    if (!other.compareTag(Tags::Player) || isCounterManActivated) return;
    isplayerSelling = false;
    colourOutline(1.0f, 1.0f, 1.0f);
}

// The visitor's BoxList must not be empty, since back() and pop_back() are undefined then; both
// callers check. The top box goes first, so a stack of A, B, C arrives as C, B, A.
void Car_Reception_Table_Pizza_reciver::dropOneBox(Box_Collector_Ch& visitor) {
    engine::GameObject* box = visitor.BoxList.back();
    visitor.BoxList.pop_back();
    BoxList.push_back(box);
    visitor.current_Holding_Box -= 1;
    if (box) BoxStack::JumpOnto(*this, *box, Box_Transform, Box_Stack_Value, 2.0f);
    const float step = BoxStack::Step(*this);
    // Added only after the jump got the old height: with 0.4 on the table and a step of 0.2, the
    // box is sent to 0.4 and the next one to 0.6.
    Box_Stack_Value += step;
    visitor.Box_Stack_Value -= step;
    if (visitor.pizzaCollector && visitor.pizzaCollector->IkControl)
        visitor.pizzaCollector->IkControl->ikActive = false;
}

// Only forgets the boxes; their objects are not switched off here. Height 0 goes with the empty
// list.
void Car_Reception_Table_Pizza_reciver::ResetData() {
    BoxList.clear();
    Box_Stack_Value = 0.0f;
}

void Car_Reception_Table_Pizza_reciver::colourOutline(float r, float g, float b) {
    engine::Image* image = Standing_Outline ? Standing_Outline->getComponent<engine::Image>() : nullptr;
    if (!image) {
        refs_.warn(*this, "Car_Reception_Table_Pizza_reciver.Standing_Outline (with an Image)",
                   "the standing spot shows no colour");
        return;
    }
    image->color = {r, g, b, 1.0f};
}
