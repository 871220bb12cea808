/*
 * Runs one row of an upgrade panel: it shows the current level of its table and lets the player
 * take it for coins or for a rewarded video. assignValues draws the row from the table, or as Max
 * when no level is left. Both buttons are wired in start; Buy leads to the table's Buy and the
 * video's callback to its Reward, so either route applies a level through the same Reward. The row
 * keeps no level of its own but reads currentUpgrade afresh, and the table must be set before
 * levelLeft, showLevel or showMax run.
 */
#include "game/upgrades/Upgrades_Ui_Button.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/CurrencyData.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/Orvanta.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/Upgrades_Scriptables.h"

namespace {

template <class E> std::string_view enumName(E value) {
    const int i = static_cast<int>(value);
    if (i < 0 || i >= engine::EnumNames<E>::count) return "?";
    return engine::EnumNames<E>::names[i];
}

// The word before the numbers of a row's effect.
std::string_view statName(upgrade_Type type) {
    switch (type) {
    case upgrade_Type::Speed:
    case upgrade_Type::Employ_Speed:
        return "Speed";
    case upgrade_Type::Capacity_to_Carry:
    case upgrade_Type::Employ_Capacity:
        return "Carry";
    case upgrade_Type::Profit_Ups:
        return "Profit";
    case upgrade_Type::Add_Employ:
        return "Staff";
    }
    return "?";
}

// The profit setting multiplies every payment, so it reads as a factor.
void addValue(KeyText& text, upgrade_Type type, int value) {
    if (type == upgrade_Type::Profit_Ups) text.add("x");
    text.add(value);
}

} // namespace

// The table is not a field here: the row's manager hands it over at run time, so it can be null
// until then.
void Upgrades_Ui_Button::visitFields(engine::FieldVisitor& v) {
    engine::visitNamedEnum(v, "upgrdeMode", upgrdeMode);
    v.visit("isplayer_Upgrade", isplayer_Upgrade);
    v.visitRequired("Amount_Text", Amount_Text);
    v.visitRequired("Purchase_Btn", Purchase_Btn);
    engine::visitNamedEnum(v, "upgrade_Type", upgrade_Type);
    v.visitRequired("audioSource", audioSource);
    v.visitRequired("RewardedButton", RewardedButton);
    v.visit("handTutorial", handTutorial);
    v.visit("Green", Green);
    v.visit("Grey", Grey);
    v.visit("Level_Text", Level_Text);
    v.visit("Effect_Text", Effect_Text);
    v.visit("Coin_Icon", Coin_Icon);
}

namespace {

// The facade's answer, asked once a frame for all rows: a panel's rows refresh
// together, and every "no" requests another video from the network.
struct VideoAvailability {
    // -1 stands for no frame asked yet, so the first row to ask goes to the facade.
    int64_t frame = -1;
    bool available = false;
};

} // namespace

// The answer is kept in the world, not in the row, so rows share it: with six rows drawn in one
// frame, the first asks the facade and the other five read its answer. A missing facade counts as
// no for that frame.
bool Upgrades_Ui_Button::RewardedVideoAvailable() {
    VideoAvailability& asked = world().ownedService<VideoAvailability>();
    const int64_t frame = world().time().frameCount;
    if (asked.frame != frame) {
        Orvanta* facade = Orvanta::Instance(world());
        asked.available = facade && facade->isRewardedVideoAvailable();
        asked.frame = frame;
    }
    return asked.available;
}

