#pragma once
// The player's side of money: takes cash piles into the wallet on contact, and
// pays out of the wallet with a note thrown along a few waypoints.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine
namespace CustomCollider {
class Generic_Trigger_Enter;
}
namespace Currency {
class Currency_Info;
}

namespace Character::Scripts {

class Character_CurrencyCollector : public engine::Component {
public:
    using CompleteEvent = void (Character_CurrencyCollector::*)(engine::GameObject* obj);

    // The pickup zone; its enter list carries the pickup handler while active.
    CustomCollider::Generic_Trigger_Enter* trigger_Enter = nullptr;
    std::vector<engine::GameObject*> currencyPositions;
    std::vector<engine::GameObject*> Throw_CurrencyPositions;
    // Notes used in turn for the throw.
    std::vector<engine::GameObject*> Curr;
    engine::AudioSource* audioSource = nullptr;
    // Set only during one pickup call.
    bool stop = false;
    int currentX = 0;

    void visitFields(engine::FieldVisitor& v) override;
    // The pickup handler is on trigger_Enter's enter list while active.
    void onEnable() override;
    void onDisable() override;

    // The caller has checked that the stored wallet holds at least value.
    void DeductCurrency(std::string_view value);
    void Animation(engine::GameObject* obj, glm::vec3 pos, float speed, float delay,
                   CompleteEvent completeEvent = nullptr);
    void DisableIt(engine::GameObject* obj);

private:
    void onPickupZoneEnter(engine::GameObject& other);
    // Hides the pile's bundles from the top, one per frame.
    engine::Routine removeBundles(Currency::Currency_Info* pile);

    ReferenceCheck refs_;
};

} // namespace Character::Scripts
