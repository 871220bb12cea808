#pragma once
// An upgrade counter on the salon floor: the player walking onto it opens its
// panel, walking off (or the panel's close button) closes it.
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Button;
}
namespace CustomCollider {
class Generic_Trigger_Enter;
}

class Player_Upgrade_Counter : public engine::Component {
public:
    // True for the player counter, false for the staff counter.
    bool isPlayerPanel = true;
    // Its entry event opens the panel.
    CustomCollider::Generic_Trigger_Enter* trigger_Stay = nullptr;
    // The panel's close control; pressing it calls Close_Panel while the counter is active.
    engine::Button* closeButton = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Listens to the relay 0.7 s after each activation.
    void onEnable() override;
    void onDisable() override;
    // The player leaving the counter's own zone closes the panel.
    void onTriggerExit(engine::Collider& other) override;

    void TriggerEnter(engine::GameObject& other);
    void Close_Panel();

private:
    engine::Routine subscribeLater();

    bool subscribed_ = false;
    bool closeSubscribed_ = false;
    ReferenceCheck refs_;
};
