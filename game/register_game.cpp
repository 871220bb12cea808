#include "game/register_game.h"

#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Manager.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
    // core
    registry.add<GameManager>("GameManager");
    registry.add<Player_Prefs_Manager>("Player_Prefs_Manager");
    registry.add<Environment_Manager>("Environment_Manager");
    registry.add<CustomCollider::Generic_Trigger_Enter>("Generic_Trigger_Enter");
    registry.add<CustomCollider::Generic_Trigger_Stay>("Generic_Trigger_Stay");
    // economy
    registry.add<Currency::Currency_Manager>("Currency_Manager");
    // customers, unlocking, upgrades
    registry.add<Chair_System>("Chair_System");
    registry.add<Lock_Area>("Lock_Area");
    registry.add<Machines_Counter_Upgrade_System>("Machines_Counter_Upgrade_System");
}

void registerGameAssets(engine::AssetRegistry& registry) {
    registry.add<Machines_Counter_Upgrades_Base>("Machines_Counter_Upgrades_Base");
}
