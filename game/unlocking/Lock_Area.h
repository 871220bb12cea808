#pragma once
// An area bought by standing still on it until its price is paid; then it
// hides and what it guards appears. Its kind and id form its stored keys.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/weak_ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/Generic_Trigger_Stay.h"
#include "game/core/ReferenceCheck.h"
#include "game/presentation/PayRingFeedback.h"
#include "game/unlocking/LokerType.h"

namespace Character::Scripts {
class Character_Connector;
}
class AreasHandler;
class CameraFollow;
class Environment_Manager;
class Player_Prefs_Manager;

class Lock_Area : public engine::Component {
public:
    ::LokerType LokerType = ::LokerType::counter;
    int Id = 1;
    int Price = 15;
    // Remaining price.
    int priceCount = 15;
    // What the area unlocks.
    engine::GameObject* Item_Prefab = nullptr;
    // Fill amount = paid share.
    engine::Image* FillImage = nullptr;
    engine::Text* currency_Text = nullptr;
    CustomCollider::Generic_Trigger_Stay* trigger_Stay = nullptr;
    // The player standing on the area, kept while the same object stays.
    // The player may be destroyed between reports.
    engine::WeakRef<Character::Scripts::Character_Connector> character_Connector;
    // Set by the handler that owns this area.
    AreasHandler* areasHandler = nullptr;
    // Local scale at start.
    glm::vec3 startScale{1.0f};
    // Icons; one is shown according to the kind.
    engine::GameObject* HairwashArea = nullptr;
    engine::GameObject* StorageroomArea = nullptr;
    engine::GameObject* BarberArea = nullptr;
    engine::GameObject* MassageArea = nullptr;
    engine::GameObject* ReceptionArea = nullptr;
    engine::GameObject* SteamerArea = nullptr;
    engine::GameObject* Lock = nullptr;
    // What the ring tells the player on it (each optional): a "stand still"
    // hint while they walk, and a shake of the ring's drawing with the fail
    // sound when the wallet is short of the next step.
    engine::GameObject* standStillHint = nullptr;
    engine::AudioSource* failSound = nullptr;
    engine::GameObject* ringLook = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        engine::visitNamedEnum(v, "LokerType", LokerType);
        v.visit("Id", Id);
        v.visit("Price", Price);
        v.visit("priceCount", priceCount);
        v.check("Price", Price >= 0, "a price cannot be negative");
        v.check("priceCount", priceCount >= 0, "what is left to pay cannot be negative");
        v.visit("Item_Prefab", Item_Prefab);
        v.visit("FillImage", FillImage);
        v.visit("currency_Text", currency_Text);
        v.visitRequired("trigger_Stay", trigger_Stay);
        v.visit("HairwashArea", HairwashArea);
        v.visit("StorageroomArea", StorageroomArea);
        v.visit("BarberArea", BarberArea);
        v.visit("MassageArea", MassageArea);
        v.visit("ReceptionArea", ReceptionArea);
        v.visit("SteamerArea", SteamerArea);
        v.visit("Lock", Lock);
        v.visit("standStillHint", standStillHint);
        v.visit("failSound", failSound);
        v.visit("ringLook", ringLook);
    }

    // Registers on the zone's relay, shows the camera the area, sets the icon.
    void onEnable() override;
    void onDisable() override;
    // Sets the stored remaining price at the first start, then reads it (held
    // within 0 and the price, whatever the save holds).
    void start() override;
    // The player stepping on the area makes it swell.
    void onTriggerEnter(engine::Collider& other) override;

    // Paid share; an area priced 0 or less shows as fully paid.
    void fillImage();
    void AssignImage();

private:
    // Handlers on trigger_Stay's stay and exit lists while the area is active.
    void onAreaStay(engine::GameObject& other);
    void onAreaExit(engine::GameObject& other);
    // 1 s, camera on the area, 1 s, camera back on the player.
    engine::Routine cameraShow();
    engine::Routine opening();

    // The opening routine, so a second stay does not start it again.
    engine::RoutineHandle openingRun;

    // One payment step while the player stands still on the area.
    void payStep(Character::Scripts::Character_Connector& connector);
    void showPrice();
    void stopCashDrop();
    void reportOpening(std::string_view event);
    PayRingFeedback::Parts feedbackParts() const {
        return {standStillHint, currency_Text, failSound, ringLook};
    }

    ReferenceCheck refs_;
    PayRingFeedback feedback_;
};
