#include "game/core/CameraShifter.h"

#include "engine/core/field_visitor.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"

void CameraShifter::visitFields(engine::FieldVisitor& v) {
    v.visit("target", target);
}

void CameraShifter::onEnable() {
    startRoutine(CameraShift());
}

engine::Routine CameraShifter::CameraShift() {
    co_await engine::wait(1.0);
    if (CameraFollow* camera = currentCamera()) camera->target = target;
    co_await engine::wait(2.0);
    // The player of the environment current now, in case it changed meanwhile.
    if (CameraFollow* camera = currentCamera())
        camera->target = GameManager::Instance->current_Environment_Manager->CharacterTransform;
}

CameraFollow* CameraShifter::currentCamera() {
    GameManager* gm = GameManager::Instance;
    Environment_Manager* env = gm ? gm->current_Environment_Manager : nullptr;
    if (!env) return nullptr;
    refs_.missing(env->cameraFollow, *env, "Environment_Manager.cameraFollow",
                  "the camera cannot be shifted");
    return env->cameraFollow;
}
