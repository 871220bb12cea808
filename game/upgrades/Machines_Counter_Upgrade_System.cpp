/*
 * Takes coins in small steps from a player standing still on the pad and grants the level once
 * nothing is left to pay. A paid step runs from TriggerStay into payStep, which lowers the
 * remaining price, redraws the pad and saves; a later stay report finds the price at zero and
 * calls grant, which rewards, redraws and saves again. The record lives in the data asset, so the
 * pad works directly on the asset's numbers and keeps no copy. After a grant, isupgraded blocks
 * the pad until the player leaves.
 */
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

#include <charconv>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween_engine.h"
#include "game/character/Character_Connector.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Character_CurrencyCollector.h"
#include "game/economy/CurrencyData.h"
#include "game/economy/Currency_GameData.h"
#include "game/presentation/My_Vibration.h"
#include "game/presentation/Sound_Manager.h"
#include "game/tutorial/FirstTimeHook.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"

void Machines_Counter_Upgrade_System::onEnable() {
    // The tutorial check applies to the first activation only. A pad hidden here passes straight
    // to AssignValues when it is activated again, even if TutorialDone is still 0.
    if (!firstEnableDone) {
        firstEnableDone = true;
        feedback_.capture(feedbackParts());
        if (!isCounter && world().store().getInt(Tags::TutorialDone, 0) == 0) {
            gameObject().setActive(false);
            return;
        }
    }
    AssignValues();
}

void Machines_Counter_Upgrade_System::onDisable() {
    feedback_.left(feedbackParts());
}

bool Machines_Counter_Upgrade_System::present(const void* reference, std::string_view field) {
    return !refs_.missing(reference, *this, field, "that part of the pad does nothing");
}

// Null when no asset is set, so callers check it or first rely on CheckAvailable_Upgrade.
// Otherwise it points into the asset itself, and writes through it change the shared record.
Data_To_SAVE* Machines_Counter_Upgrade_System::record() {
    Machines_Counter_Upgrades_Base* asset = machines_Counter_Upgrades.get();
    if (!present(asset, "Machines_Counter_Upgrade_System.machines_Counter_Upgrades")) return nullptr;
    return &asset->data_To_SAVE;
}

// currentUpgrade is an index into the level table: with three levels, 0 to 2 can be paid and 3
// means none is left. An unset asset also counts as no level.
bool Machines_Counter_Upgrade_System::CheckAvailable_Upgrade() {
    Data_To_SAVE* r = record();
    return r && r->currentUpgrade >= 0 &&
           r->currentUpgrade < static_cast<int>(r->Machines_Counter_upgrade_Data_Containers.size());
}

void Machines_Counter_Upgrade_System::AssignValues() {
    Data_To_SAVE* r = record();
    if (!r) return;
    if (CheckAvailable_Upgrade()) {
        const Machines_Counter_Upgrade_Data_Container& level =
            r->Machines_Counter_upgrade_Data_Containers[r->currentUpgrade];
        showRemaining(level.PricePaid);
        showPaidShare(level);
        const std::vector<std::string>& icons = machines_Counter_Upgrades->Icon_Sprites;
        // The icon list may be shorter than the level table; a level beyond its end keeps the
        // sprite already shown.
        if (present(iconImage, "Machines_Counter_Upgrade_System.iconImage") &&
            r->currentUpgrade < static_cast<int>(icons.size()))
            iconImage->sprite = icons[r->currentUpgrade];
    } else {
        gameObject().setActive(false);
    }
    CheckMaximumImage();
}

void Machines_Counter_Upgrade_System::CheckMaximumImage() {
    Data_To_SAVE* r = record();
    if (!r || !present(Max_Image, "Machines_Counter_Upgrade_System.Max_Image")) return;
    const int count = static_cast<int>(r->Machines_Counter_upgrade_Data_Containers.size());
    // With three levels the image is hidden at 0 and 1 and shown at 2, and it stays on at 3, when
    // the table is used up.
    Max_Image->setActive(r->currentUpgrade >= count - 1);
}

void Machines_Counter_Upgrade_System::showPaidShare(const Machines_Counter_Upgrade_Data_Container& level) {
    if (!present(FillImage, "Machines_Counter_Upgrade_System.FillImage")) return;
    // PricePaid counts down: it holds what is still owed. With a price of 50 and 20 left, the fill
    // is (50 - 20) / 50 = 0.6. A free level shows as full, which also avoids dividing by zero.
    FillImage->fillAmount = level.PriceToPurchase > 0
                                ? static_cast<float>(level.PriceToPurchase - level.PricePaid) /
                                      static_cast<float>(level.PriceToPurchase)
                                : 1.0f;
}

void Machines_Counter_Upgrade_System::showRemaining(int remaining) {
    if (!present(currency_Text, "Machines_Counter_Upgrade_System.currency_Text")) return;
    // Sixteen characters are enough for a 32-bit int, whose longest text is 11 with the sign, so
    // ec is not checked. to_chars writes no terminator; the view carries the length.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, remaining);
    currency_Text->setText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void Machines_Counter_Upgrade_System::onTriggerStay(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    TriggerStay(object);
    if (object.compareTag(Tags::Player)) {
        scaleTween_.kill();
        scaleTween_ = engine::tweens(world()).scale(transform(), 1.25f, 0.25f);
        scaleTween_.ease(engine::Ease::OutBack);
    }
}

void Machines_Counter_Upgrade_System::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(Tags::Player)) {
        // The running tween is killed first, otherwise the growing and the shrinking one would
        // both drive the scale.
        scaleTween_.kill();
        scaleTween_ = engine::tweens(world()).scale(transform(), 1.0f, 0.25f);
        scaleTween_.ease(engine::Ease::InBack);
        isupgraded = false;
        feedback_.left(feedbackParts());
    }
    stopCashDrop();
}

