#include "game/core/SceneShifter.h"

#include "engine/core/field_visitor.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"

// Skeleton: the start flow fills this in.

void SceneShifter::visitFields(engine::FieldVisitor& v) {
    v.visit("scenename", scenename);
    v.visit("delay_in_Shifting", delay_in_Shifting);
    v.visit("Load_on_Start", Load_on_Start);
    v.visit("AfterAds", AfterAds);
    v.visit("Loading", Loading);
    v.visit("progressBar", progressBar);
}
void SceneShifter::awake() {}
void SceneShifter::start() {}
void SceneShifter::update() {}
void SceneShifter::Accept() {}
void SceneShifter::PrivacyPolicy() {}
void SceneShifter::Quit() {}
void SceneShifter::LoadSceneWithProgressBar() {}
