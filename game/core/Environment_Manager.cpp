/*
 * Runs the entry and exit of one salon. Activation stores the salon's number, makes it current if
 * the session has already started, reads the player's profit, speed and capacity, and places the
 * player. Two routines then give movement back and lift the cover. Deactivation passes to the
 * reset component. A stored first-entry flag decides where the player appears and whether the free
 * cash shows, and a missing reference skips its own step while the others still run.
 */
#include "game/core/Environment_Manager.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/text.h"
#include "game/character/CharacterMovement.h"
#include "game/character/PlayerParticles.h"
#include "game/core/CameraFollow.h"
#include "game/core/Reset_Data_all.h"
#include "game/customers/Chair_Manager.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerupManager.h"
#include "game/presentation/Sound_Manager.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/supplies/PizzaCollector.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/upgrades/Employ_Player_Upgrade_Assign_Button.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Player_Upgrade_Manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/save/save_store.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/staff/EmployAi_Assigning_Work.h"

namespace {

// The player cannot move for this long after entering, and the cover stays this long.
constexpr double kMovementLockSeconds = 0.5;
constexpr double kCoverSeconds = 2.0;
// Before the tutorial is done the connectivity check waits for the services to settle.
constexpr double kConnectivityDelaySeconds = 10.0;

// The check is looked up when it is due, not when it is scheduled, so one set during the
// ten-second delay is still used.
void runConnectivityCheck(const engine::Component& asker) {
    SalonGame* game = SalonGame::of(asker);
    if (game && game->ConnectivityCheck) game->ConnectivityCheck();
}

} // namespace

void Environment_Manager::onEnable() {
    if (GameManager* gm = Salon::game(*this)) {
        // Must be stored before Enable_Environment, which reads this key back to decide which
        // environment becomes current.
        world().store().setInt("current_Environment", environment_ID);
        // A later activation is a switch: make this environment the current one.
        if (gm->is_Started)
            gm->Enable_Environment();
        else
            gm->is_Started = true;
    }
    // Runs after the current environment has been settled, so that what is read for the player
    // belongs to the salon being entered.
    CheckProfits();

    if (!refs_.missing(CharacterMovement, *this, "Environment_Manager.CharacterMovement",
                       "the player's speed is not read and the player is not held still on entry")) {
        CharacterMovement->CheckSpeed();
    }
    if (!refs_.missing(PizzaCollector, *this, "Environment_Manager.PizzaCollector",
                       "the player's carrying capacity is not read"))
        PizzaCollector->CheckCapacity();
    // Movement is switched off before the player is placed, so the movement component does not act
    // on the new position until enableMovementLater turns it on again.
    if (CharacterMovement) CharacterMovement->setEnabled(false);

    placePlayer();

    // The two waits run side by side: movement returns after 0.5 s and the cover goes after 2 s,
    // so the player can already move for the last 1.5 s under the cover.
    startRoutine(enableMovementLater());
    startRoutine(hideCoverLater());

    // Only a stored value of exactly 1 counts as done; an absent key reads as 0 and takes the
    // delayed path.
    if (world().store().getInt(Tags::TutorialDone, 0) == 1)
        runConnectivityCheck(*this);
    else
        // A salon left before then drops it: the salon entered has run its own.
        invoke([this] { runConnectivityCheck(*this); }, kConnectivityDelaySeconds,
               engine::WhenInactive::Drop);
}

void Environment_Manager::onDisable() {
    ResetData();
}

