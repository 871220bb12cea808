#include "game/supplies/IKControl.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void IKControl::visitFields(engine::FieldVisitor& v) {
    v.visit("ikActive", ikActive);
    v.visit("rightHandObj", rightHandObj);
    v.visit("LeftHandObj", LeftHandObj);
}

void IKControl::start() {
    animator = gameObject().getComponent<engine::Animator>();
}

void IKControl::onAnimatorIK(engine::Animator& /*pass*/) {
    if (!animator) return;
    using engine::AvatarIKGoal;
    if (ikActive) {
        // Only positions: the hands keep the rotations the clip gives them.
        if (rightHandObj) {
            animator->setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
            animator->setIKPosition(AvatarIKGoal::RightHand, rightHandObj->position());
        }
        if (LeftHandObj) {
            animator->setIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
            animator->setIKPosition(AvatarIKGoal::LeftHand, LeftHandObj->position());
        }
        return;
    }
    animator->setIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
    animator->setIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
    animator->setLookAtWeight(0.0f);
    // Our animator keeps IK weights from frame to frame, so a hand that is not
    // driven would stay reaching for where the stack was; let it go too.
    animator->setIKPositionWeight(AvatarIKGoal::LeftHand, 0.0f);
}
