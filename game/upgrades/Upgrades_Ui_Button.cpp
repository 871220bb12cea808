#include "game/upgrades/Upgrades_Ui_Button.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform_services.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/CurrencyData.h"
#include "game/presentation/Sound_Manager.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/Upgrades_Scriptables.h"

namespace {

template <class E> std::string_view enumName(E value) {
    const int i = static_cast<int>(value);
    if (i < 0 || i >= engine::EnumNames<E>::count) return "?";
    return engine::EnumNames<E>::names[i];
}

} // namespace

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
}

bool Upgrades_Ui_Button::RewardedVideoAvailable() {
    return engine::orNull(world().platform().rewardedVideo).isAvailable();
}

void Upgrades_Ui_Button::start() {
    if (audioSource)
        if (Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager"))
            audioSource->clip = sounds->cashCollect;
    if (Purchase_Btn) Purchase_Btn->onClick.add(this, &Upgrades_Ui_Button::Buy);
    if (RewardedButton) RewardedButton->onClick.add(this, &Upgrades_Ui_Button::WatchRewardedAd);
}

bool Upgrades_Ui_Button::levelLeft() const {
    const Current_Data& L = Upgrades_Scriptables->current_Data;
    return L.currentUpgrade >= 0 && L.currentUpgrade < static_cast<int>(L.upgrade_Data_Containers.size());
}

void Upgrades_Ui_Button::setInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

void Upgrades_Ui_Button::showBackground(engine::Image* shown) {
    if (Green) Green->gameObject().setActive(shown == Green);
    if (Grey) Grey->gameObject().setActive(shown == Grey);
}

void Upgrades_Ui_Button::showMax() {
    setInteractable(Purchase_Btn, false);
    setInteractable(RewardedButton, false);
    if (Amount_Text) Amount_Text->setText("Max");
    showBackground(Grey);
}

void Upgrades_Ui_Button::playSound() {
    if (audioSource) audioSource->play();
}

void Upgrades_Ui_Button::assignValues() {
    if (handTutorial) handTutorial->setActive(false);
    if (refs_.missing(Upgrades_Scriptables, *this, "Upgrades_Ui_Button.Upgrades_Scriptables",
                      "the row has no table to show (is it in its manager's row list?)"))
        return;
    if (levelLeft()) {
        const Current_Data& L = Upgrades_Scriptables->current_Data;
        const std::string& price = L.upgrade_Data_Containers[L.currentUpgrade].PriceToPurchase;
        setInteractable(Purchase_Btn, true);
        // Without a video to show the video button stays visible but cannot be pressed.
        setInteractable(RewardedButton, RewardedVideoAvailable());
        if (Currency::CurrencyData::GreateNumberCheck("0", price)) {
            if (handTutorial) handTutorial->setActive(true);
            if (Amount_Text) Amount_Text->setText("Free");
        } else if (Amount_Text) {
            Amount_Text->setText(price);
        }
    } else {
        showMax();
    }
    Assign_Green_GreyButtons();
}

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
    if (Currency::CurrencyData::GreateNumberCheck(
            wallet, L.upgrade_Data_Containers[L.currentUpgrade].PriceToPurchase)) {
        Upgrades_Scriptables->Buy(*this);
    } else {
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
    const int level = Upgrades_Scriptables->current_Data.currentUpgrade;
    KeyText placement(enumName(upgrade_Type));
    placement.add("Level_").add(level);
    // The row may be gone by the time a video closes.
    const engine::LifetimeRef alive = lifetime();
    engine::orNull(world().platform().rewardedVideo)
        .show(
            placement.view(),
            [this, alive] {
                if (alive.alive()) RewardToGiven();
            },
            // Nothing is granted: only a watched video may give a level.
            [this, video = std::string(placement.view())] {
                engine::logWarning("Upgrades_Ui_Button.WatchRewardedAd on '" + gameObject().path() +
                                   "': no rewarded video could be shown; video " + video +
                                   " was not shown and nothing was granted");
            });
    sendEvent("RewardedAd", level);
}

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
    }
}

void Upgrades_Ui_Button::sendEvent(std::string_view name, int level) {
    engine::Analytics* analytics = world().platform().analytics;
    if (!analytics) return;
    KeyText levelText;
    levelText.add(level);
    analytics->logEvent(name, {{"UpgradeType", enumName(upgrdeMode)},
                               {"Mode", enumName(upgrade_Type)},
                               {"Level", levelText.view()}});
}
