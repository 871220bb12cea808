/*
 * Runs a floor pad that gives extra speed, extra capacity or cash for a rewarded video. Walking in
 * opens the panel; the video's reward goes through Power_Reward to Reward, which starts the pad's
 * kind of power. A timed power sets an end moment that update polls; at the end StartCountdown
 * brings the pad back after a wait or, for speed, grants the bonus for good. istimeRunning keeps a
 * second reward out meanwhile, the salon's Used flags keep a bonus from being applied twice, and
 * onDisable cuts a running power short.
 */
#include "game/powerups/PowerUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_report.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/routine.h"
#include "engine/save/save_store.h"
#include "engine/ui/text.h"
#include "game/character/CharacterMovement.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Manager.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/Powerup_Button_Data.h"
#include "game/powerups/Timer_for_Powerups.h"
#include "game/services/Orvanta.h"
#include "game/supplies/PizzaCollector.h"

namespace {

// Ids of the stored end moments.
constexpr int kCapacityTimerId = 0;
constexpr int kSpeedTimerId = 1;
// Minutes a timed power runs.
constexpr int kCapacityMinutes = 1;
constexpr int kSpeedMinutes = 2;
// An end moment further away than this was not made by a pad (the longest
// power runs 2 minutes): it counts as ended.
constexpr double kLongestPlausibleSeconds = 3600.0;

} // namespace

void PowerUp::visitFields(engine::FieldVisitor& v) {
    visitNamedEnum(v, "power_Up_Type", power_Up_Type);
    v.visit("CashToGiven", CashToGiven);
    v.visit("Timer_For_Powerups", Timer_For_Powerups);
    v.visit("childto_Deavtive", childto_Deavtive);
    v.visit("canvas", canvas);
    v.visit("PlayerShoes", PlayerShoes);
    v.visit("PlayerGloves", PlayerGloves);
    v.visit("Pannel", Pannel);
    v.visit("startingCount", startingCount);
}

void PowerUp::start() {
    // No end moment survives a restart: a power running when the game closed is gone.
    engine::SaveStore& store = world().store();
    // The range covers the capacity and speed ids, so a starting pad clears both, whichever kind
    // it is.
    for (int id = 0; id <= 2; ++id)
        store.deleteKey(Timer_for_Powerups::Key(id));
}

void PowerUp::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Player) || !Pannel) return;
    // Set before the panel shows, so that its button data refers to the pad the player has just
    // entered.
    if (auto* data = Pannel->getComponent<Powerup_Button_Data>()) data->powerUp = this;
    Pannel->setActive(true);
}

void PowerUp::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(Tags::Player) || !Pannel) return;
    Pannel->setActive(false);
}

void PowerUp::Show_Ad_to_Power(std::string_view RewardedPlacement) {
    // Copied because Power_Reward needs the name for its analytics event later, when the caller's
    // view may no longer be valid.
    rewardedPlacement.assign(RewardedPlacement);
    Orvanta* facade = Orvanta::Instance(world());
    if (!facade) {
        engine::reportToPlayer(
            engine::LogLevel::Warning,
            "PowerUp on '" + gameObject().path() +
                "': there is no services facade, so no video is shown and nothing is granted");
        return;
    }
    // The pad may be gone by the time the video closes.
    const engine::LifetimeRef alive = lifetime();
    facade->showRewardedVideoAds(
        RewardedPlacement,
        [this, alive] {
            if (alive.alive()) Power_Reward();
        },
        nullptr);
}

void PowerUp::Power_Reward() {
    if (Pannel) Pannel->setActive(false);
    engine::orNull(world().platform().gameAnalytics)
        .newCustomEvent("RewardedAd", {{"PowerUps", rewardedPlacement}});
    Reward();
}

void PowerUp::Reward() {
    // A reward that comes while a power runs is dropped. The flag is released by update when a
    // timed power ends, by endRunningPower when the pad is disabled, and by GiveMoney at once for
    // cash.
    if (istimeRunning) return;
    istimeRunning = true;
    switch (power_Up_Type) {
    case Power_Up_Type::speed:
        Activate_Deactivate_speed_Power(true);
        break;
    case Power_Up_Type::capacity:
        Activate_Deactivate_Capacity_Power(true);
        break;
    case Power_Up_Type::cash:
        GiveMoney(CashToGiven);
        break;
    }
}

void PowerUp::Deactive_panel() {
    if (Pannel) Pannel->setActive(false);
}

// True starts the timed bonus; false takes it back and starts the wait before the pad returns. The
// zone is switched off along with the visuals, since a hidden pad would otherwise still open the
// panel.
void PowerUp::Activate_Deactivate_Capacity_Power(bool activate) {
    Environment_Manager* env = ownSalon();
    if (activate) {
        if (Timer_For_Powerups) Timer_For_Powerups->setTime(kCapacityTimerId, kCapacityMinutes);
        if (env) setCapacityBonus(*env, true);
        hidePad();
        setZone(false);
        showAll(PlayerGloves, true);
        return;
    }
    if (env) setCapacityBonus(*env, false);
    showAll(PlayerGloves, false);
    StartCountdown();
}

