/*
 * Takes a seat from the end of a service to its release. A seat that gets trash is marked used,
 * queued for the employees and shows its trash; one without trash is released at once and raises
 * ChairFree. The seat holds no pointer to its chair, so the icon calls go through the trash zone
 * and do nothing when the zone or its system is missing.
 */
#include "game/customers/Chair_Positions.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_System.h"
#include "game/customers/ListOps.h"
#include "game/staff/EmployManager.h"
#include "game/supplies/TrashPickupTrigger.h"

namespace {

constexpr float kTurnSeconds = 0.25f;
// The chair's turned-away pose as the designers keyed it: (x 0, y 15, z 0,
// w 0), which normalised is a half turn about the vertical axis.
const glm::quat kTurnedAway(0.0f, 0.0f, 15.0f, 0.0f);

} // namespace

void Chair_Positions::visitFields(engine::FieldVisitor& v) {
    v.visit("canRotate_After_Use", canRotate_After_Use);
    v.visit("isEquiped", isEquiped);
    v.visit("isAssignedto_Employ_to_Clean", isAssignedto_Employ_to_Clean);
    v.visit("isUsed", isUsed);
    v.visit("Garbage", Garbage);
    v.visit("trashPickupTrigger", trashPickupTrigger);
    v.visit("chairObj", chairObj);
}

void Chair_Positions::start() {
    // SetChairStartRotation and Chair_System::ResetData both return the chair to this pose, so it
    // has to be read while the chair still stands unturned.
    if (canRotate_After_Use && chairObj) startChairRotation = chairObj->localRotation();
}

void Chair_Positions::Chair_Used() {
    if (Garbage_Throw) {
        // Without its trash zone the seat could never be cleaned again.
        refs_.missing(trashPickupTrigger, *this, "Chair_Positions.trashPickupTrigger",
                      "the seat's trash cannot be picked up, so the seat stays out of use");
        // The seat changes from reserved to used rather than to free, which is why ChairFree is
        // not raised on this branch.
        isUsed = true;
        isEquiped = false;
        if (trashPickupTrigger) trashPickupTrigger->isused = true;
        if (EmployManager* roster = Salon::get(*this, &Environment_Manager::employManager, "employManager")) {
            // Listed once: employees rely on a listed seat still holding trash.
            std::vector<Chair_Positions*>& queue = roster->Trash_chairPositions;
            if (!listContains(queue, this)) queue.push_back(this);
        }
        Activate_Deactivate_Garbage(true, false);
    } else {
        isUsed = false;
        isEquiped = false;
        if (trashPickupTrigger) trashPickupTrigger->isused = false;
        if (Static_Events* events = Salon::events(*this)) events->ChairFree.raise();
    }
}

// The turn is started inside the loop, so a seat with no trash pieces listed does not turn its
// chair. Hiding the trash leaves the chair turned away; SetChairStartRotation is the separate step
// that brings it back.
void Chair_Positions::Activate_Deactivate_Garbage(bool Activate, bool /*includTutorial*/) {
    for (engine::GameObject* piece : Garbage) {
        if (!piece) continue;
        piece->setActive(Activate);
        if (Activate && canRotate_After_Use && chairObj)
            engine::tweens(world()).localRotate(*chairObj, kTurnedAway, kTurnSeconds);
    }
    ACTIVATE_Garbage_Image(Activate);
}

void Chair_Positions::SetChairStartRotation() {
    if (canRotate_After_Use && chairObj)
        engine::tweens(world()).localRotate(*chairObj, startChairRotation, kTurnSeconds);
}

void Chair_Positions::ACTIVATE_Garbage_Image(bool Activate) {
    if (trashPickupTrigger && trashPickupTrigger->system)
        trashPickupTrigger->system->ACTIVATE_Garbage_Image(Activate);
}

void Chair_Positions::ACTIVATE_Item_Image(bool Activate) {
    if (trashPickupTrigger && trashPickupTrigger->system)
        trashPickupTrigger->system->ACTIVATE_Item_Image(Activate);
}
