#pragma once
// The button and panel that move the player between the two salons once the
// tutorial is over.
#include <vector>

#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class EnvironmentSwitcher : public engine::Component {
public:
    engine::Button* env_Btn = nullptr;
    engine::GameObject* env_Switcher_panel = nullptr;
    // The panel's choices, by environment number: a click on choice i calls
    // SwitchEnvironment(i). Entries may be missing (a panel without a choice
    // for some environment).
    std::vector<engine::Button*> env_Choices;

    void visitFields(engine::FieldVisitor& v) override;
    // The button shows only once the tutorial is done; the button and the
    // choices get their click handlers.
    void start() override;

    // Shows the panel with a choice for every salon but the open one.
    void onPressedEnvBtn();
    // 0 or 1; any other id only hides the panel.
    void SwitchEnvironment(int id);

private:
    ReferenceCheck refs_;
};
