/*
 * Moves supply items one at a time from racks onto a character's stack and from there into chair
 * stores, driven by trigger stay reports. The zone's tag picks the direction. The item list, its
 * count and the height of the next item change together, so each item lands on top of the last.
 * The stack holds one supply type at a time, fixed by the rack that fills it first. For an
 * employee, a full stack sets the drop point and an emptied one ends the filling task.
 */
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/core/SalonGame.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/presentation/Sound_Manager.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/RackTrigger.h"
#include "game/supplies/Storage_Racks.h"

namespace {

// An item taken from a rack jumps onto the top of the stack.
constexpr float kJumpHeight = 2.0f;
constexpr float kJumpSeconds = 0.3f;

} // namespace

void Player_Employ_Storage_Collecter::visitFields(engine::FieldVisitor& v) {
    v.visit("rack", rack);
    v.visit("trigger", trigger);
    v.visit("Chair_collider", Chair_collider);
    v.visit("chair_storege_collector", chair_storege_collector);
    v.visit("StackValue", StackValue);
    v.visitRequired("Product_parent", Product_parent);
    v.visit("TotalProductsAdded", TotalProductsAdded);
    v.visit("ProductType", ProductType);
    v.visit("ChairProduct_ID", ChairProduct_ID);
    v.visit("obj_Return", obj_Return);
    v.visit("Products", Products);
    v.visit("stack_value_to_add", stack_value_to_add);
}

void Player_Employ_Storage_Collecter::onEnable() {
    AI = gameObject().getComponent<EmployAi_Assigning_Work>();
}

void Player_Employ_Storage_Collecter::AssignValues(engine::GameObject* Max, int /*Limit*/, IKControl* ik) {
    Max_Canvas = Max;
    iKControl = ik;
}

void Player_Employ_Storage_Collecter::onTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.compareTag(Tags::Rack))
        takeFromRack(zone);
    else if (zone.compareTag(Tags::Table))
        dropAtChair(zone);
}

void Player_Employ_Storage_Collecter::takeFromRack(engine::GameObject& zone) {
    if (refs_.missing(pizzacollector, *this, "Player_Employ_Storage_Collecter.pizzacollector",
                      "nothing is taken from racks (the owner's PizzaCollector has not started)"))
        return;
    const GarbageCollector_Dump* trash = pizzacollector->garbage_collector;
    // Trash blocks supplies: while the character has active garbage, the rack gives nothing.
    if (trash && trash->TotalActivated_Garbage != 0) return;

    // Stay reports repeat for the same zone, so the component lookup runs only when the zone
    // changes or the remembered marker is gone.
    if (!trigger || &trigger->gameObject() != &zone) trigger = zone.getComponent<RackTrigger>();
    if (!trigger) return;
    rack = trigger->storageRack;
    if (!rack) return;

    // An employee crossing another rack's zone takes nothing; only its assigned rack serves it.
    if (AI && AI->Current_racks != rack) return;

    // An empty stack adopts this rack's type and item height, and other types are refused until it
    // is empty again. This happens even if no item is taken afterwards, so standing at a rack can
    // be enough to change ProductType.
    if (Products.empty()) {
        ProductType = rack->id;
        stack_value_to_add = rack->StackValue_toAdd;
    }
    if (rack->id != ProductType) return;

    const int capacity = pizzacollector->Maximum_CapacityTo_Hold_Pizza;
    if (TotalProductsAdded >= capacity) {
        // A lowered capacity keeps what is carried; the stack just counts as full.
        showFull(true);
        // Reports keep coming while the stack is full; the isMoving test keeps an employee already
        // under way from being sent again.
        if (AI && !AI->isMoving) AI->setDropPoint();
        return;
    }

    // An item still flying into its slot keeps the rack closed until it lands.
    if (rack->TotalProdutsAdded <= 0 || static_cast<int>(rack->RackObjs.size()) < rack->TotalProdutsAdded)
        return;
    // Tested before Use_Stock, because an item taken off the rack with no parent to go to would
    // belong to neither side.
    if (!Product_parent) return;

    engine::GameObject* item = rack->Use_Stock(pizzacollector->isPlayer);
    if (!item) return;
    Products.push_back(item);
    TotalProductsAdded = static_cast<int>(Products.size());

    engine::Transform& t = item->transform();
    // Parented before the jump, since the jump's target is local to the stack. Starting from 0
    // with a step of 0.2, the third item lands at height 0.4.
    t.setParent(Product_parent, true);
    engine::tweens(world()).localJump(t, glm::vec3(0.0f, StackValue, 0.0f), kJumpHeight, 1, kJumpSeconds);
    StackValue += stack_value_to_add;

    if (iKControl) iKControl->ikActive = true;
    playPickupSound();

    // Tested again after the take, so an employee leaves with the item that fills the stack and
    // need not wait for another report: with capacity 4, the fourth take does it.
    if (TotalProductsAdded >= capacity) {
        showFull(true);
        if (AI) AI->setDropPoint();
    }
}

