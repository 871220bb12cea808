#include "game/supplies/GarbageCollector_Dump.h"

#include "game/presentation/DebugLog.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/routine/delayed_fn.h"
#include "game/core/CurrentEnvironment.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Tags.h"
#include "game/presentation/My_Vibration.h"
#include "game/presentation/Sound_Manager.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FirstTimeHook.h"

namespace {

constexpr int kPiecesPerPickup = 3;
constexpr double kStepSeconds = 0.05;
constexpr double kSoundBankDelay = 2.0;

Sound_Manager* soundBank() {
    Environment_Manager* env = CurrentEnvironment();
    return env ? env->Sound_Manager : nullptr;
}

} // namespace

void GarbageCollector_Dump::visitFields(engine::FieldVisitor& v) {
    v.visit("Garbage", Garbage);
    v.visit("TotalActivated_Garbage", TotalActivated_Garbage);
    v.visitRequired("TrashAudio", TrashAudio);
    v.visit("collecting", collecting);
    v.visit("Disposing", Disposing);
}

void GarbageCollector_Dump::awake() {
    // The hand control sits on the character's model, which may be a child.
    iKControl = gameObject().getComponentInChildren<IKControl>(true);
    pizzaCollector = gameObject().getComponent<PizzaCollector>();
    employAi_Assigning_Work = gameObject().getComponent<EmployAi_Assigning_Work>();
    if (!refs_.missing(pizzaCollector, *this,
                       "GarbageCollector_Dump.pizzaCollector (a PizzaCollector on the same object)",
                       "carried supplies do not keep this character from taking trash"))
        pizzaCollector->garbage_collector = this;
}

void GarbageCollector_Dump::start() {
    invoke(
        [this] {
            Sound_Manager* bank = soundBank();
            if (TrashAudio && bank) TrashAudio->clip = bank->TrashSound;
        },
        kSoundBankDelay);
}

void GarbageCollector_Dump::CollectGarbage() {
    // The last hand piece is never shown.
    if (TotalActivated_Garbage >= static_cast<int>(Garbage.size()) - 1) return;
    if (engine::GameObject* piece = Garbage[static_cast<size_t>(TotalActivated_Garbage)])
        piece->setActive(true);
    if (Sound_Manager* bank = soundBank(); bank && bank->PizzaCollectsource) bank->PizzaCollectsource->play();
    TotalActivated_Garbage += 1;
}

bool GarbageCollector_Dump::holdsOtherThings() const {
    if (pizzaCollector) {
        const Player_Employ_Storage_Collecter* stack = pizzaCollector->stock_Collector;
        if (stack && stack->TotalProductsAdded > 0) return true;
        if (pizzaCollector->Current_Holding_Pizza != 0) return true;
    }
    return false;
}

void GarbageCollector_Dump::onTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.compareTag(Tags::Table))
        pickupAt(zone);
    else if (zone.compareTag(Tags::Trash))
        dumpAt();
}

void GarbageCollector_Dump::onTriggerExit(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.compareTag(Tags::Table))
        collecting = false;
    else if (zone.compareTag(Tags::Trash))
        Disposing = false;
}

void GarbageCollector_Dump::pickupAt(engine::GameObject& zone) {
    if (holdsOtherThings() || collecting) return;
    TrashPickupTrigger* t = zone.getComponent<TrashPickupTrigger>();
    if (!t) return; // the chair's supply zone shares the tag
    EmployAi_Assigning_Work* ai = employAi_Assigning_Work;
    const bool sentHere = ai && ai->Current_system == t->system;
    if (sentHere && ai->isMoving && ai->isGarbageAvailable && !ai->Is_Going_to_Trash_Box) ai->stopEmploy();

    Environment_Manager* env = CurrentEnvironment();
    EmployManager* roster = env ? env->employManager : nullptr;
    if (t->isused) {
        if (ai && !(ai->isGarbageAvailable && sentHere)) return;
        collecting = true;
        t->CleanChairs(roster);
        startRoutine(pickup());
        if (ai) ai->delay_In_Check();
    } else if (ai && ai->isGarbageAvailable && sentHere && !ai->isMoving) {
        // Someone cleaned the seat first: the run goes on only with trash in hand.
        if (TotalActivated_Garbage == 0) ai->isGarbageAvailable = false;
        logDebug("477777777777777777");
        ai->delay_In_Check();
    }
}

void GarbageCollector_Dump::dumpAt() {
    if (TotalActivated_Garbage <= 0 || Disposing) return;
    Disposing = true;
    startRoutine(dump());
    EmployAi_Assigning_Work* ai = employAi_Assigning_Work;
    if (ai && ai->isGarbageAvailable && ai->Is_Going_to_Trash_Box) {
        ai->maximumChairGarbageCollection = 0;
        ai->Is_Going_to_Trash_Box = false;
        ai->isGarbageAvailable = false;
        ai->delay_In_Check();
    }
}

engine::Routine GarbageCollector_Dump::pickup() {
    if (iKControl) iKControl->ikActive = true;
    for (int i = 0; i < kPiecesPerPickup; ++i) {
        CollectGarbage();
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
        co_await engine::wait(kStepSeconds);
    }
    FirstTimeHook::Fire(world(), Tags::Collect_Trash_For_1st_Time, "T_Pick_Trash_from_Table_for_1st_Time");
}

engine::Routine GarbageCollector_Dump::dump() {
    // From the slot above the top piece (already hidden) down to the first:
    // one step more than there are pieces.
    for (int i = TotalActivated_Garbage; i >= 0; --i) {
        co_await engine::wait(kStepSeconds);
        if (i < static_cast<int>(Garbage.size()) && Garbage[static_cast<size_t>(i)])
            Garbage[static_cast<size_t>(i)]->setActive(false);
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    }
    TotalActivated_Garbage = 0;
    Disposing = false;
    if (iKControl) iKControl->ikActive = false;
    if (TrashAudio) TrashAudio->play();
    FirstTimeHook::Fire(world(), Tags::Dump_Trash_For_1st_Time, "T_Dispose_the_Trash_for_1st_Time");
}
