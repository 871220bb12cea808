#include "game/staff/EmployAi_Assigning_Work.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "game/customers/Chair_System.h"
#include "game/supplies/Storage_Racks.h"

void EmployAi_Assigning_Work::visitFields(engine::FieldVisitor& v) {
    v.visit("Can_Give_Service", Can_Give_Service);
    v.visit("Can_Fill_Chairs", Can_Fill_Chairs);
    v.visit("Can_CollectGarbage", Can_CollectGarbage);
    // agent joins once the navigation agent component exists.
    v.visit("animator", animator);
    v.visit("isMoving", isMoving);
    v.visit("isserving", isserving);
    v.visit("isFilling", isFilling);
    v.visit("isGarbageAvailable", isGarbageAvailable);
    v.visit("Is_Going_to_Trash_Box", Is_Going_to_Trash_Box);
    v.visit("maximumChairGarbageCollection", maximumChairGarbageCollection);
    v.visit("Current_system", Current_system);
    v.visit("Current_racks", Current_racks);
    v.visit("standingTime", standingTime);
    v.visit("serving_timr_dummy", serving_timr_dummy);
    v.visit("employ_Upgrades_Particles", employ_Upgrades_Particles);
    v.visit("fastMovementTrail", fastMovementTrail);
    v.visit("cryEmojis", cryEmojis);
    v.visit("orignalSpeed", orignalSpeed);
    v.visit("IsSlapSpeeding", IsSlapSpeeding);
    v.visit("havePizzas", havePizzas);
    v.visit("haveBoxes", haveBoxes);
    // pizza_Machine joins once the production machine's component exists.
    v.visit("collecting", collecting);
    v.visit("Disposing", Disposing);
    v.visit("pizzaSenttoCounter", pizzaSenttoCounter);
    v.visit("pizza_Collected_once", pizza_Collected_once);
    v.visit("TotalActivated_Garbage", TotalActivated_Garbage);
}