// Missing references are skipped one by one, so a row without a sound or a video button still
// sells for coins.
void Upgrades_Ui_Button::start() {
    if (audioSource)
        if (Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager"))
            audioSource->clip = sounds->cashCollect;
    if (Purchase_Btn) Purchase_Btn->onClick.add(this, &Upgrades_Ui_Button::Buy);
    if (RewardedButton) RewardedButton->onClick.add(this, &Upgrades_Ui_Button::WatchRewardedAd);
}

// Reads the table without a null check, so callers test it first. With three levels, 0 to 2 are
// still to be had and 3 means all are taken.
bool Upgrades_Ui_Button::levelLeft() const {
    const Current_Data& L = Upgrades_Scriptables->current_Data;
    return L.currentUpgrade >= 0 && L.currentUpgrade < static_cast<int>(L.upgrade_Data_Containers.size());
}

void Upgrades_Ui_Button::setInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

// Passing an image that is not wired still hides the other one.
void Upgrades_Ui_Button::showBackground(engine::Image* shown) {
    if (Green) Green->gameObject().setActive(shown == Green);
    if (Grey) Grey->gameObject().setActive(shown == Grey);
}

// Both buttons go dead, since neither coins nor a video can buy a level that does not exist. The
// table must be set, as showLevel reads it.
void Upgrades_Ui_Button::showMax() {
    setInteractable(Purchase_Btn, false);
    setInteractable(RewardedButton, false);
    if (Amount_Text) Amount_Text->setText("Max");
    showCoin(false);
    showBackground(Grey);
    showLevel();
}

void Upgrades_Ui_Button::showCoin(bool on) {
    if (Coin_Icon) Coin_Icon->setActive(on);
}

// Reads the setting from the stored preferences, not from the table. False leaves `value` alone,
// and showLevel then leaves out the current number.
bool Upgrades_Ui_Button::currentValue(int& value) {
    Player_Prefs_Manager* prefs =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!prefs) return false;
    switch (upgrade_Type) {
    case ::upgrade_Type::Speed:
        value = prefs->Get_Player_Speed();
        return true;
    case ::upgrade_Type::Capacity_to_Carry:
        value = prefs->Get_Player_Capacity();
        return true;
    case ::upgrade_Type::Profit_Ups:
        value = prefs->Get_Profit_Multipliar();
        return true;
    case ::upgrade_Type::Employ_Speed:
        value = prefs->Get_Employ_Speed();
        return true;
    case ::upgrade_Type::Employ_Capacity:
        value = prefs->Get_Employ_Capacity();
        return true;
    case ::upgrade_Type::Add_Employ:
        value = prefs->Get_Employ_Number();
        return true;
    }
    return false;
}

// With one of three levels taken, Level_Text reads "1 / 3". If the profit is 2 now and the next
// level sets 3, Effect_Text reads "Profit x2 to x3", or "Profit to x3" when the current value
// cannot be read.
void Upgrades_Ui_Button::showLevel() {
    const Current_Data& L = Upgrades_Scriptables->current_Data;
    const int levels = static_cast<int>(L.upgrade_Data_Containers.size());
    if (Level_Text) {
        KeyText level;
        // Capped, so a count beyond the table still shows as full, such as 3 / 3.
        level.add(L.currentUpgrade < levels ? L.currentUpgrade : levels).add(" / ").add(levels);
        Level_Text->setText(level.view());
    }
    if (!Effect_Text) return;
    if (!levelLeft()) {
        Effect_Text->setText("");
        return;
    }
    // Levels hold the setting's new value, so the next one is read as it will be applied.
    KeyText effect(statName(upgrade_Type));
    int now = 0;
    if (currentValue(now)) addValue(effect.add(" "), upgrade_Type, now);
    addValue(effect.add(" to "), upgrade_Type,
             L.upgrade_Data_Containers[L.currentUpgrade].value_to_Increment_at_Reward);
    Effect_Text->setText(effect.view());
}

void Upgrades_Ui_Button::playSound() {
    if (audioSource) audioSource->play();
}

void Upgrades_Ui_Button::assignValues() {
    // Hidden first on every draw, so the hand goes away once the row has moved on from a free
    // level.
    if (handTutorial) handTutorial->setActive(false);
    if (refs_.missing(Upgrades_Scriptables, *this, "Upgrades_Ui_Button.Upgrades_Scriptables",
                      "the row has no table to show (is it in its manager's row list?)"))
        return;
    if (levelLeft()) {
        const Current_Data& L = Upgrades_Scriptables->current_Data;
        const std::string& price = L.upgrade_Data_Containers[L.currentUpgrade].PriceToPurchase;
        // Stays pressable when the wallet is short: pressing is what brings up the notice in Buy.
        setInteractable(Purchase_Btn, true);
        // Without a video to show the video button stays visible but cannot be pressed.
        setInteractable(RewardedButton, RewardedVideoAvailable());
        // The affordability check asked with a balance of 0: a price that 0 coins cover is free.
        const bool free = Currency::CurrencyData::GreateNumberCheck("0", price);
        if (free) {
            if (handTutorial) handTutorial->setActive(true);
            if (Amount_Text) Amount_Text->setText("Free");
        } else if (Amount_Text) {
            Amount_Text->setText(price);
        }
        showCoin(!free);
        showLevel();
    } else {
        showMax();
    }
    // Does nothing when no level is left, so the grey set by showMax stays.
    Assign_Green_GreyButtons();
}

