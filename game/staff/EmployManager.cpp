/*
 * Brings a salon's hired employees out from a stored head count and passes capacity and speed
 * refreshes on to them. Activation first hands the roster its back pointer; a delayed call then
 * places and activates the hired entries and refreshes them. The three passes share one bounded
 * count that is read again on each run, so a changed number takes effect with the next pass. A
 * reset empties the trash queue, zeroes two of its counters and switches the roster off, but
 * leaves the stored count alone.
 */
#include "game/staff/EmployManager.h"

#include <algorithm>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/routine/routine.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_Positions.h"
#include "game/staff/EmployAi_Assigning_Work.h"

void EmployManager::visitFields(engine::FieldVisitor& v) {
    v.visit("employAi_Assigning_Work", employAi_Assigning_Work);
    v.visitRequired("EmploySpawnPoint", EmploySpawnPoint);
    v.visitRequired("TrashBox", TrashBox);
    v.visit("Trash_chairPositions", Trash_chairPositions);
    v.visit("TotalEmploy_On_Trash_Collect", TotalEmploy_On_Trash_Collect);
    v.visit("MaximumEmploy_used_For_Trash_Collect", MaximumEmploy_used_For_Trash_Collect);
    v.visit("Current_Employ_used_For_Trash_Collect", Current_Employ_used_For_Trash_Collect);
}

void EmployManager::onEnable() {
    // Covers the whole roster, hired or not, so an entry activated by a later hire already knows
    // its manager.
    for (EmployAi_Assigning_Work* employ : employAi_Assigning_Work)
        if (employ) employ->employManager = this;
    // The salon's own start (its stored values, the player) settles first.
    // Dropped when the salon is left before then: it would bring this salon's
    // staff back with the other salon's numbers. The next entry schedules it again.
    invoke(
        [this] {
            ActiveEmploy();
            CheckCapacity();
            CheckSpeed();
        },
        0.5, engine::WhenInactive::Drop);
}

// Bounds the number so that callers can index the roster with it. With 5 entries, a stored 7 gives
// 5 and a stored -1 gives 0. Without the preferences object nobody counts as hired.
int EmployManager::hiredCount() {
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!prefs) return 0;
    const int stored = prefs->Get_Employ_Number();
    return std::clamp(stored, 0, static_cast<int>(employAi_Assigning_Work.size()));
}

// The hired are a prefix of the roster: a count of 2 brings out entries 0 and 1. Employees already
// active are skipped, so calling this again after a hire does not pull the others back to the
// spawn point.
void EmployManager::ActiveEmploy() {
    const int hired = hiredCount();
    for (int i = 0; i < hired; ++i) {
        EmployAi_Assigning_Work* employ = employAi_Assigning_Work[static_cast<std::size_t>(i)];
        if (!employ || employ->gameObject().activeSelf()) continue;
        // Placed before it becomes active, so its agent starts from the spawn point.
        if (EmploySpawnPoint) employ->transform().setPosition(EmploySpawnPoint->position());
        employ->gameObject().setActive(true);
    }
}

void EmployManager::CheckSpeed() {
    const int hired = hiredCount();
    for (int i = 0; i < hired; ++i)
        if (EmployAi_Assigning_Work* employ = employAi_Assigning_Work[static_cast<std::size_t>(i)])
            employ->checkSpeed();
}

void EmployManager::CheckCapacity() {
    const int hired = hiredCount();
    for (int i = 0; i < hired; ++i)
        if (EmployAi_Assigning_Work* employ = employAi_Assigning_Work[static_cast<std::size_t>(i)])
            employ->CheckCapacity();
}

engine::Routine EmployManager::dikhady() {
    CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow");
    if (!camera) co_return;
    Environment_Manager* env = Salon::of(*this);
    // Leaves before the draw, since an empty roster has no valid index.
    if (employAi_Assigning_Work.empty()) co_return;
    const int pick = world().random().range(0, static_cast<int>(employAi_Assigning_Work.size()));
    if (EmployAi_Assigning_Work* employ = employAi_Assigning_Work[static_cast<std::size_t>(pick)])
        camera->target = &employ->transform();
    co_await engine::wait(1.0);
    // Goes back to the character's transform, not to whatever the camera followed before the call.
    camera->target = env->CharacterTransform;
}

void EmployManager::Show_Ups() {
    startRoutine(dikhady());
}

void EmployManager::ResetData() {
    Trash_chairPositions.clear();
    TotalEmploy_On_Trash_Collect = 0;
    Current_Employ_used_For_Trash_Collect = 0;
    // Goes over all entries instead of the hired prefix, so an employee who is out is switched off
    // even if the stored count has dropped since.
    for (EmployAi_Assigning_Work* employ : employAi_Assigning_Work) {
        if (!employ) continue;
        employ->ResetData();
        employ->gameObject().setActive(false);
    }
}