void Player_Employ_Storage_Collecter::dropAtChair(engine::GameObject& zone) {
    if (!Chair_collider || &Chair_collider->gameObject() != &zone)
        Chair_collider = zone.getComponent<Chair_Storage_Collider>();
    if (!Chair_collider) return; // a trash zone, also tagged "Table"
    chair_storege_collector = Chair_collider->collector;
    Chair_Storege_Collector* store = chair_storege_collector;
    if (!store) return;

    // A filling employee delivers only to the chair of its current task. The player has no AI and
    // passes this test.
    if (AI && AI->isFilling && (!AI->Current_system || AI->Current_system->collector != store)) return;
    if (store->id != ProductType) return;

    // Reached when the stack was already empty on this report. An employee standing here with an
    // open task is released; otherwise the task ends below, in the same report as the last item.
    if (Products.empty()) {
        showFull(false);
        if (AI && !AI->isMoving && AI->isFilling) {
            endFillingTask();
            AI->delay_In_Check();
        }
        return;
    }

    // The result can be null although the stack was not empty, if the slot held no object; the
    // count has dropped all the same.
    engine::GameObject* item = Use_Stock();
    if (item) store->Recieve(item, stack_value_to_add, pizzacollector && pizzacollector->isPlayer);
    if (AI && Products.empty()) {
        endFillingTask();
        AI->delay_In_Check();
    }
    showFull(false);
}

// Requires AI, which both callers test first. Both then call delay_In_Check, by which time
// isFilling is cleared and the chair has left the queue.
void Player_Employ_Storage_Collecter::endFillingTask() {
    AI->isFilling = false;
    Chair_System* chair = AI->Current_system;
    if (Employ_Work_Manager* desk =
            Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager")) {
        std::vector<Chair_System*>& queue = desk->Chairs_To_Fill;
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (*it == chair) {
                // Erasing invalidates the iterator, so the loop must end here; only the first
                // match is removed.
                queue.erase(it);
                break;
            }
        }
    }
    if (chair) chair->IsAssigned_For_Filling = false;
}

// Takes from the back, so items leave in reverse order of pickup. The height falls by the same
// step it rose by, which works because this class changes the step only while the stack is empty:
// two items of 0.3 go 0.6, 0.3, 0.
engine::GameObject* Player_Employ_Storage_Collecter::Use_Stock() {
    if (Products.empty()) return nullptr;
    obj_Return = Products.back();
    Products.pop_back();
    TotalProductsAdded = static_cast<int>(Products.size());
    if (obj_Return) obj_Return->transform().setParent(nullptr, true);
    StackValue -= stack_value_to_add;
    if (TotalProductsAdded <= 0 && iKControl) iKControl->ikActive = false;
    return obj_Return;
}

bool Player_Employ_Storage_Collecter::returnTopToPool() {
    if (Products.empty()) return false;
    if (engine::GameObject* item = Use_Stock()) {
        // Still jumping onto the stack: the jump must not carry it on once it is back in its pool.
        engine::tweens(world()).kill(*item);
        item->setActive(false);
    }
    showFull(false);
    // True also when the slot held no object, so emptyStack goes on to the items below it.
    return true;
}

void Player_Employ_Storage_Collecter::emptyStack() {
    while (returnTopToPool()) {
    }
    // Needed for a stack that was empty from the start: the loop then does nothing, and the hand
    // control would keep its old state.
    if (iKControl) iKControl->ikActive = false;
    showFull(false);
}

void Player_Employ_Storage_Collecter::showFull(bool shown) {
    if (Max_Canvas) Max_Canvas->setActive(shown);
}

void Player_Employ_Storage_Collecter::playPickupSound() {
    Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
    engine::AudioSource* source = sounds ? sounds->PizzaCollectsource : nullptr;
    if (!source) return;
    // Restarted, so every item gives a fresh pickup sound.
    source->stop();
    source->play();
}
