/*
 * Picks a chair kind at random and finds a free seat of a given kind among the unlocked chairs.
 * The search returns nothing; its result is left in Assigned, current_Transform and
 * Current_chairs_System.
 */
#include "game/customers/Chair_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"

void Chair_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("chairs_System", chairs_System);
    v.visit("Current_chairs_System", Current_chairs_System);
    v.visit("current_Transform", current_Transform);
    v.visitRequired("Final_Pos", Final_Pos);
    v.visit("UnlockIds", UnlockIds);
    v.visit("Assigned", Assigned);
}

// Duplicates are kept, so a number added twice has two entries in the draw.
void Chair_Manager::AddList(int num) {
    UnlockIds.push_back(num);
}

int Chair_Manager::give_ChairNo() {
    // One active chair (or none) means the first kind, whatever that chair is.
    if (UnlockIds.size() < 2) return 0;
    return UnlockIds[static_cast<size_t>(world().random().range(0, static_cast<int>(UnlockIds.size())))];
}

void Chair_Manager::check_Available_Sit_Point(int id) {
    // Cleared first, so a failed search leaves 0 and null; Current_chairs_System keeps its earlier
    // value.
    Assigned = 0;
    current_Transform = nullptr;
    const Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!prefs) return;
    for (Chair_System* chair : chairs_System) {
        if (!chair || chair->ChairSystemid != id || !prefs->Check_Unlock_Chairs(*chair)) continue;
        for (Chair_Positions* seat : chair->chairs_Sit_Pos) {
            // Neither flag is set here, so a repeated search finds the same seat until other code
            // marks it.
            if (!seat || seat->isEquiped || seat->isUsed) continue;
            current_Transform = seat;
            Current_chairs_System = chair;
            Assigned = 1;
            return;
        }
    }
}

// UnlockIds and the last search result stay as they are.
void Chair_Manager::ResetData() {
    for (Chair_System* chair : chairs_System)
        if (chair) chair->ResetData();
}
