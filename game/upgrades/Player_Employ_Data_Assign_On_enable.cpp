/*
 * Refreshes the rows of one upgrade manager on each activation and hides its cash notice, so a
 * notice left from an earlier visit does not reappear. The flag picks the player's or the staff's
 * manager, which is looked up anew each time; without one, nothing happens.
 */
#include "game/upgrades/Player_Employ_Data_Assign_On_enable.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "game/presentation/DebugLog.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Upgrade_Manager.h"

void Player_Employ_Data_Assign_On_enable::visitFields(engine::FieldVisitor& v) {
    v.visit("isplayer_Upgrades", isplayer_Upgrades);
}

void Player_Employ_Data_Assign_On_enable::onEnable() {
    if (isplayer_Upgrades) {
        Player_Upgrade_Manager* m = Player_Upgrade_Manager::Current(*this);
        if (!m) return;
        m->AssignInitialValues();
        if (m->InsufficientCash_Panel) m->InsufficientCash_Panel->setActive(false);
        logDebug("Initialized_isplayer_Upgrades");
    } else {
        Employ_Upgrade_Manager* m = Employ_Upgrade_Manager::Current(*this);
        if (!m) return;
        m->AssignInitialValues();
        if (m->InsufficientCash_Panel) m->InsufficientCash_Panel->setActive(false);
        logDebug("Initialized_Employ_Upgrades");
    }
}
