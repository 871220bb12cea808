#pragma once
// Shows the rate-us dialog's portrait layout whenever the dialog opens.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class RateUsOrientationManager : public engine::Component {
public:
    engine::GameObject* PortraitDialog = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
};
