#include "game/core/Environment_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/text.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlayerParticles.h"
#include "game/core/CameraFollow.h"
#include "game/core/Reset_Data_all.h"
#include "game/customers/Chair_Manager.h"
#include "game/presentation/Sound_Manager.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/PizzaCollector.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"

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

void Environment_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("environment_ID", environment_ID);
    v.visit("Environment", Environment);
    v.visit("employ_Work_Manager", employ_Work_Manager);
    v.visit("CharacterMovement", CharacterMovement);
    v.visit("PizzaCollector", PizzaCollector);
    v.visit("employManager", employManager);
    v.visit("Machine_Counter_Upgrade_Manager", Machine_Counter_Upgrade_Manager);
    v.visit("Sound_Manager", Sound_Manager);
    v.visit("fTUETutorial", fTUETutorial);
    v.visit("machine_Json_Saver", machine_Json_Saver);
    v.visit("Player_Employ_Json_Saver", Player_Employ_Json_Saver);
    v.visit("playerParticles", playerParticles);
    v.visit("Chair_Manager", Chair_Manager);
    v.visit("profitMultiplair", profitMultiplair);
    v.visit("PlayerChildToColectMoney", PlayerChildToColectMoney);
    v.visit("StackValuetoAdd", StackValuetoAdd);
    v.visit("Box_StackValuetoAdd", Box_StackValuetoAdd);
    v.visit("Speed_Powerup_Timer_Text", Speed_Powerup_Timer_Text);
    v.visit("Capacity_Powerup_Timer_Text", Capacity_Powerup_Timer_Text);
    v.visit("Speed_Powerup_Timer", Speed_Powerup_Timer);
    v.visit("Capacity_Powerup_Timer", Capacity_Powerup_Timer);
    v.visit("data_reset", data_reset);
    v.visit("Player1stTimeTransform", Player1stTimeTransform);
    v.visit("Player2ndTransform", Player2ndTransform);
    v.visit("FreeCash", FreeCash);
    v.visit("FadeOutCanvas", FadeOutCanvas);
    v.visit("ShopOpen_Lockarea", ShopOpen_Lockarea);
    v.visit("cameraFollow", cameraFollow);
    v.visit("CharacterTransform", CharacterTransform);
    v.visit("currency_ui_Particlrs", currency_ui_Particlrs);
    // The upgrade counters, the staff assign button and the power-ups join
    // with their subsystems.
}
