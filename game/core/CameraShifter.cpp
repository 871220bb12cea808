/*
 * Each time it is enabled, borrows the current environment's camera for two seconds, then hands it
 * back to the player.
 */
#include "game/core/CameraShifter.h"

#include "engine/core/field_visitor.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"

void CameraShifter::visitFields(engine::FieldVisitor& v) {
    v.visit("target", target);
}

void CameraShifter::onEnable() {
    startRoutine(CameraShift());
}

engine::Routine CameraShifter::CameraShift() {
    co_await engine::wait(1.0);
    if (CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        camera->target = target;
    // The camera is looked up again after this wait, so no pointer is held across a change of
    // environment.
    co_await engine::wait(2.0);
    // The player of the environment current now, in case it changed meanwhile.
    if (CameraFollow* camera = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        camera->target = Salon::of(*this)->CharacterTransform;
}