// Only recolours the background, comparing the stored balance, or 0 if none is stored, with the
// current price.
void Upgrades_Ui_Button::Assign_Green_GreyButtons() {
    if (!Upgrades_Scriptables || !levelLeft()) return;
    const Current_Data& L = Upgrades_Scriptables->current_Data;
    const std::string wallet = world().store().getString(Tags::Currency, "0");
    const bool affordable = Currency::CurrencyData::GreateNumberCheck(
        wallet, L.upgrade_Data_Containers[L.currentUpgrade].PriceToPurchase);
    showBackground(affordable ? Green : Grey);
}

void Upgrades_Ui_Button::Buy() {
    playSound();
    if (refs_.missing(Upgrades_Scriptables, *this, "Upgrades_Ui_Button.Upgrades_Scriptables",
                      "nothing can be bought"))
        return;
    if (!levelLeft()) {
        showMax();
        return;
    }
    const Current_Data& L = Upgrades_Scriptables->current_Data;
    const std::string wallet = world().store().getString(Tags::Currency, "0");
    // Checked here because Upgrades_Scriptables::Buy charges without looking at the balance.
    if (Currency::CurrencyData::GreateNumberCheck(
            wallet, L.upgrade_Data_Containers[L.currentUpgrade].PriceToPurchase)) {
        Upgrades_Scriptables->Buy(*this);
    } else {
        // Stays null when the salon has no matching manager; refs_.missing then catches it and no
        // notice is shown.
        engine::GameObject* notice = nullptr;
        if (isplayer_Upgrade) {
            if (Player_Upgrade_Manager* m = Player_Upgrade_Manager::Current(*this))
                notice = m->InsufficientCash_Panel;
        } else if (Employ_Upgrade_Manager* m = Employ_Upgrade_Manager::Current(*this)) {
            notice = m->InsufficientCash_Panel;
        }
        if (!refs_.missing(notice, *this, "InsufficientCash_Panel",
                           "a row that cannot be paid shows no notice"))
            notice->setActive(true);
    }
    sendEvent("PurchasedWithCoins", Upgrades_Scriptables->current_Data.currentUpgrade);
}

void Upgrades_Ui_Button::WatchRewardedAd() {
    if (refs_.missing(Upgrades_Scriptables, *this, "Upgrades_Ui_Button.Upgrades_Scriptables",
                      "no video is asked for"))
        return;
    // Taken at the press, before a reward can raise it, so the placement and the event name the
    // same level.
    const int level = Upgrades_Scriptables->current_Data.currentUpgrade;
    KeyText placement(enumName(upgrade_Type));
    placement.add("Level_").add(level);
    if (Orvanta* facade = Orvanta::Instance(world())) {
        // The row may be gone by the time the video closes.
        const engine::LifetimeRef alive = lifetime();
        // Only the callback grants the reward; asking for the video changes nothing in the table.
        facade->showRewardedVideoAds(
            placement.view(),
            [this, alive] {
                if (alive.alive()) RewardToGiven();
            },
            nullptr);
    } else {
        engine::logWarning("Upgrades_Ui_Button.WatchRewardedAd on '" + gameObject().path() +
                           "': no services facade in the loaded scenes; video " +
                           std::string(placement.view()) + " was not shown and nothing was granted");
    }
    sendEvent("RewardedAd", level);
}

// Looks at the table again instead of using the level from the press: a coin purchase may have
// taken the last level since, and then the row shows Max and nothing is granted.
void Upgrades_Ui_Button::RewardToGiven() {
    playSound();
    if (refs_.missing(Upgrades_Scriptables, *this, "Upgrades_Ui_Button.Upgrades_Scriptables",
                      "the watched video grants nothing"))
        return;
    if (levelLeft()) {
        Upgrades_Scriptables->Reward(*this);
    } else {
        setInteractable(RewardedButton, false);
        if (Amount_Text) Amount_Text->setText("Max");
        showCoin(false);
        showLevel();
    }
}

// The level goes out as text, like the other two values.
void Upgrades_Ui_Button::sendEvent(std::string_view name, int level) {
    KeyText levelText;
    levelText.add(level);
    // Straight to the second analytics service, as the game's own events go.
    engine::orNull(world().platform().gameAnalytics)
        .newCustomEvent(name, {{"UpgradeType", std::string(enumName(upgrdeMode))},
                               {"Mode", std::string(enumName(upgrade_Type))},
                               {"Level", std::string(levelText.view())}});
}
