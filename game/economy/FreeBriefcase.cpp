#include "game/economy/FreeBriefcase.h"

#include "engine/camera/camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/tween/tween_engine.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"
#include "game/economy/MoneyField.h"

namespace {

constexpr float kZoomedSize = 8.0f;
// The camera's normal orthographic size.
constexpr float kNormalSize = 14.0f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kStageSeconds = 0.5f;
constexpr double kOpenSeconds = 2.0;

} // namespace

void FreeBriefcase::visitFields(engine::FieldVisitor& v) {
    v.visit("Particles", Particles);
    v.visitRequired("UpperCase", UpperCase);
    v.visit("rotationtodo", rotationtodo);
    Currency::visitMoney(v, "Cash", Cash);
    v.visit("CamTransform", CamTransform);
}

CameraFollow* FreeBriefcase::cameraFollow() {
    GameManager* gm = GameManager::Instance;
    Environment_Manager* env = gm ? gm->current_Environment_Manager : nullptr;
    if (!env || refs_.missing(env->cameraFollow, *env, "Environment_Manager.cameraFollow",
                              "the briefcase shows without the camera"))
        return nullptr;
    return env->cameraFollow;
}

// The lens on the camera rig (on the rig itself or below it).
engine::Camera* FreeBriefcase::lens() {
    CameraFollow* follow = cameraFollow();
    if (!follow) return nullptr;
    engine::Camera* camera = follow->gameObject().getComponentInChildren<engine::Camera>(true);
    if (!camera) refs_.warn(*follow, "CameraFollow's Camera", "the briefcase show does not zoom");
    return camera;
}

void FreeBriefcase::onEnable() {
    if (showRunning_) return;
    showRunning_ = true;
    engine::TweenEngine& tw = engine::tweens(world());
    if (CameraFollow* follow = cameraFollow()) follow->target = CamTransform;
    if (engine::Camera* camera = lens()) tw.orthographicSize(*camera, kZoomedSize, kZoomSeconds);
    tw.scale(transform(), glm::vec3(1.0f), kStageSeconds).ease(engine::Ease::InOutBounce).onComplete([this] {
        openLid();
    });
}

void FreeBriefcase::openLid() {
    if (!UpperCase) {
        lidOpened();
        return;
    }
    engine::tweens(world())
        .localRotate(UpperCase->transform(), rotationtodo, kStageSeconds)
        .link(*this)
        .onComplete([this] { lidOpened(); });
}

void FreeBriefcase::lidOpened() {
    if (Particles) Particles->setActive(true);
    invoke([this] { payOut(); }, kOpenSeconds);
}

void FreeBriefcase::payOut() {
    GameManager* gm = GameManager::Instance;
    if (gm && !refs_.missing(gm->Currency_Manager, *gm, "GameManager.Currency_Manager",
                             "the briefcase pays nothing"))
        gm->Currency_Manager->AddToCurrency(Cash);
    if (Particles) Particles->setActive(false);
    if (!UpperCase) {
        shrink();
        return;
    }
    engine::tweens(world())
        .localRotate(UpperCase->transform(), glm::vec3(0.0f), kStageSeconds)
        .link(*this)
        .onComplete([this] { shrink(); });
}

void FreeBriefcase::shrink() {
    engine::tweens(world())
        .scale(transform(), glm::vec3(0.0f), kStageSeconds)
        .ease(engine::Ease::InOutBounce)
        .onComplete([this] { finish(); });
}

void FreeBriefcase::finish() {
    if (engine::Camera* camera = lens())
        engine::tweens(world()).orthographicSize(*camera, kNormalSize, kZoomSeconds);
    if (CameraFollow* follow = cameraFollow())
        follow->target = GameManager::Instance->current_Environment_Manager->CharacterTransform;
    showRunning_ = false;
    gameObject().setActive(false);
}
