/*
 * Pops a hint's hand in each time it is enabled and plays the tap sound on request.
 */
#include "game/tutorial/TutorialHandScript.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_engine.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/presentation/Sound_Manager.h"

void TutorialHandScript::visitFields(engine::FieldVisitor& v) {
    v.visit("ScaleObject", ScaleObject);
    v.visit("canScaleWithScript", canScaleWithScript);
}

void TutorialHandScript::onEnable() {
    // With the flag off the scale is left alone and a missing ScaleObject is not reported.
    if (!canScaleWithScript) return;
    if (refs_.missing(ScaleObject, *this, "TutorialHandScript.ScaleObject", "the hand does not pop in"))
        return;
    // Set on each enable, so the tween starts from the same size even if the last one was cut
    // short. OutBack dips slightly below 1 before it settles there.
    ScaleObject->setLocalScale(glm::vec3(1.35f));
    engine::tweens(world()).scale(*ScaleObject, 1.0f, 0.5f).ease(engine::Ease::OutBack).link(*this);
}

void TutorialHandScript::PlaySound() {
    Sound_Manager* sounds = Salon::get(*this, &Environment_Manager::Sound_Manager, "Sound_Manager");
    if (sounds && sounds->LevelTutorialTapSound) sounds->LevelTutorialTapSound->play();
}