// Chooses the spot by whether this salon has been entered before. The flag is only read here, so
// until it is stored elsewhere each activation counts as a first entry.
void Environment_Manager::placePlayer() {
    // The movement component's own transform is preferred; CharacterTransform is the fallback when
    // that component is not set.
    engine::Transform* player = CharacterMovement ? &CharacterMovement->transform() : CharacterTransform;
    int env = environment_ID;
    // Overwrites env with the current environment's number, or leaves this component's own number
    // in place when there is no current environment.
    Player_Prefs_Manager::CurrentEnvironmentId(*this, env);
    const bool entered =
        world().store().getInt(Player_Prefs_Manager::PerEnvironmentKey(env, Tags::Entered_1stTime), 0) != 0;
    if (!entered) {
        if (player &&
            !refs_.missing(Player1stTimeTransform, *this, "Environment_Manager.Player1stTimeTransform",
                           "the player is not placed at the first-entry point")) {
            // Local values are copied, so the player lands exactly on the marker only if both sit
            // under parents with the same placement.
            player->setLocalPosition(Player1stTimeTransform->localPosition());
            player->setLocalRotation(Player1stTimeTransform->localRotation());
        }
        // Independent of the player: the briefcase is shown even when there is nobody to place.
        if (!refs_.missing(FreeCash, *this, "Environment_Manager.FreeCash",
                           "no free-cash briefcase is shown"))
            FreeCash->setActive(true);
    } else {
        // A later entry sets the position only; the player keeps the rotation it had.
        if (player && !refs_.missing(Player2ndTransform, *this, "Environment_Manager.Player2ndTransform",
                                     "the player is not placed at the later-entry point"))
            player->setLocalPosition(Player2ndTransform->localPosition());
        // Hidden on every later entry, since the object may still be active from the first one. A
        // missing briefcase is not reported here because there is nothing to hide.
        if (FreeCash) FreeCash->setActive(false);
    }
    // Reached with null only when both CharacterMovement and CharacterTransform are unset, so one
    // of the two is enough to avoid the warning.
    if (!player)
        refs_.warn(*this, "Environment_Manager.CharacterTransform", "the player is not placed on entry");
}

// The reference is tested again after the wait, as onEnable's own test was made half a second
// earlier.
engine::Routine Environment_Manager::enableMovementLater() {
    co_await engine::wait(kMovementLockSeconds);
    if (CharacterMovement) CharacterMovement->setEnabled(true);
}

// Counts from activation, whether or not a switch raised the cover, so the first salon of a
// session also clears a cover that starts out visible.
engine::Routine Environment_Manager::hideCoverLater() {
    co_await engine::wait(kCoverSeconds);
    if (!refs_.missing(FadeOutCanvas, *this, "Environment_Manager.FadeOutCanvas",
                       "there is no cover to hide"))
        FadeOutCanvas->setActive(false);
}

// Without a preferences manager the multiplier keeps its present value, which is 1 unless a field
// visitor or an earlier call changed it.
void Environment_Manager::CheckProfits() {
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        profitMultiplair = prefs->Get_Profit_Multipliar();
}

// Only switches the effects on; nothing in this class switches them off again. Employees without
// an effect, and empty entries in the list, are passed over.
void Environment_Manager::PlayEmploy_Particles() {
    if (refs_.missing(employManager, *this, "Environment_Manager.employManager",
                      "no employee particles play"))
        return;
    for (EmployAi_Assigning_Work* employ : employManager->employAi_Assigning_Work)
        if (employ && employ->employ_Upgrades_Particles) employ->employ_Upgrades_Particles->setActive(true);
}

// Called by onDisable, so it runs while the salon is going inactive, and during a switch that is
// before the next salon is activated.
void Environment_Manager::ResetData() {
    if (refs_.missing(data_reset, *this, "Environment_Manager.data_reset",
                      "leaving the environment does not reset its customers, chairs and employees"))
        return;
    data_reset->ResetData();
}

void Environment_Manager::Retry() {
    // Reloading needs the scene manager, which the world does not hand to components.
    engine::logError("Environment_Manager.Retry on '" + gameObject().path() +
                     "': the game cannot reach a scene manager to reload the scene; nothing was reloaded");
}

// The strings are the names the visitor knows the fields by, so they must stay stable even if a
// member is renamed. The two power-up "used" flags and servicedone_1st_time are left out and exist
// only at run time.
void Environment_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("environment_ID", environment_ID);
    v.visitRequired("Environment", Environment);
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
    v.visit("speedpowerup", speedpowerup);
    v.visit("powerupManager", powerupManager);
    v.visit("data_reset", data_reset);
    v.visit("Player1stTimeTransform", Player1stTimeTransform);
    v.visit("Player2ndTransform", Player2ndTransform);
    v.visit("FreeCash", FreeCash);
    v.visit("FadeOutCanvas", FadeOutCanvas);
    v.visit("ShopOpen_Lockarea", ShopOpen_Lockarea);
    v.visit("cameraFollow", cameraFollow);
    v.visit("CharacterTransform", CharacterTransform);
    v.visit("currency_ui_Particlrs", currency_ui_Particlrs);
    v.visit("PlayerUpgrade_Manager", PlayerUpgrade_Manager);
    v.visit("EmployUpgrade_Manager", EmployUpgrade_Manager);
    v.visit("Employ_Player_Upgrade_Assign_Button", Employ_Player_Upgrade_Assign_Button);
    // The power-ups join with their subsystem.
}
