/*
 * Turns the player's contact with an employee into a punch and a burst of speed. The trigger
 * callback filters by tag, component and running burst, then starts the employee's own routine on
 * this component. The punch effect is not shown by the hit itself but by a separate call.
 */
#include "game/staff/PlayerSlapAnimationHandler.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/routine/routine.h"
#include "game/character/CharacterMovement.h"
#include "game/core/Tags.h"
#include "game/staff/EmployAi_Assigning_Work.h"

void PlayerSlapAnimationHandler::visitFields(engine::FieldVisitor& v) {
    v.visit("punchParticle", punchParticle);
    v.visit("characterMovement", characterMovement);
}

void PlayerSlapAnimationHandler::start() {
    anim = gameObject().getComponent<engine::Animator>();
    if (!anim)
        engine::logWarning("PlayerSlapAnimationHandler on '" + gameObject().path() +
                           "' has no Animator on its object; the player slaps without the punch");
}

void PlayerSlapAnimationHandler::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& hit = other.gameObject();
    if (!hit.compareTag(Tags::Employ)) return;
    EmployAi_Assigning_Work* employee = hit.getComponent<EmployAi_Assigning_Work>();
    // One burst per employee at a time: a hit during a burst starts neither a second burst nor
    // another punch.
    if (!employee || employee->IsSlapSpeeding) return;
    // The animator is optional; without it the employee still speeds up.
    if (anim) anim->setTrigger("Punch");
    // Ours, not the employee's: the burst runs on even if the employee is
    // switched off meanwhile, so it always ends with its speed restored.
    startRoutine(employee->SpeedUpEmployee());
}

void PlayerSlapAnimationHandler::EnablePunchParticle() {
    if (punchParticle) punchParticle->setActive(true);
}
