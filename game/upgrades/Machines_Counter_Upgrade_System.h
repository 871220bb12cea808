#pragma once
// A station's upgrade pad: the player pays a level by standing still on it;
// when nothing remains the level is granted. The data asset's id and type form
// the station's level key.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/weak_ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ReferenceCheck.h"
#include "game/presentation/PayRingFeedback.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

namespace engine {
class Collider;
} // namespace engine
namespace Character::Scripts {
class Character_Connector;
}

class Machines_Counter_Upgrade_System : public engine::Component {
public:
    engine::AssetRef<Machines_Counter_Upgrades_Base> machines_Counter_Upgrades;
    // The station; carries the component refreshed after a level.
    engine::GameObject* ObjToUpgrade = nullptr;
    // Share of the current level's price already paid.
    engine::Image* FillImage = nullptr;
    // Remaining amount of the current level.
    engine::Text* currency_Text = nullptr;
    engine::Image* iconImage = nullptr;
    // Shown while the current level is the last one.
    engine::GameObject* Max_Image = nullptr;
    engine::GameObject* particles = nullptr;
    // The reception counter's pad: the only one active before the tutorial is done.
    bool isCounter = false;
    // A level was granted during this stay; blocks the pad until the player leaves.
    bool isupgraded = false;
    // Kept between stay reports.
    // The player may be destroyed between reports.
    engine::WeakRef<Character::Scripts::Character_Connector> character_Connector;
    // Not used by the game: the keys use the data asset's Id.
    int Id = 1;
    // What the pad tells the player on it (each optional): a "stand still"
    // hint while they walk, and a shake of the pad's drawing with the fail
    // sound when the wallet is short of the next step.
    engine::GameObject* standStillHint = nullptr;
    engine::AudioSource* failSound = nullptr;
    engine::GameObject* ringLook = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("machines_Counter_Upgrades", machines_Counter_Upgrades);
        v.visit("ObjToUpgrade", ObjToUpgrade);
        v.visit("FillImage", FillImage);
        v.visit("currency_Text", currency_Text);
        v.visit("iconImage", iconImage);
        v.visit("Max_Image", Max_Image);
        v.visit("particles", particles);
        v.visit("isCounter", isCounter);
        v.visit("isupgraded", isupgraded);
        v.visit("Id", Id);
        v.visit("standStillHint", standStillHint);
        v.visit("failSound", failSound);
        v.visit("ringLook", ringLook);
    }

    // The first activation of the run hides every pad but the counter's until
    // the tutorial is done; every activation shows the current level.
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Shows the record's current level: what remains, the share paid, its icon; deactivates the
    // pad once no level is left.
    void AssignValues();
    void CheckMaximumImage();
    bool CheckAvailable_Upgrade();
    // The payment step, for whatever stays in the pad's zone.
    void TriggerStay(engine::GameObject& other);

private:
    Data_To_SAVE* record();
    void grant();
    void payStep(Character::Scripts::Character_Connector& connector,
                 Machines_Counter_Upgrade_Data_Container& level);
    void showRemaining(int remaining);
    void showPaidShare(const Machines_Counter_Upgrade_Data_Container& level);
    void saveAll();
    engine::AudioSource* cashDropSound() const;
    void stopCashDrop() const;
    // Logs once per field that a reference a step needs is not set.
    bool present(const void* reference, std::string_view field);
    PayRingFeedback::Parts feedbackParts() const {
        return {standStillHint, currency_Text, failSound, ringLook};
    }

    // The first activation of the run decides whether the pad stays before the tutorial is done.
    bool firstEnableDone = false;
    ReferenceCheck refs_;
    engine::TweenHandle scaleTween_;
    PayRingFeedback feedback_;
};
