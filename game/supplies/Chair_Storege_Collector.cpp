/*
 * Keeps a chair's supplies as a stack: Recieve puts an item on top, Remove_it takes the top one
 * off, and both change items, TotalProductsAdded and StackValue together. They also keep the work
 * desk's Chairs_To_Fill in step: an arrival takes the chair off that list, and using up the last
 * item puts it back unless the chair is automatic. Drops by the player then fire a first-time hook
 * picked by id.
 */
#include "game/supplies/Chair_Storege_Collector.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/customers/ListOps.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/tutorial/FirstTimeHook.h"

void Chair_Storege_Collector::visitFields(engine::FieldVisitor& v) {
    v.visit("id", id);
    v.visit("items", items);
    v.visit("TotalProductsAdded", TotalProductsAdded);
    v.visitRequired("Product_parent", Product_parent);
    v.visit("StackValue", StackValue);
    v.visit("StackValue_toAdd", StackValue_toAdd);
    v.visit("LandingRotation", LandingRotation);
}

namespace {

constexpr float kJumpHeight = 2.0f;
constexpr float kJumpSeconds = 0.3f;

// Towels and bottles count once in each salon: their keys carry its number.
void fireForThisSalon(const engine::Component& asker, std::string_view name, std::string_view eventName) {
    int env = 0;
    // The key needs a salon number, so without a current salon nothing fires.
    if (!Player_Prefs_Manager::CurrentEnvironmentId(asker, env)) return;
    FirstTimeHook::Fire(asker, Player_Prefs_Manager::PerEnvironmentKey(env, name), eventName);
}

} // namespace

void Chair_Storege_Collector::Recieve(engine::GameObject* gameObject, float stockvalue_add, bool isplayer) {
    if (!gameObject) return;
    // Kept because Remove_it later subtracts it from StackValue.
    StackValue_toAdd = stockvalue_add;
    items.push_back(gameObject);
    TotalProductsAdded += 1;
    engine::Transform& item = gameObject->transform();
    if (Product_parent) {
        item.setParent(Product_parent, true);
        // The target is the height before this item is counted: with StackValue 0.2 and a step of
        // 0.1 it lands at 0.2 and the next one at 0.3.
        engine::tweens(world()).localJump(item, glm::vec3(0.0f, StackValue, 0.0f), kJumpHeight, 1,
                                          kJumpSeconds);
    }
    item.setLocalEulerAngles(LandingRotation);
    StackValue += StackValue_toAdd;

    if (TotalProductsAdded > 0)
        if (Employ_Work_Manager* desk =
                Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
            listRemoveFirst(desk->Chairs_To_Fill, sys);
    if (!refs_.missing(sys, *this, "Chair_Storege_Collector.sys",
                       "its chair's needed-item icon is not hidden"))
        sys->ACTIVATE_Item_Image(false);

    // Employees' drops fill the store in the same way but fire no hook. The id only picks the hook
    // here; it is not compared with the item.
    if (!isplayer) return;
    switch (id) {
    case 0:
        FTUE_();
        break;
    case 1:
        FTUE_Towel();
        break;
    case 2:
        FTUE_Bottles();
        break;
    default:
        break;
    }
}

void Chair_Storege_Collector::Remove_it() {
    if (items.empty()) return;
    engine::GameObject* top = items.back();
    // An item used up while still landing must not keep flying once its pool
    // hands it out again.
    engine::tweens(world()).pause(top->transform());
    // Being inactive is what marks an item as free in a pool such as Item_Pool, which reparents it
    // on reuse, so it can stay under Product_parent until then.
    top->setActive(false);
    top->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    items.pop_back();
    TotalProductsAdded -= 1;
    StackValue -= StackValue_toAdd;

    if (!items.empty() || !sys || sys->IsAutomatic) return;
    if (Employ_Work_Manager* desk =
            Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager")) {
        std::vector<Chair_System*>& toFill = desk->Chairs_To_Fill;
        // Keeps the chair from being listed twice; Recieve calls listRemoveFirst just once per
        // drop.
        if (!listContains(toFill, sys)) toFill.push_back(sys);
    }
}

// Unlike the towel and bottle keys, this one carries no salon number, so it is shared by all
// salons.
void Chair_Storege_Collector::FTUE_() {
    FirstTimeHook::Fire(*this, Tags::Kit_Drop_For_1st_Time, "T_Kit_Drop_At_Cutting_Chair_for_1st_Time");
}

void Chair_Storege_Collector::FTUE_Towel() {
    fireForThisSalon(*this, Tags::Towel_Drop_For_1st_Time, "T_Towel_Drop_For_1st_Time");
}

void Chair_Storege_Collector::FTUE_Bottles() {
    fireForThisSalon(*this, Tags::Bottles_Drop_For_1st_Time, "T_Bottle_Drop_For_1st_Time");
}
