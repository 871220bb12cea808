/*
 * Picks a task for an employee by trying trash first, then service, then supplies. The steps are
 * chained through the employee's isMoving flag: once a walk has set it, the later steps are
 * skipped. The queues are only read here and scanned from the front, and the first entry without a
 * claim wins. The claim for filling is set here, while those for serving and cleaning are only
 * tested.
 */
#include "game/staff/Employ_Work_Manager.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"

void Employ_Work_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("Service_Needed", Service_Needed);
    v.visit("Chairs_To_Fill", Chairs_To_Fill);
    v.visit("racks", racks);
    v.visit("employManager", employManager);
    v.visit("sys", sys);
    v.visit("pos", pos);
    v.visit("Garbage_Chairs", Garbage_Chairs);
    v.visit("Garbage_Transform", Garbage_Transform);
}

namespace {
// The chair a seat's trash zone belongs to.
Chair_System* chairOf(const Chair_Positions* seat) {
    return seat && seat->trashPickupTrigger ? seat->trashPickupTrigger->system : nullptr;
}
} // namespace

Storage_Racks* Employ_Work_Manager::rackFor(const Chair_System& chair) const {
    // A chair without a store has no supply id to match, so it gets no rack.
    if (!chair.collector) return nullptr;
    for (Storage_Racks* rack : racks)
        if (rack && rack->id == chair.collector->id) return rack;
    return nullptr;
}

void Employ_Work_Manager::sendForSupplies(Chair_System& chair, EmployAi_Assigning_Work& employ) {
    Storage_Racks* rack = rackFor(chair);
    // The rack is found before the chair is claimed. In the other order, a chair with no matching
    // rack would stay claimed with nobody on the way to it.
    if (!rack) return;
    // From here on Give_Chair_To_Fill passes over this chair, so a second employee is not sent for
    // the same supplies.
    chair.IsAssigned_For_Filling = true;
    employ.IsGoing_For_Pickup_Items(rack, &chair);
}

void Employ_Work_Manager::Give_Me_Work(bool Can_Give_Service, bool Can_Fill_Chairs, bool Can_CollectGarbage,
                                       EmployAi_Assigning_Work* employ) {
    if (!employ) return;

    // On a trash run only the next queued trash (taken or not) or the box.
    if (employ->isGarbageAvailable) {
        // The whole branch returns on every path, so an employee on a trash run is not offered
        // service or filling, even when it gets no new walk.
        if (!Can_CollectGarbage || employ->isMoving) return;
        if (!employManager || employManager->Trash_chairPositions.empty()) {
            employ->Go_To_Trash();
            return;
        }
        pos = employManager->Trash_chairPositions.front();
        sys = chairOf(pos);
        employ->IsGoing_For_Garbage_Collect(sys, pos);
        return;
    }

    if (!employ->isMoving && Can_CollectGarbage) {
        if (Chair_Positions* seat = Give_Garbage_Chairs()) {
            pos = seat;
            sys = chairOf(seat);
            employ->IsGoing_For_Garbage_Collect(sys, seat);
        }
    }

    if (!employ->isMoving && Can_Give_Service) {
        if (Chair_System* chair = Give_Service_Needed()) {
            sys = chair;
            // A missing store counts as empty. Such a chair goes to sendForSupplies, finds no rack
            // and causes no walk, so the employee can still reach the filling step below. A store
            // holding 3 products leads to service instead.
            const bool storeEmpty = !chair->collector || chair->collector->TotalProductsAdded <= 0;
            if (storeEmpty) {
                // Whoever would serve also fetches the supplies it needs.
                if (!chair->IsAssigned_For_Filling) sendForSupplies(*chair, *employ);
            } else if (!chair->IsServing) {
                employ->IsGoing_For_Services(chair);
            }
        }
    }

    if (!employ->isMoving && Can_Fill_Chairs) {
        if (Chair_System* chair = Give_Chair_To_Fill()) {
            sys = chair;
            // A queued chair that already has products, or an automatic one, causes no walk.
            const bool stocked = chair->collector && chair->collector->TotalProductsAdded > 0;
            if (!chair->IsAutomatic && !stocked) sendForSupplies(*chair, *employ);
        }
    }
}

// Does not claim the chair it returns: until its IsAssigned_For_Serving flag is set, asking again
// gives the same chair.
Chair_System* Employ_Work_Manager::Give_Service_Needed() {
    for (Chair_System* chair : Service_Needed)
        if (chair && !chair->IsAssigned_For_Serving) return chair;
    return nullptr;
}

Chair_System* Employ_Work_Manager::Give_Chair_To_Fill() {
    for (Chair_System* chair : Chairs_To_Fill)
        if (chair && !chair->IsAssigned_For_Filling) return chair;
    return nullptr;
}

Chair_Positions* Employ_Work_Manager::Give_Garbage_Chairs() {
    // The trash queue belongs to the roster, so without one there is no trash to hand out.
    if (!employManager) return nullptr;
    for (Chair_Positions* seat : employManager->Trash_chairPositions)
        if (seat && !seat->isAssignedto_Employ_to_Clean) return seat;
    return nullptr;
}
