/*
 * Adds the power-up component types to the registry the caller passes in, each under a string that
 * matches its class name.
 */
#include "game/powerups/register_powerups.h"

#include "engine/scene/component_registry.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/Powerup_Button_Data.h"
#include "game/powerups/Timer_for_Powerups.h"

void registerPowerupComponents(engine::ComponentRegistry& registry) {
    registry.add<PowerUp>("PowerUp");
    registry.add<PowerupManager>("PowerupManager");
    registry.add<Powerup_Button_Data>("Powerup_Button_Data");
    registry.add<Timer_for_Powerups>("Timer_for_Powerups");
}
