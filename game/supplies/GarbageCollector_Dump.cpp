/*
 * Turns contact with zones into trash work: a table zone starts a pickup, the trash box starts a
 * dump, and routines show or hide the hand pieces step by step. Stay reports repeat while the
 * character stands in a zone, so collecting and Disposing hold off repeats. TotalActivated_Garbage
 * is the shared count, raised by CollectGarbage and zeroed by dump. For an employee the same steps
 * also update its assignment and call delay_In_Check. With no trash in hand, the box takes the
 * player's supplies instead.
 */
#include "game/supplies/GarbageCollector_Dump.h"

#include "game/presentation/DebugLog.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/routine/delayed_fn.h"
#include "engine/routine/routine_scheduler.h"
#include "game/character/CharacterMovement.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/presentation/My_Vibration.h"
#include "game/presentation/Sound_Manager.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FirstTimeHook.h"

namespace {

constexpr int kPiecesPerPickup = 3;
constexpr double kStepSeconds = 0.05;
constexpr double kSoundBankDelay = 2.0;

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
    // Null on a character without assigned work; pickupAt then lets it clean any used seat, and
    // dumpAt skips the assignment step.
    employAi_Assigning_Work = gameObject().getComponent<EmployAi_Assigning_Work>();
    characterMovement = gameObject().getComponent<Character::Scripts::CharacterMovement>();
    boxcollector = gameObject().getComponent<Box_Collector_Ch>();
    if (!refs_.missing(pizzaCollector, *this,
                       "GarbageCollector_Dump.pizzaCollector (a PizzaCollector on the same object)",
                       "carried supplies do not keep this character from taking trash"))
        pizzaCollector->garbage_collector = this;
}

void GarbageCollector_Dump::start() {
    // Start comes once, so a salon left before then must not drop the call;
    // it waits for the salon's return, when the current sound bank is its own.
    invoke(
        [this] {
            // Until this runs, TrashAudio keeps the clip it already had, and it goes on keeping it
            // if no bank is found.
            Sound_Manager* bank = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
            if (TrashAudio && bank) TrashAudio->clip = bank->TrashSound;
        },
        kSoundBankDelay, engine::WhenInactive::Wait);
}

// With 10 pieces the count stops at 9, so index 9 stays hidden. The signed cast turns an empty
// list into a limit of -1, which returns at once instead of wrapping to a huge number. A null
// entry shows nothing but still counts.
void GarbageCollector_Dump::CollectGarbage() {
    // The last hand piece is never shown.
    if (TotalActivated_Garbage >= static_cast<int>(Garbage.size()) - 1) return;
    if (engine::GameObject* piece = Garbage[static_cast<size_t>(TotalActivated_Garbage)])
        piece->setActive(true);
    if (Sound_Manager* bank = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
        bank && bank->PizzaCollectsource)
        bank->PizzaCollectsource->play();
    TotalActivated_Garbage += 1;
}

// Trash already in hand is not looked at, so a character can clean several seats before going to
// the box.
bool GarbageCollector_Dump::holdsOtherThings() const {
    if (pizzaCollector) {
        const Player_Employ_Storage_Collecter* stack = pizzaCollector->stock_Collector;
        if (stack && stack->TotalProductsAdded > 0) return true;
        if (pizzaCollector->Current_Holding_Pizza != 0) return true;
    }
    return boxcollector && boxcollector->current_Holding_Box != 0;
}

void GarbageCollector_Dump::onTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    if (zone.compareTag(Tags::Table))
        pickupAt(zone);
    else if (zone.compareTag(Tags::Trash))
        dumpAt();
}

