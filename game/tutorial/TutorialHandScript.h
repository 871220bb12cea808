#pragma once
// The animated hand of a tutorial hint: pops in when shown.
#include "engine/core/component.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Transform;
}

class TutorialHandScript : public engine::Component {
public:
    engine::Transform* ScaleObject = nullptr;
    bool canScaleWithScript = true;

    void visitFields(engine::FieldVisitor& v) override;
    // Pops the hand in: from 1.35 back to its size.
    void onEnable() override;

    void PlaySound();

private:
    ReferenceCheck refs_;
};
