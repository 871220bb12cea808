#pragma once
// A power-up pad: walking onto it offers a rewarded video; a watched video
// grants a timed speed (+5, 2 minutes) or capacity (+10, 1 minute) bonus, or a
// sum of cash. A used pad hides and comes back later; the speed pad becomes a
// permanent +5 at the salon's first completed service.
//
// Bonuses change live values only (the player's speed and carrying capacity):
// the salon's Speed_Powerup_Used / Capacity_Powerup_Used say whether the bonus
// is on, and an upgrade, which resets the live value from the stored setting,
// adds it again while the flag is set. So the flag is true exactly while the
// bonus is on, the speed pad never adds more than one +5 (timed and permanent
// share it), and taking a bonus off never goes below the stored setting.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/powerups/Power_Up_Type.h"

namespace engine {
class Collider;
class GameObject;
} // namespace engine
class PowerupManager;
class Timer_for_Powerups;
class Environment_Manager;

class PowerUp : public engine::Component {
public:
    Power_Up_Type power_Up_Type = Power_Up_Type::speed;
    std::string CashToGiven = "0";
    Timer_for_Powerups* Timer_For_Powerups = nullptr;
    bool istimeRunning = false;
    engine::GameObject* childto_Deavtive = nullptr;
    engine::GameObject* canvas = nullptr;
    std::vector<engine::GameObject*> PlayerShoes;
    std::vector<engine::GameObject*> PlayerGloves;
    PowerupManager* powerupManager = nullptr;
    engine::GameObject* Pannel = nullptr;
    int startingCount = 10;
    int currentCount = 0;
    std::string rewardedPlacement;

    // What the bonuses add.
    static constexpr int kSpeedBonus = 5;
    static constexpr int kCapacityBonus = 10;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    // Entering the salon again gives the permanent speed again (the live
    // values were reset from the stored settings).
    void onEnable() override;
    // Leaving the salon ends a running power cleanly.
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void Show_Ad_to_Power(std::string_view RewardedPlacement);
    void Power_Reward();
    void Reward();
    void Deactive_panel();
    void StartCountdown();
    void Activate_Deactivate_speed_Power(bool activate);
    void Activate_Deactivate_Capacity_Power(bool activate);
    void GiveMoney(std::string_view Cash);

    // The permanent speed grant has happened in this run.
    bool permanentSpeed() const { return permanentSpeed_; }

private:
    engine::Routine comeBack();
    engine::Routine grantPermanentSpeed();
    void hidePad();
    void showPad();
    void setZone(bool enabled);
    void showAll(const std::vector<engine::GameObject*>& objects, bool shown);
    void endRunningPower();
    // The bonus this pad's kind puts on the live value, on or off.
    void setSpeedBonus(Environment_Manager& env, bool on);
    void setCapacityBonus(Environment_Manager& env, bool on);
    // The salon this pad stands in.
    Environment_Manager* ownSalon() const;

    bool permanentSpeed_ = false;
    engine::RoutineHandle comeBack_;
    engine::RoutineHandle permanentGrant_;
};
