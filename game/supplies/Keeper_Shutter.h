#pragma once
// The storage-room shutter: opens when the keeper sets out, closes when the
// keeper is back.
#include "engine/core/component.h"

namespace engine {
class GameObject;
}

class Keeper_Shutter : public engine::Component {
public:
    // Its vertical scale is animated.
    engine::GameObject* Shutter = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    // Hears the keeper only while active.
    void onEnable() override;
    void onDisable() override;

    void Shutter_Open();
    void Shutter_Close();

private:
    void scaleTo(float height);
};
