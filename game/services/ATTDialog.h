#pragma once
// The tracking-consent explanation panel, in the layout of the screen's orientation.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class ATTDialog : public engine::Component {
public:
    engine::GameObject* portrait = nullptr;
    engine::GameObject* landscape = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void OKClicked();
};