// The end of the first timed run leads through StartCountdown to the permanent grant: the +5 comes
// off here and is put back about a second later by grantPermanentSpeed.
void PowerUp::Activate_Deactivate_speed_Power(bool activate) {
    Environment_Manager* env = ownSalon();
    if (activate) {
        if (Timer_For_Powerups) Timer_For_Powerups->setTime(kSpeedTimerId, kSpeedMinutes);
        // A permanent +5 already on is the same bonus: nothing is added on top.
        if (env) setSpeedBonus(*env, true);
        hidePad();
        setZone(false);
        showAll(PlayerShoes, true);
        return;
    }
    // Once the speed is granted for good, the end of a timed power keeps its +5.
    if (!permanentSpeed_) {
        if (env) setSpeedBonus(*env, false);
        showAll(PlayerShoes, false);
    }
    StartCountdown();
}

// Cash is paid at once and has no end moment for update to wait for, so the running flag is
// released here. No countdown is started, and the pad stays hidden after the payment.
void PowerUp::GiveMoney(std::string_view Cash) {
    hidePad();
    setZone(false);
    if (Currency::Currency_Manager* wallet =
            Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager"))
        wallet->AddToCurrency(Cash);
    istimeRunning = false;
}

void PowerUp::StartCountdown() {
    if (power_Up_Type == Power_Up_Type::speed) {
        // The permanent grant, once per run: a second call adds nothing.
        if (permanentSpeed_) return;
        permanentSpeed_ = true;
        hidePad();
        setZone(false);
        showAll(PlayerShoes, true);
        stopRoutine(permanentGrant_);
        permanentGrant_ = startRoutine(grantPermanentSpeed());
        return;
    }
    // The old routine is stopped before a new one starts, because two of them would count down the
    // same currentCount and bring the pad back too early.
    currentCount = startingCount;
    stopRoutine(comeBack_);
    comeBack_ = startRoutine(comeBack());
}

// With a startingCount of 30 the pad returns after 30 waits of one second; zero or less skips the
// waiting.
engine::Routine PowerUp::comeBack() {
    while (currentCount > 0) {
        co_await engine::wait(1.0);
        --currentCount;
    }
    showPad();
    setZone(true);
    engine::logInfo("Countdown complete!");
}

engine::Routine PowerUp::grantPermanentSpeed() {
    co_await engine::wait(1.0);
    // The flag says "+5 on": it is set when the +5 is, and a timed +5 still on
    // becomes the permanent one.
    if (Environment_Manager* env = ownSalon()) setSpeedBonus(*env, true);
}

void PowerUp::update() {
    if (!istimeRunning || !Timer_For_Powerups || !Timer_For_Powerups->_Time) return;
    Environment_Manager* env = ownSalon();
    // The clock is read once, so the checks and the displayed seconds all refer to the same
    // moment.
    const engine::WallTime now = engine::orNull(world().platform().wallClock).now();
    const std::optional<double> remaining = Timer_For_Powerups->_Time->remainingSeconds(now);
    // With 90 s left the power runs on; with 4000 s left, or no readable value, it ends now with a
    // warning. A moment already past is not unreadable and is left to CanBeUsed.
    const bool unreadable = !remaining || *remaining > kLongestPlausibleSeconds;
    if (unreadable) {
        const int id = power_Up_Type == Power_Up_Type::speed ? kSpeedTimerId : kCapacityTimerId;
        engine::reportToPlayer(engine::LogLevel::Warning,
                               "PowerUp on '" + gameObject().path() + "': the running power's end moment \"" +
                                   Timer_for_Powerups::Key(id) + "\" " +
                                   (remaining ? "lies too far ahead" : "cannot be read") +
                                   "; the power ends now");
    }
    if (unreadable || Timer_For_Powerups->_Time->CanBeUsed(now)) {
        // The end moment and the flag are cleared before the power is taken down, so the next
        // update returns at its first line and the end is handled once.
        Timer_For_Powerups->_Time.reset();
        istimeRunning = false;
        if (power_Up_Type == Power_Up_Type::speed) {
            if (env && env->Speed_Powerup_Timer) env->Speed_Powerup_Timer->setActive(false);
            Activate_Deactivate_speed_Power(false);
            Timer_For_Powerups->DeleteDay(kSpeedTimerId);
        } else if (power_Up_Type == Power_Up_Type::capacity) {
            if (env && env->Capacity_Powerup_Timer) env->Capacity_Powerup_Timer->setActive(false);
            Activate_Deactivate_Capacity_Power(false);
            Timer_For_Powerups->DeleteDay(kCapacityTimerId);
        }
        return;
    }
    // The end of a power is handled above even without a salon; only the display needs one.
    if (!env || power_Up_Type == Power_Up_Type::cash) return;
    engine::GameObject* display =
        power_Up_Type == Power_Up_Type::speed ? env->Speed_Powerup_Timer : env->Capacity_Powerup_Timer;
    engine::Text* text = power_Up_Type == Power_Up_Type::speed ? env->Speed_Powerup_Timer_Text
                                                               : env->Capacity_Powerup_Timer_Text;
    if (display) display->setActive(true);
    // Only the seconds component ("ss"): 1 min 45 s left shows 45.
    if (text) text->setText(Timer_For_Powerups->_Time->GetRemainingTimeOnlySeconds(now));
}

// Searched through the parents, so a bonus is given to and taken from the salon the pad stands in,
// whichever one is current. Null when it stands in none; callers then leave the bonus alone.
Environment_Manager* PowerUp::ownSalon() const {
    return gameObject().getComponentInParent<Environment_Manager>();
}

// Counterpart of onDisable, which stopped the routine and cleared the flag: with the flag off,
// setSpeedBonus adds the +5 again to the salon's fresh speed.
void PowerUp::onEnable() {
    if (permanentSpeed_) permanentGrant_ = startRoutine(grantPermanentSpeed());
}

void PowerUp::onDisable() {
    endRunningPower();
    // The live values are reset when the salon is entered again: the permanent
    // +5 is given again then, so the flag must not claim it meanwhile.
    stopRoutine(permanentGrant_);
    if (permanentSpeed_) {
        if (Environment_Manager* env = ownSalon()) env->Speed_Powerup_Used = false;
    }
}

// Ends a timed power without going through StartCountdown, so a speed run cut short earns no
// permanent grant and a capacity pad returns without its wait.
void PowerUp::endRunningPower() {
    if (!istimeRunning || power_Up_Type == Power_Up_Type::cash) return;
    istimeRunning = false;
    if (Timer_For_Powerups) {
        Timer_For_Powerups->_Time.reset();
        Timer_For_Powerups->DeleteDay(power_Up_Type == Power_Up_Type::speed ? kSpeedTimerId
                                                                            : kCapacityTimerId);
    }
    Environment_Manager* env = ownSalon();
    if (!env) return;
    if (power_Up_Type == Power_Up_Type::speed) {
        if (env->Speed_Powerup_Timer) env->Speed_Powerup_Timer->setActive(false);
        if (!permanentSpeed_) {
            setSpeedBonus(*env, false);
            showAll(PlayerShoes, false);
        }
    } else {
        if (env->Capacity_Powerup_Timer) env->Capacity_Powerup_Timer->setActive(false);
        setCapacityBonus(*env, false);
        showAll(PlayerGloves, false);
    }
    // Back on the floor when the salon is entered again.
    showPad();
    setZone(true);
}

// Changes the speed only when the flag changes, so repeated calls do no harm: 7 becomes 12, a
// second "on" leaves it at 12, and "off" gives 7 again. The floor of 0 counts when the speed was
// lowered in between: 3 becomes 0, not -2.
void PowerUp::setSpeedBonus(Environment_Manager& env, bool on) {
    if (on == env.Speed_Powerup_Used) return;
    env.Speed_Powerup_Used = on;
    if (!env.CharacterMovement) return;
    int& speed = env.CharacterMovement->Speed;
    speed = on ? speed + kSpeedBonus : std::max(0, speed - kSpeedBonus);
}

// Works as setSpeedBonus does, with a flag of its own and the collector's limit; the floor keeps
// that limit from going below 0.
void PowerUp::setCapacityBonus(Environment_Manager& env, bool on) {
    if (on == env.Capacity_Powerup_Used) return;
    env.Capacity_Powerup_Used = on;
    if (!env.PizzaCollector) return;
    int& capacity = env.PizzaCollector->Maximum_CapacityTo_Hold_Pizza;
    capacity = on ? capacity + kCapacityBonus : std::max(0, capacity - kCapacityBonus);
}

// Switches off the two referenced objects and not the pad's own, because update must go on running
// to end the power.
void PowerUp::hidePad() {
    if (childto_Deavtive) childto_Deavtive->setActive(false);
    if (canvas) canvas->setActive(false);
}

void PowerUp::showPad() {
    if (childto_Deavtive) childto_Deavtive->setActive(true);
    if (canvas) canvas->setActive(true);
}

// Switches only the collider, so the player's enter and exit events stop while the component goes
// on working.
void PowerUp::setZone(bool enabled) {
    if (engine::Collider* zone = gameObject().getComponent<engine::Collider>()) zone->setEnabled(enabled);
}

// Null entries are passed over, and an empty list does nothing.
void PowerUp::showAll(const std::vector<engine::GameObject*>& objects, bool shown) {
    for (engine::GameObject* object : objects)
        if (object) object->setActive(shown);
}
