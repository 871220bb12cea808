#pragma once
// The button and panel that move the player between the two salons once the
// tutorial is over.
#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class EnvironmentSwitcher : public engine::Component {
  public:
    engine::Button* env_Btn = nullptr;
    engine::GameObject* env_Switcher_panel = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    void onPressedEnvBtn();
    // 0 or 1; any other id only hides the panel.
    void SwitchEnvironment(int id);
};
