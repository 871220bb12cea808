#pragma once
// The offer panel of the power-up pads: its Video button asks for the video
// of the pad that opened it, its close button hides it.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Button;
}
class PowerUp;

class Powerup_Button_Data : public engine::Component {
public:
    // The pad that opened the panel; gone pads read as none.
    engine::WeakRef<PowerUp> powerUp;
    // The panel's buttons and the placement name its Video button sends.
    engine::Button* VideoButton = nullptr;
    engine::Button* CloseButton = nullptr;
    std::string RewardedType;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void show_Reward(std::string_view RewardedType);
    void Deactive_Panel();

private:
    void onVideo();
};
