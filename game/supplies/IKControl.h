#pragma once
// Pulls a character's hands onto what it carries, in the animator's
// inverse-kinematics pass.
#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace engine {
class Transform;
} // namespace engine

class IKControl : public engine::Component, public engine::AnimatorIkReceiver {
public:
    // The animator on this object, looked up at start.
    engine::Animator* animator = nullptr;
    bool ikActive = false;
    engine::Transform* rightHandObj = nullptr;
    engine::Transform* LeftHandObj = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void onAnimatorIK(engine::Animator& pass) override;
};
