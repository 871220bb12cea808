/*
 * Lets the player change salon through a panel of choices. Opening the panel hides the choice of
 * the salon already open, and a click on another switches one environment object off and the other
 * on. The rest of the entry and exit work runs in the two Environment_Manager components as they
 * are disabled and enabled.
 */
#include "game/core/EnvironmentSwitcher.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui/button.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"

void EnvironmentSwitcher::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("env_Btn", env_Btn);
    v.visitRequired("env_Switcher_panel", env_Switcher_panel);
    v.visit("env_Choices", env_Choices);
}

void EnvironmentSwitcher::start() {
    // Empty entries are skipped but keep their place, so the index stays equal to the environment
    // number.
    for (int i = 0; i < static_cast<int>(env_Choices.size()); ++i)
        if (env_Choices[i])
            env_Choices[i]->onClick.add(lifetime(), this, [this, i] { SwitchEnvironment(i); });
    if (!env_Btn) return;
    env_Btn->onClick.add(this, &EnvironmentSwitcher::onPressedEnvBtn);
    env_Btn->gameObject().setActive(world().store().getInt(Tags::TutorialDone, 0) == 1);
}

void EnvironmentSwitcher::onPressedEnvBtn() {
    // The salon already open is not offered: choosing it would only put the cover up for good.
    GameManager* gm = Salon::game(*this);
    const Environment_Manager* open = gm ? gm->current_Environment_Manager : nullptr;
    // With salon 1 open, choice 1 is hidden and choice 0 shown; with no current salon every choice
    // is shown.
    for (int i = 0; i < static_cast<int>(env_Choices.size()); ++i)
        if (env_Choices[i]) env_Choices[i]->gameObject().setActive(!open || open->environment_ID != i);
    if (env_Switcher_panel) env_Switcher_panel->setActive(true);
}

void EnvironmentSwitcher::SwitchEnvironment(int id) {
    GameManager* gm = id == 0 || id == 1 ? Salon::game(*this) : nullptr;
    if (gm) {
        Environment_Manager* target = id == 0 ? gm->Pizza_Environment_Manager : gm->China_Environment_Manager;
        Environment_Manager* other = id == 0 ? gm->China_Environment_Manager : gm->Pizza_Environment_Manager;
        // Checked before anything is changed, so a missing target leaves the open salon running.
        if (!refs_.missing(target, *this,
                           id == 0 ? "GameManager.Pizza_Environment_Manager"
                                   : "GameManager.China_Environment_Manager",
                           "that environment cannot be entered")) {
            // The cover goes up first to hide the change; the entered salon takes it down after
            // its own delay.
            if (target->FadeOutCanvas) target->FadeOutCanvas->setActive(true);
            // The old salon resets as it goes inactive; the new one runs its
            // entry steps as it becomes active, which also makes it current.
            if (other && other->Environment) other->Environment->setActive(false);
            if (target->Environment) target->Environment->setActive(true);
        }
    }
    if (env_Switcher_panel) env_Switcher_panel->setActive(false);
}
