#include "game/economy/ImageMoveTowardTargetScript.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/image.h"

void ImageMoveTowardTargetScript::visitFields(engine::FieldVisitor& v) {
    v.visit("rect", rect);
    v.visit("MoveSpeed", MoveSpeed);
    v.visit("IconShow", IconShow);
    v.visit("trailRenderer", trailRenderer);
}
