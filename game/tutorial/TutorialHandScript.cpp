#include "game/tutorial/TutorialHandScript.h"

#include "engine/core/field_visitor.h"

void TutorialHandScript::visitFields(engine::FieldVisitor& v) {
    v.visit("ScaleObject", ScaleObject);
    v.visit("canScaleWithScript", canScaleWithScript);
}
