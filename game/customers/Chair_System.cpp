/*
 * Runs one service chair through a visit. Activation registers its kind and, if a staffed chair's
 * store is empty, lists it for filling. A seated customer starts Give_Service on an automatic
 * chair, while a staffed one waits for its server. Both end in ServiceDone, which tells the
 * customer, updates the store and stops sound and smoke. ResetData breaks off a visit at any
 * point, dropping the customer and the running routine together.
 */
#include "game/customers/Chair_System.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/LineMovement.h"
#include "game/customers/ListOps.h"
#include "game/economy/Currency_Info.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FirstTimeHook.h"
#include "game/unlocking/Lock_Area.h"

void Chair_System::visitFields(engine::FieldVisitor& v) {
    v.visit("ChairSystemid", ChairSystemid);
    v.visit("chairs_Sit_Pos", chairs_Sit_Pos);
    v.visit("currentChairLockArea", currentChairLockArea);
    v.visit("currencyInfo", currencyInfo);
    v.visit("TipPerPizza", TipPerPizza);
    v.visit("StackValue", StackValue);
    v.visit("ParentTransform", ParentTransform);
    v.visit("IsAutomatic", IsAutomatic);
    v.visit("TimeOfCutting", TimeOfCutting);
    v.check("TipPerPizza", TipPerPizza >= 0, "a tip cannot be negative");
    // Infinity would pass the >= 0 test, so isfinite has to reject it: the wait in Give_Service
    // would have no end.
    v.check("TimeOfCutting", std::isfinite(TimeOfCutting) && TimeOfCutting >= 0.0f,
            "a service time is a number of seconds, 0 or more");
    v.visit("customer_Sitted", customer_Sitted);
    v.visit("isCustomer_Sitted", isCustomer_Sitted);
    v.visit("Garbage_Throw", Garbage_Throw);
    v.visit("Use_Kits", Use_Kits);
    v.visit("collector", collector);
    v.visit("IsServing", IsServing);
    v.visit("trash_Trigger", trash_Trigger);
    v.visit("Pos_of_service", Pos_of_service);
    v.visit("Pos_of_Garbage_Collector", Pos_of_Garbage_Collector);
    v.visit("Pos_of_ItemDrop", Pos_of_ItemDrop);
    v.visit("Standing_Outline", Standing_Outline);
    v.visit("Looking_Transform", Looking_Transform);
    v.visit("IsAssigned_For_Serving", IsAssigned_For_Serving);
    v.visit("IsAssigned_For_Filling", IsAssigned_For_Filling);
    v.visit("image_BG", image_BG);
    v.visit("Serving_Image_Filler", Serving_Image_Filler);
    v.visit("Garbage_Image", Garbage_Image);
    v.visit("Item_Needed_Image", Item_Needed_Image);
    v.visit("smokeParticle", smokeParticle);
    v.visit("audiosource", audiosource);
    v.visit("playerLookAtTransform", playerLookAtTransform);
    v.visit("CanVinbrate", CanVinbrate);
    v.visit("obj_to_shake", obj_to_shake);
}

