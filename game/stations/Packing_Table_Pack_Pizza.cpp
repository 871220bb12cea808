/*
 * Hands the table's boxes to the player, one for each stay report of the zone. Triger_Stay()
 * stores the character's collector in box_Collector and checks whether it may take a box, then
 * TransferBoxes() moves the top one over. The box lists and stack heights on both sides have to
 * change together, because the next transfer builds on them.
 */
#include "game/stations/Packing_Table_Pack_Pizza.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/presentation/Sound_Manager.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/Packing_Table_Pizza_Drop.h"
#include "game/stations/Pizza_Pool.h"
#include "game/stations/StackStep.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/tutorial/FirstTimeHook.h"

void Packing_Table_Pack_Pizza::visitFields(engine::FieldVisitor& v) {
    v.visit("BoxList", BoxList);
    v.visit("BoxStackValue", BoxStackValue);
    v.visitRequired("Generic_Trigger_Stay", Generic_Trigger_Stay);
    v.visit("packing_Table_Pizza_Drop", packing_Table_Pizza_Drop);
    v.visit("Box_Pool", Box_Pool);
    v.visit("isPackingPizza", isPackingPizza);
    v.visit("ispizzaAvailable", ispizzaAvailable);
}

void Packing_Table_Pack_Pizza::onEnable() {
    if (Generic_Trigger_Stay)
        Generic_Trigger_Stay->TriggerStayEvent.add(this, &Packing_Table_Pack_Pizza::Triger_Stay);
}

void Packing_Table_Pack_Pizza::onDisable() {
    if (Generic_Trigger_Stay)
        Generic_Trigger_Stay->TriggerStayEvent.remove(this, &Packing_Table_Pack_Pizza::Triger_Stay);
}

void Packing_Table_Pack_Pizza::Triger_Stay(engine::GameObject& other) {
    if (BoxList.empty()) return;
    box_Collector = other.getComponent<Box_Collector_Ch>();
    if (!box_Collector) return;
    // Employees never take boxes here.
    if (!other.compareTag(Tags::Player)) return;

    // The player must carry no garbage and no pizza; without a PizzaCollector both tests pass.
    PizzaCollector* carried = box_Collector->pizzaCollector;
    const GarbageCollector_Dump* trash = carried ? carried->garbage_collector : nullptr;
    if (trash && trash->TotalActivated_Garbage != 0) return;
    if (carried && carried->Current_Holding_Pizza != 0) return;
    // With a capacity of 3, a count of 2 still gets one box and a count of 3 gets none.
    if (box_Collector->current_Holding_Box >= box_Collector->MaximumCapacity_to_Hold_Box) return;

    if (Sound_Manager* bank = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
        bank && bank->BoxCollectsource) {
        bank->BoxCollectsource->stop();
        bank->BoxCollectsource->play();
    }
    TransferBoxes();
    FirstTimeHook::Fire(*this, Tags::Box_Collected_for_1st_time, "T_18_Box_Collected_for_1st_time",
                        FirstTimeHook::EventForm::NameOnly);
}

// Relies on box_Collector as set by Triger_Stay() and does not test tag, hands or capacity itself,
// so a direct caller has to.
void Packing_Table_Pack_Pizza::TransferBoxes() {
    if (BoxList.empty() || !box_Collector) return;
    engine::GameObject* box = BoxList.back();
    BoxList.pop_back();
    Box_Collector_Ch& visitor = *box_Collector;
    visitor.BoxList.push_back(box);
    visitor.current_Holding_Box += 1;

    PizzaCollector* carried = visitor.pizzaCollector;
    if (box) {
        engine::Transform* hands = carried ? carried->pizzaParentTransform : nullptr;
        if (!hands)
            refs_.warn(*this, "PizzaCollector.pizzaParentTransform (of the character taking boxes)",
                       "its boxes stay where they were taken");
        // The visitor's height is still the old one here, so this box goes on top of what is
        // carried and the next one goes a step higher.
        BoxStack::JumpOnto(*this, *box, hands, visitor.Box_Stack_Value, 2.0f);
    }

    const float step = BoxStack::Step(*this);
    visitor.Box_Stack_Value += step;
    BoxStackValue -= step;

    if (carried && carried->IkControl) carried->IkControl->ikActive = true;
    // The count was already raised above, so the sign comes on with the box that fills the last
    // place.
    if (visitor.current_Holding_Box >= visitor.MaximumCapacity_to_Hold_Box && carried && carried->Max_Canvas)
        carried->Max_Canvas->setActive(true);
}

// Clears the table's state but puts no boxes back into BoxList, so Triger_Stay() returns at once
// until something fills it.
void Packing_Table_Pack_Pizza::ResetData() {
    if (Box_Pool) Box_Pool->ResetData();
    BoxList.clear();
    BoxStackValue = 0.0f;
    ispizzaAvailable = false;
    isPackingPizza = false;
}
