#pragma once
// The hair of one outfit: messy on arrival, finished once served.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class CustomerHair_Activator : public engine::Component {
public:
    engine::GameObject* Messy_Hairs = nullptr;
    engine::GameObject* Finished_Hairs = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Every arrival shows the messy hair again.
    void onEnable() override;

    void Cleaned();
};