void Machines_Counter_Upgrade_System::TriggerStay(engine::GameObject& other) {
    if (isupgraded || !CheckAvailable_Upgrade()) {
        if (other.compareTag(Tags::Player)) feedback_.idle(feedbackParts());
        return;
    }
    // record() cannot be null here, because CheckAvailable_Upgrade has just passed.
    Data_To_SAVE& r = *record();
    Machines_Counter_Upgrade_Data_Container& level =
        r.Machines_Counter_upgrade_Data_Containers[r.currentUpgrade];
    if (level.PricePaid < 1) {
        // Paid off (or free): granted whoever stands here. The grant ends this
        // report, so the next level is paid only on a later stay.
        feedback_.idle(feedbackParts());
        grant();
        return;
    }
    if (!other.compareTag(Tags::Player)) return;
    // The connector is looked up again only when another object stands here or the weak reference
    // has gone empty, not on each report.
    if (!character_Connector || &character_Connector->gameObject() != &other)
        character_Connector = other.getComponent<Character::Scripts::Character_Connector>();
    if (character_Connector) payStep(*character_Connector, level);
}

void Machines_Counter_Upgrade_System::payStep(Character::Scripts::Character_Connector& connector,
                                              Machines_Counter_Upgrade_Data_Container& level) {
    if (!present(connector.CharacterMovement, "the player's Character_Connector.CharacterMovement")) return;
    if (connector.CharacterMovement->move) {
        stopCashDrop();
        feedback_.walking(feedbackParts());
        return;
    }
    auto* collector = connector.character_CurrencyCollector;
    if (!present(collector, "the player's Character_Connector.character_CurrencyCollector")) return;

    // Steps of 10 while more than 20 is owed, then single coins, so the price ends at exactly 0.
    // From 45 it goes 35, 25, 15 and then down by ones: 18 paid reports in all. The smallest big
    // step, from 21, still leaves 11.
    const bool bigStep = level.PricePaid > 20;
    const int step = bigStep ? 10 : 1;
    const std::string_view stepText = bigStep ? "10" : "1";
    engine::SaveStore& store = world().store();
    const std::string_view wallet =
        store.findString(Currency::Currency_GameData_PlayerPrefKeys::Currency).value_or("0");
    if (!Currency::CurrencyData::GreateNumberCheck(wallet, stepText)) {
        stopCashDrop();
        feedback_.shortOfMoney(world(), feedbackParts());
        return;
    }
    feedback_.paying(feedbackParts());
    {
        // The coins leaving the wallet and the smaller remaining price land together.
        auto batch = store.batch();
        // stepText and step must stay the same amount, or the wallet and the price would drift
        // apart.
        collector->DeductCurrency(stepText);
        level.PricePaid -= step;
        showPaidShare(level);
        showRemaining(level.PricePaid);
        saveAll();
    }
    // Reports keep coming while the player stands here, so the sound is started only when it is
    // not already playing.
    if (engine::AudioSource* sound = cashDropSound(); sound && !sound->isPlaying()) sound->play();
}

// Needs an available level, which TriggerStay has checked. The batch lives to the end of the
// method, so the store writes of the reward, the save and the first-time hook belong to it.
void Machines_Counter_Upgrade_System::grant() {
    Data_To_SAVE& r = *record();
    auto batch = world().store().batch();
    machines_Counter_Upgrades->Reward(*this);
    My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    // Runs after Reward so that the pad shows the record as the reward left it, or switches off if
    // no level remains.
    AssignValues();
    isupgraded = true;
    Environment_Manager* env = Salon::of(*this);
    Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
    if (sounds && sounds->UpgradesAudiosource) sounds->UpgradesAudiosource->play();
    // Must follow AssignValues, which would draw a free next level as full.
    if (present(FillImage, "Machines_Counter_Upgrade_System.FillImage")) FillImage->fillAmount = 0.0f;
    saveAll();
    if (particles) particles->setActive(true);
    stopCashDrop();

    if (r.upgrade_Type == Machines_Counterupgrade_Type::Counter && env) {
        // Fire checks "TutorialDone" and the key itself.
        FirstTimeHook::Fire(
            *this,
            Player_Prefs_Manager::PerEnvironmentKey(env->environment_ID, Tags::Counter_Upgraded_for_1st_Time),
            "T_Cashier_hired");
    }
}

void Machines_Counter_Upgrade_System::saveAll() {
    if (Machine_Upgrade_DataSaver_Json* saver =
            Salon::get(*this, &Environment_Manager::machine_Json_Saver, "machine_Json_Saver"))
        saver->SaveData();
}

engine::AudioSource* Machines_Counter_Upgrade_System::cashDropSound() const {
    Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
    return sounds ? sounds->cashDropsource : nullptr;
}

void Machines_Counter_Upgrade_System::stopCashDrop() const {
    if (engine::AudioSource* sound = cashDropSound()) sound->stop();
}