namespace {

const glm::vec4 kServingGreen(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kIdleWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Longer than the default 5 second service, so there the shake ends by vibrateit(false) and not by
// running out. A TimeOfCutting above 20 outlasts it.
constexpr float kShakeSeconds = 20.0f;
constexpr float kShakeDegrees = 2.0f;

void show(engine::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

} // namespace

bool Chair_System::storeIsEmpty() const {
    // Zero and negative counts are both empty: 0 asks for supplies, 1 does not.
    return !collector || collector->TotalProductsAdded <= 0;
}

void Chair_System::onEnable() {
    if (Static_Events* events = Salon::events(*this)) events->ChairFree.raise();
    // Chair_Used branches on the seat's own copy, so the copy must be in place before a customer
    // leaves. A later change of the chair's flag reaches the seats at the next activation.
    for (Chair_Positions* seat : chairs_Sit_Pos)
        if (seat) seat->Garbage_Throw = Garbage_Throw;
    if (Chair_Manager* chairs = Salon::get(*this, &Environment_Manager::Chair_Manager, "Chair_Manager"))
        chairs->AddList(ChairSystemid);
    // Automatic chairs get no desk here. A missing store counts as empty and would otherwise put
    // them on the filling list.
    Employ_Work_Manager* desk =
        IsAutomatic ? nullptr
                    : Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager");
    if (desk) {
        // Every activation (each return to the salon) comes here again: a chair
        // listed twice, or listed while stocked, would stall the supply queue,
        // whose first unassigned entry is the only one looked at.
        std::vector<Chair_System*>& toFill = desk->Chairs_To_Fill;
        if (storeIsEmpty() && !listContains(toFill, this)) toFill.push_back(this);
    }
    if (collector) collector->sys = this;
}

// Only the flag is set here. The caller has to fill in customer_Sitted before the service ends, or
// ServiceDone has no customer to tell.
void Chair_System::CustomerSitted() {
    isCustomer_Sitted = true;
    if (IsAutomatic)
        startRoutine(Give_Service());
    else if (storeIsEmpty())
        ACTIVATE_Item_Image(true);
    FTUE_();
}

void Chair_System::ServiceDone() {
    // The flag lets a service end once per seated customer: a second call, or one after ResetData,
    // returns before it touches the store. It is cleared before the customer is told, so a call
    // coming back from there does nothing either.
    if (!isCustomer_Sitted) return;
    isCustomer_Sitted = false;
    if (!refs_.missing(customer_Sitted, *this, "Chair_System.customer_Sitted",
                       "no customer is told it was served"))
        customer_Sitted->Service_Done();
    if (collector) collector->Remove_it();
    particle_Sound_Stop();
    FTUE_Cutting_Done();
}

// An automatic service runs up to the wait and resumes after TimeOfCutting seconds. The shake has
// to be stopped here because ServiceDone stops only the sound and smoke.
engine::Routine Chair_System::Give_Service() {
    particle_Sound();
    vibrateit(true);
    co_await engine::wait(TimeOfCutting);
    vibrateit(false);
    ServiceDone();
}

// Hiding is unconditional, but showing depends on the store still being empty. A call with true on
// a stocked chair leaves the icon as it is and does not hide it.
void Chair_System::ACTIVATE_Item_Image(bool Activate) {
    if (refs_.missing(Item_Needed_Image, *this, "Chair_System.Item_Needed_Image",
                      "the needed-item icon is not shown"))
        return;
    if (!Activate)
        Item_Needed_Image->gameObject().setActive(false);
    else if (storeIsEmpty())
        Item_Needed_Image->gameObject().setActive(true);
}

void Chair_System::ACTIVATE_Garbage_Image(bool Activate) {
    if (!refs_.missing(Garbage_Image, *this, "Chair_System.Garbage_Image", "the trash icon is not shown"))
        Garbage_Image->gameObject().setActive(Activate);
}

// The outline decides for the whole display: without it the background and the filler are not
// switched either. An outline object that has no Image keeps its look, yet the other two are still
// shown.
void Chair_System::Green_Color() {
    if (refs_.missing(Standing_Outline, *this, "Chair_System.Standing_Outline", "the service display is off"))
        return;
    if (auto* outline = Standing_Outline->getComponent<engine::Image>()) outline->color = kServingGreen;
    show(image_BG, true);
    if (Serving_Image_Filler) Serving_Image_Filler->gameObject().setActive(true);
}

void Chair_System::White_Color() {
    if (refs_.missing(Standing_Outline, *this, "Chair_System.Standing_Outline", "the service display is off"))
        return;
    if (auto* outline = Standing_Outline->getComponent<engine::Image>()) outline->color = kIdleWhite;
    show(image_BG, false);
    if (Serving_Image_Filler) Serving_Image_Filler->gameObject().setActive(false);
}

void Chair_System::particle_Sound() {
    if (audiosource) audiosource->play();
    show(smokeParticle, true);
}

void Chair_System::particle_Sound_Stop() {
    if (audiosource) audiosource->stop();
    show(smokeParticle, false);
}

void Chair_System::vibrateit(bool play) {
    // CanVinbrate is tested first, so a chair that does not shake gives no warning about a missing
    // obj_to_shake.
    if (!CanVinbrate || refs_.missing(obj_to_shake, *this, "Chair_System.obj_to_shake",
                                      "the chair does not shake while serving"))
        return;
    engine::TweenEngine& tweens = engine::tweens(world());
    if (play) {
        engine::ShakeSettings shake;
        shake.vibrato = 10;
        shake.randomness = 90.0f;
        shake.fadeOut = true;
        tweens.shakeRotation(obj_to_shake->transform(), kShakeSeconds, kShakeDegrees, shake);
    } else {
        tweens.kill(*obj_to_shake);
    }
}

void Chair_System::FTUE_() {
    FirstTimeHook::Fire(*this, Tags::Cutting_For_1st_Time, "T_Customer_Sitted_for_1st_Time");
}

void Chair_System::FTUE_Cutting_Done() {
    FirstTimeHook::Fire(*this, Tags::Cutting_Done_For_1st_Time, "T_Cutting_Done_for_1st_Time");
}

void Chair_System::ResetData() {
    for (Chair_Positions* seat : chairs_Sit_Pos) {
        if (!seat) continue;
        seat->isEquiped = false;
        seat->isUsed = false;
        seat->isAssignedto_Employ_to_Clean = false;
        // Passing false hides the trash and its icon but does not turn the chair, so the pose is
        // put back separately below.
        seat->Activate_Deactivate_Garbage(false, false);
        // A free seat's chair faces the room again.
        if (seat->canRotate_After_Use && seat->chairObj)
            seat->chairObj->setLocalRotation(seat->startChairRotation);
    }
    StackValue = 0.0f;
    // The salon's customers are sent back to the pool without getting up, so
    // the chair forgets its customer and the work on it here; otherwise a
    // server could later finish the service of a customer who is gone.
    isCustomer_Sitted = false;
    customer_Sitted = nullptr;
    // Ends a Give_Service that is still waiting. Left running, a 5 second service reset after 2
    // seconds could finish on the next customer: one seated at second 3 would be done at second 5,
    // after only 2 seconds.
    stopAllRoutines();
    // The stopped routine no longer reaches its own vibrateit(false), so the shake is ended here.
    if (CanVinbrate && obj_to_shake) engine::tweens(world()).kill(*obj_to_shake);
    IsServing = false;
    IsAssigned_For_Serving = false;
    IsAssigned_For_Filling = false;
    if (trash_Trigger) trash_Trigger->isused = false;
    // Only Service_Needed is cleared of this chair. An entry in Chairs_To_Fill stays, and the
    // listContains check in onEnable keeps the next activation from adding a second one.
    if (Employ_Work_Manager* desk =
            Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
        listRemoveAll(desk->Service_Needed, this);
    if (Item_Needed_Image) Item_Needed_Image->gameObject().setActive(false);
    particle_Sound_Stop();
    // Tested first so that a chair without an outline resets without the warning White_Color would
    // give.
    if (Standing_Outline) White_Color();
}
