/*
 * Plays a cash show as a chain of steps, each started when the one before is done: onEnable scales
 * the briefcase up, openLid turns the lid, lidOpened waits, payOut adds the cash to the wallet and
 * closes the lid, shrink scales it away and finish hides it. stage_ holds the current tween so
 * that onDisable can break the chain. showRunning_ tells a show cut short from one that ended, and
 * paid_ whether its money has gone out.
 */
#include "game/economy/FreeBriefcase.h"

#include "engine/camera/camera.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/save/save_store.h"
#include "engine/tween/tween_engine.h"
#include "game/core/CameraFollow.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/economy/Currency_Manager.h"
#include "game/economy/MoneyField.h"

namespace {

// A smaller orthographic size shows less of the world, so going from 14 to 8 zooms in.
constexpr float kZoomedSize = 8.0f;
// The camera's normal orthographic size.
constexpr float kNormalSize = 14.0f;
constexpr float kZoomSeconds = 0.2f;
constexpr float kStageSeconds = 0.5f;
// With a lid the money arrives 3 s after the start (0.5 + 0.5 + 2) and the show ends after 4 s;
// without one it is 2.5 s and 3 s.
constexpr double kOpenSeconds = 2.0;

} // namespace

void FreeBriefcase::visitFields(engine::FieldVisitor& v) {
    v.visit("Particles", Particles);
    v.visitRequired("UpperCase", UpperCase);
    v.visit("rotationtodo", rotationtodo);
    Currency::visitMoney(v, "Cash", Cash);
    v.visit("CamTransform", CamTransform);
}

// The lens on the camera rig (on the rig itself or below it).
engine::Camera* FreeBriefcase::lens() {
    CameraFollow* follow = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow");
    if (!follow) return nullptr;
    engine::Camera* camera = follow->gameObject().getComponentInChildren<engine::Camera>(true);
    if (!camera) refs_.warn(*follow, "CameraFollow's Camera", "the briefcase show does not zoom");
    return camera;
}

void FreeBriefcase::onEnable() {
    if (showRunning_) return;
    showRunning_ = true;
    paid_ = false;
    engine::TweenEngine& tw = engine::tweens(world());
    if (CameraFollow* follow = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        follow->target = CamTransform;
    if (engine::Camera* camera = lens()) zoom_ = tw.orthographicSize(*camera, kZoomedSize, kZoomSeconds);
    stage_ = tw.scale(transform(), glm::vec3(1.0f), kStageSeconds)
                 .ease(engine::Ease::InOutBounce)
                 .onComplete([this] { openLid(); });
}

void FreeBriefcase::onDisable() {
    if (!showRunning_) return; // the show's own end hides it
    showRunning_ = false;
    // Both are killed before the camera goes back, so that no completion carries the show on and
    // no zoom in works against the zoom out.
    stage_.kill();
    zoom_.kill();
    if (!paid_ && !shownAgainOnEntry()) pay();
    if (Particles) Particles->setActive(false);
    if (UpperCase) UpperCase->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The next showing pops up from nothing, as the first did.
    transform().setLocalScale(glm::vec3(0.0f));
    giveCameraBack();
}

// Whether the salon this briefcase stands in will show it on its next entry:
// it does until its entrance is bought. A briefcase outside a salon is shown
// by whoever shows it, so it counts as shown again.
bool FreeBriefcase::shownAgainOnEntry() const {
    const Environment_Manager* salon = gameObject().getComponentInParent<Environment_Manager>();
    if (!salon) return true;
    // An absent key reads as 0, the same as an entrance not bought yet.
    return world().store().getInt(
               Player_Prefs_Manager::PerEnvironmentKey(salon->environment_ID, Tags::Entered_1stTime), 0) == 0;
}

void FreeBriefcase::openLid() {
    if (!UpperCase) {
        lidOpened();
        return;
    }
    // Unlike the scale stages, this tween turns another object's transform, hence the link to the
    // component its callback calls.
    stage_ = engine::tweens(world())
                 .localRotate(UpperCase->transform(), rotationtodo, kStageSeconds)
                 .link(*this)
                 .onComplete([this] { lidOpened(); });
}

void FreeBriefcase::lidOpened() {
    if (Particles) Particles->setActive(true);
    // Part of the show: a show cut short drops it.
    invoke([this] { payOut(); }, kOpenSeconds, engine::WhenInactive::Drop);
}

// onDisable reads paid_, so a show cut short while the lid is closing does not pay a second time.
void FreeBriefcase::pay() {
    paid_ = true;
    if (Currency::Currency_Manager* wallet =
            Salon::get(*this, &GameManager::Currency_Manager, "Currency_Manager"))
        wallet->AddToCurrency(Cash);
}

void FreeBriefcase::payOut() {
    pay();
    if (Particles) Particles->setActive(false);
    if (!UpperCase) {
        shrink();
        return;
    }
    stage_ = engine::tweens(world())
                 .localRotate(UpperCase->transform(), glm::vec3(0.0f), kStageSeconds)
                 .link(*this)
                 .onComplete([this] { shrink(); });
}

void FreeBriefcase::shrink() {
    stage_ = engine::tweens(world())
                 .scale(transform(), glm::vec3(0.0f), kStageSeconds)
                 .ease(engine::Ease::InOutBounce)
                 .onComplete([this] { finish(); });
}

void FreeBriefcase::finish() {
    // Cleared before the object is hidden, because onDisable would otherwise take this for a show
    // cut short.
    showRunning_ = false;
    giveCameraBack();
    gameObject().setActive(false);
}

void FreeBriefcase::giveCameraBack() {
    // This zoom is not kept in zoom_, so the kill in onDisable reaches only the zoom in.
    if (engine::Camera* camera = lens())
        engine::tweens(world()).orthographicSize(*camera, kNormalSize, kZoomSeconds);
    if (CameraFollow* follow = Salon::get(*this, &Environment_Manager::cameraFollow, "cameraFollow"))
        follow->target = Salon::of(*this)->CharacterTransform;
}
