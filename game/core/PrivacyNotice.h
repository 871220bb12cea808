#pragma once
// The main menu's privacy notice: its three buttons call the start scene's
// loader (Accept, Privacy Policy, Quit), as a scene would bind them.
#include "engine/core/component.h"

namespace engine {
class Button;
}
class SceneShifter;

class PrivacyNotice : public engine::Component {
public:
    SceneShifter* shifter = nullptr;
    engine::Button* acceptButton = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* quitButton = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    void accept();
    void privacyPolicy();
    void quit();
};