// Leaving re-arms the zone's action, so a second pickup needs a step out and back in. The chair's
// supply zone shares the Table tag, so leaving that one clears collecting too.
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
    // An employee sent to this seat halts on contact, unless it is already on its way to the trash
    // box.
    if (sentHere && ai->isMoving && ai->isGarbageAvailable && !ai->Is_Going_to_Trash_Box) ai->stopEmploy();

    EmployManager* roster = Salon::get(*this, &Environment_Manager::employManager, "employManager");
    if (t->isused) {
        // An employee cleans just the seat it was sent to, and only while its trash assignment
        // stands. The player has no such limit.
        if (ai && !(ai->isGarbageAvailable && sentHere)) return;
        // Set before the routine starts, so the next stay report cannot start another pickup while
        // this one is still adding pieces.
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
    if (Disposing) return;
    if (TotalActivated_Garbage <= 0) {
        // Trash goes first: supplies follow on the first stay report after its dump.
        if (playerSupplies() && !world().routines().isRunning(supplyRun_) && !playerWalks()) {
            Disposing = true;
            supplyRun_ = startRoutine(dumpSupplies());
        }
        return;
    }
    // The count stays above zero until dump ends, so this flag is what holds off a second dump on
    // the next stay report.
    Disposing = true;
    startRoutine(dump());
    EmployAi_Assigning_Work* ai = employAi_Assigning_Work;
    // The assignment is closed as the dump starts, not when the last piece is hidden. An employee
    // that touches the box without being sent there still drops its trash but keeps its
    // assignment.
    if (ai && ai->isGarbageAvailable && ai->Is_Going_to_Trash_Box) {
        ai->maximumChairGarbageCollection = 0;
        ai->Is_Going_to_Trash_Box = false;
        ai->isGarbageAvailable = false;
        ai->delay_In_Check();
    }
}

Player_Employ_Storage_Collecter* GarbageCollector_Dump::playerSupplies() const {
    if (!pizzaCollector || !pizzaCollector->isPlayer) return nullptr;
    Player_Employ_Storage_Collecter* stack = pizzaCollector->stock_Collector;
    return stack && !stack->Products.empty() ? stack : nullptr;
}

bool GarbageCollector_Dump::playerWalks() {
    // Without the component the player counts as standing still, so supplies can still be dumped.
    if (refs_.missing(characterMovement, *this,
                      "GarbageCollector_Dump.characterMovement (a CharacterMovement on the player)",
                      "the player's supplies go into the trash box even on the way past it"))
        return false;
    return characterMovement->move;
}

engine::Routine GarbageCollector_Dump::pickup() {
    // Left on when the routine ends: the hands hold the load until dump lets go.
    if (iKControl) iKControl->ikActive = true;
    // Three steps of 0.05 s take about 0.15 s. With full hands CollectGarbage returns early, but
    // the vibration and the waits still run.
    for (int i = 0; i < kPiecesPerPickup; ++i) {
        CollectGarbage();
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
        co_await engine::wait(kStepSeconds);
    }
    FirstTimeHook::Fire(*this, Tags::Collect_Trash_For_1st_Time, "T_Pick_Trash_from_Table_for_1st_Time");
}

engine::Routine GarbageCollector_Dump::dump() {
    // From the slot above the top piece (already hidden) down to the first:
    // one step more than there are pieces.
    for (int i = TotalActivated_Garbage; i >= 0; --i) {
        // With three pieces carried, i runs 3, 2, 1, 0: four steps, about 0.2 s.
        co_await engine::wait(kStepSeconds);
        if (i < static_cast<int>(Garbage.size()) && Garbage[static_cast<size_t>(i)])
            Garbage[static_cast<size_t>(i)]->setActive(false);
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    }
    // Zeroed in one go after the loop, so the character counts as carrying trash for the whole
    // dump.
    TotalActivated_Garbage = 0;
    Disposing = false;
    if (iKControl) iKControl->ikActive = false;
    if (TrashAudio) TrashAudio->play();
    FirstTimeHook::Fire(*this, Tags::Dump_Trash_For_1st_Time, "T_Dispose_the_Trash_for_1st_Time");
}

engine::Routine GarbageCollector_Dump::dumpSupplies() {
    // One item per step at the trash dump's pace, as many as were carried when
    // the dump began; the stack keeps its own counts, height and hands. Not a
    // trash dump: no first-time hook, no design event.
    const Player_Employ_Storage_Collecter* first = playerSupplies();
    // The number of steps is fixed here: five items take about 0.25 s, and an item added meanwhile
    // does not lengthen the run.
    for (int left = first ? static_cast<int>(first->Products.size()) : 0; left > 0; --left) {
        co_await engine::wait(kStepSeconds);
        // Asked for again after each wait, since the stack may have been emptied during it.
        Player_Employ_Storage_Collecter* stack = playerSupplies();
        if (!stack || !stack->returnTopToPool()) break;
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    }
    // Reached after an early break as well, so the flag never outlives the run.
    Disposing = false;
    if (TrashAudio) TrashAudio->play();
}
