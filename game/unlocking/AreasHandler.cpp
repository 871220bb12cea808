#include "game/unlocking/AreasHandler.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Chair_System.h"
#include "game/unlocking/Lock_Area.h"

namespace {

constexpr double kEntryDelay = 0.5;

} // namespace

void AreasHandler::visitFields(engine::FieldVisitor& v) {
    v.visit("lockAreas", lockAreas);
}

void AreasHandler::onEnable() {
    // A routine, not a delayed call: leaving the salon within the half second
    // must not run the check against the other salon's keys.
    startRoutine(checkAfterEntry());
}

engine::Routine AreasHandler::checkAfterEntry() {
    co_await engine::wait(kEntryDelay);
    CheckAvailablity();
    OnOff_Triggers();
}

void AreasHandler::CheckAvailablity() {
    Player_Prefs_Manager* p = Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!p) return;
    for (Lock_Area* area : lockAreas) {
        if (!area) continue;
        area->areasHandler = this;
        // Linked before the chair shows, so it already knows its area when it wakes.
        if (area->Item_Prefab)
            if (auto* chair = area->Item_Prefab->getComponentInChildren<Chair_System>(true))
                chair->currentChairLockArea = area;
        const bool bought = p->check_Table_Availability(*area);
        if (area->Item_Prefab) area->Item_Prefab->setActive(bought);
        if (bought) area->gameObject().setActive(false);
    }
}

void AreasHandler::OnOff_Triggers() {
    if (world().store().getInt(Tags::TutorialDone, 0) != 1) return;
    Player_Prefs_Manager* p = Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!p) return;
    for (Lock_Area* area : lockAreas) {
        if (!area || p->check_Table_Availability(*area)) continue;
        area->gameObject().setActive(true);
        return;
    }
}
