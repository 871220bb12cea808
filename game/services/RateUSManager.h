#pragma once
// The rate-us dialog: five stars and one button ("Not Now", then "Submit").
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class RateUSManager : public engine::Component {
public:
    std::vector<engine::GameObject*> filledStars;
    engine::Text* NotNowButtonTxt = nullptr;
    engine::Button* NotNowBtn = nullptr;
    engine::GameObject* parentObj = nullptr;
    int mIndex = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void onRateClicked(int index);
    void closeButtonPressed();
};
