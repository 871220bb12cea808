/*
 * Opens an upgrade panel when the player enters the trigger and closes it when they leave or press
 * the close button. Entry comes through the trigger's event, subscribed after a delay, while
 * leaving comes through the component's own collider callback. Both look up the manager at that
 * moment, so the panel is the current salon's. The two subscription flags record what onDisable
 * has to undo.
 */
#include "game/upgrades/Player_Upgrade_Counter.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Tags.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Upgrade_Manager.h"

namespace {

// Counters wait this long after each activation before they listen, so the
// player standing on one at a salon switch does not open it at once.
constexpr double kSubscribeDelay = 0.7;

} // namespace

void Player_Upgrade_Counter::visitFields(engine::FieldVisitor& v) {
    v.visit("isPlayerPanel", isPlayerPanel);
    v.visitRequired("trigger_Stay", trigger_Stay);
    v.visit("closeButton", closeButton);
}

void Player_Upgrade_Counter::onEnable() {
    startRoutine(subscribeLater());
    if (closeButton) {
        closeButton->onClick.add(this, &Player_Upgrade_Counter::Close_Panel);
        closeSubscribed_ = true;
    }
}

void Player_Upgrade_Counter::onDisable() {
    // A counter disabled before the delay has passed never subscribed, so there is nothing to
    // remove.
    if (subscribed_ && trigger_Stay)
        trigger_Stay->TriggerEnterEvent.remove(this, &Player_Upgrade_Counter::TriggerEnter);
    subscribed_ = false;
    if (closeSubscribed_ && closeButton)
        closeButton->onClick.remove(this, &Player_Upgrade_Counter::Close_Panel);
    closeSubscribed_ = false;
}

engine::Routine Player_Upgrade_Counter::subscribeLater() {
    co_await engine::wait(kSubscribeDelay);
    // Without a trigger the counter cannot open its panel, but leaving and the close button still
    // work.
    if (!trigger_Stay) co_return;
    trigger_Stay->TriggerEnterEvent.add(this, &Player_Upgrade_Counter::TriggerEnter);
    subscribed_ = true;
}

void Player_Upgrade_Counter::TriggerEnter(engine::GameObject& other) {
    if (!other.compareTag(Tags::Player)) return;
    engine::GameObject* panel = nullptr;
    if (isPlayerPanel) {
        if (Player_Upgrade_Manager* m = Player_Upgrade_Manager::Current(*this))
            panel = m->Player_Upgrade_Active;
    } else if (Employ_Upgrade_Manager* m = Employ_Upgrade_Manager::Current(*this)) {
        panel = m->Player_Upgrade_Active;
    }
    // Also reached with a null panel when no manager was found; that case is reported here too.
    if (!refs_.missing(panel, *this, "Player_Upgrade_Active", "the counter has no panel to open"))
        panel->setActive(true);
}

void Player_Upgrade_Counter::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag(Tags::Player)) Close_Panel();
}

// May run when the panel is already closed, as after the button and then walking off; hiding it
// again changes nothing. The notice is hidden too, so it does not outlast its panel.
void Player_Upgrade_Counter::Close_Panel() {
    engine::GameObject* panel = nullptr;
    engine::GameObject* notice = nullptr;
    if (isPlayerPanel) {
        if (Player_Upgrade_Manager* m = Player_Upgrade_Manager::Current(*this)) {
            panel = m->Player_Upgrade_Active;
            notice = m->InsufficientCash_Panel;
        }
    } else if (Employ_Upgrade_Manager* m = Employ_Upgrade_Manager::Current(*this)) {
        panel = m->Player_Upgrade_Active;
        notice = m->InsufficientCash_Panel;
    }
    if (panel) panel->setActive(false);
    if (notice) notice->setActive(false);
}
