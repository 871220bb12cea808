/*
 * Returns all seats of one trash zone to their free state in a single call. Each seat is reset,
 * taken out of the employees' trash queue and then announced as free; the zone's own flag is
 * cleared last.
 */
#include "game/supplies/TrashPickupTrigger.h"

#include "engine/core/field_visitor.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/ListOps.h"
#include "game/staff/EmployManager.h"

void TrashPickupTrigger::visitFields(engine::FieldVisitor& v) {
    v.visit("trashPickupTriggers", trashPickupTriggers);
    v.visit("isused", isused);
    v.visit("system", system);
}

void TrashPickupTrigger::awake() {
    // Only the first seat learns its zone here; the others are set in the scene.
    if (!trashPickupTriggers.empty() && trashPickupTriggers.front())
        trashPickupTriggers.front()->trashPickupTrigger = this;
}

void TrashPickupTrigger::CleanChairs(EmployManager* employManager) {
    for (Chair_Positions* seat : trashPickupTriggers) {
        if (!seat) continue;
        seat->isUsed = false;
        seat->Activate_Deactivate_Garbage(false, false);
        seat->SetChairStartRotation();
        seat->isAssignedto_Employ_to_Clean = false;
        // A missing roster skips only the queue removal; the seat is still freed and announced.
        if (!refs_.missing(employManager, *this, "TrashPickupTrigger.CleanChairs roster",
                           "cleaned seats stay in the employees' trash queue"))
            listRemoveAll(employManager->Trash_chairPositions, seat);
        // Raised per seat, after its own reset, so listeners find this seat free while later ones
        // in the list may still be marked used.
        if (Static_Events* events = Salon::events(*this)) events->ChairFree.raise();
    }
    isused = false;
}
