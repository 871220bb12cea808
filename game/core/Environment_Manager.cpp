#include "game/core/Environment_Manager.h"

#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"

void Environment_Manager::onEnable() {
    GameManager* gm = GameManager::Instance;
    if (gm) {
        world().store().setInt("current_Environment", environment_ID);
        if (gm->is_Started)
            gm->Enable_Environment();
        else
            gm->is_Started = true;
    }
    CheckProfits();
}

void Environment_Manager::CheckProfits() {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->Player_Prefs_Manager) profitMultiplair = gm->Player_Prefs_Manager->Get_Profit_Multipliar();
}
