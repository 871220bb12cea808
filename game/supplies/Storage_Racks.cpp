/*
 * Keeps a rack's stock and calls the keeper as it is used. An item is counted when its jump starts
 * but listed only when it lands, so the count runs ahead of the list while items fly, and a take
 * succeeds only if the top counted item has landed. Takes and refills share one counter that paces
 * the restock event. The player's takes also drive one-time tutorial steps and analytics events.
 */
#include "game/supplies/Storage_Racks.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/services/CustomAnaltyics.h"
#include "game/supplies/Store_Keeper.h"
#include "game/tutorial/FTUETutorial.h"

namespace {

// Every this many items taken, the keeper is called.
constexpr int kItemsPerRestockCall = 4;
// A filled item jumps into its slot and lies there turned a quarter.
constexpr float kJumpHeight = 2.0f;
constexpr float kJumpSeconds = 0.5f;
const glm::vec3 kLandedEuler{0.0f, 90.0f, 0.0f};

} // namespace

void Storage_Racks::visitFields(engine::FieldVisitor& v) {
    v.visit("id", id);
    v.visit("pos_to_Pick", pos_to_Pick);
    v.visit("StackValue_toAdd", StackValue_toAdd);
    v.visit("TotalProdutsAdded", TotalProdutsAdded);
    v.visitRequired("Product_Parent", Product_Parent);
    v.visit("obj_Return", obj_Return);
    v.visit("RackObjs", RackObjs);
    v.visit("ObjPos", ObjPos);
    v.visit("itemSent", itemSent);
    v.visitRequired("KEEPER", KEEPER);
}

void Storage_Racks::onEnable() {
    // Room for one item per slot, so landing items need not make the list reallocate.
    RackObjs.reserve(ObjPos.size());
    if (KEEPER) KEEPER->Fill_It();
}

engine::GameObject* Storage_Racks::Use_Stock(bool player) {
    // The list is also empty while every counted item is still in flight, so the keeper can be
    // called although a refill has begun. This path leaves itemSent alone.
    if (RackObjs.empty()) {
        if (Static_Events* events = Salon::events(*this)) events->Stock_Used.raise();
        return nullptr;
    }
    // With 5 counted and 4 landed, top is 4, outside a list of four, so nothing is given until the
    // fifth lands. Once it has, index 4 is the last entry.
    const int top = TotalProdutsAdded - 1;
    if (top < 0 || top >= static_cast<int>(RackObjs.size())) {
        // The top slot's item is still flying in (or the scene's counts disagree):
        // there is no landed item at the top to give.
        if (top < 0)
            refs_.warn(*this, "Storage_Racks.TotalProdutsAdded",
                       "it is 0 while RackObjs lists items, so nothing is given from this rack");
        return nullptr;
    }
    obj_Return = RackObjs[static_cast<size_t>(top)];
    RackObjs.erase(RackObjs.begin() + top);
    TotalProdutsAdded -= 1;
    if (obj_Return) obj_Return->transform().setParent(nullptr, true);

    itemSent += 1;
    if (player) {
        // Called on each take by the player; firstTimeHook itself decides whether it is the first.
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
    if (itemSent >= kItemsPerRestockCall) {
        if (Static_Events* events = Salon::events(*this)) events->Stock_Used.raise();
        itemSent = 0;
    }
    return obj_Return;
}

void Storage_Racks::Fill_Rack(engine::GameObject* obj) {
    // No item (an exhausted pool that may not grow) leaves the slot empty.
    if (obj && TotalProdutsAdded >= 0 && TotalProdutsAdded < static_cast<int>(ObjPos.size())) {
        // The count before the increment is the index of the next free slot: with 2 counted, the
        // item goes to ObjPos[2], the third slot.
        engine::Transform* slot = ObjPos[static_cast<size_t>(TotalProdutsAdded)];
        if (!refs_.missing(slot, *this, "Storage_Racks.ObjPos", "a slot without a transform stays empty")) {
            // Counted at launch, not on landing; otherwise the next report could send a second
            // item to the same slot.
            TotalProdutsAdded += 1;
            obj->setActive(true);
            obj->transform().setParent(nullptr, true);
            engine::tweens(world())
                .jump(obj->transform(), slot->position(), kJumpHeight, 1, kJumpSeconds)
                .ease(engine::Ease::Linear)
                .link(*this)
                .onComplete([this, obj] { land(obj); });
        }
    }
    // Each call restarts the count, even if no item was placed. After three takes and one refill,
    // four more takes are needed before the keeper is called.
    itemSent = 0;
}

// Runs when a jump completes. Jumps start in slot order and last equally long, so items are listed
// in slot order, which the index test in Use_Stock relies on.
void Storage_Racks::land(engine::GameObject* obj) {
    RackObjs.push_back(obj);
    engine::Transform& t = obj->transform();
    t.setLocalRotation(engine::Transform::fromEuler(kLandedEuler));
    if (Product_Parent) t.setParent(Product_Parent, true);
}

void Storage_Racks::Check_Need_To_Fill() {
    if (itemSent < kItemsPerRestockCall) return;
    if (Static_Events* events = Salon::events(*this)) events->Stock_Used.raise();
    itemSent = 0;
}

void Storage_Racks::FTUE_() {
    firstTimeHook(Tags::KIT_Collected_For_1st_Time, "T_Kit_Colected_For_1st_Time");
}

void Storage_Racks::FTUE_Towel() {
    firstTimeHook(Tags::Towel_Collected_For_1st_Time, "T_Towel_Collected_For_1st_Time");
}

void Storage_Racks::FTUE_Bottles() {
    firstTimeHook(Tags::Bottles_Collected_For_1st_Time, "T_Bottles_Collected_For_1st_Time");
}

// Acts once per environment and key, and only until the tutorial is done. The player's later takes
// stop at the stored key.
void Storage_Racks::firstTimeHook(std::string_view keyName, std::string_view eventName) {
    engine::SaveStore& store = world().store();
    if (store.getInt(Tags::TutorialDone, 0) != 0) return;
    int environment = 0;
    // With no known environment nothing is recorded, so a later take can still trigger the hook.
    if (!Player_Prefs_Manager::CurrentEnvironmentId(*this, environment)) return;
    const KeyText key = Player_Prefs_Manager::PerEnvironmentKey(environment, keyName);
    if (store.getInt(key, 0) != 0) return;
    {
        // The key and the step it advances belong together: a crash between
        // them would leave the tutorial waiting for a hook that never fires again.
        auto batch = store.batch();
        store.setInt(key, 1);
        if (FTUETutorial* tutorial = Salon::get(*this, &Environment_Manager::fTUETutorial, "fTUETutorial"))
            tutorial->Checkpoint();
    }
    if (CustomAnaltyics* analytics = CustomAnaltyics::instance(world())) {
        KeyText name(eventName);
        // Read after Checkpoint() has run, so the number in the event name reflects a step change
        // made there.
        name.add(store.getInt(Tags::CurrentTutorial_No, 0));
        analytics->CustomEvent(name.view());
    }
}
