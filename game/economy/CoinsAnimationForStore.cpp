#include "game/economy/CoinsAnimationForStore.h"

#include "engine/core/field_visitor.h"
#include "game/economy/ImageMoveTowardTargetScript.h"

void CoinsAnimationForStore::visitFields(engine::FieldVisitor& v) {
    v.visit("FinalPos", FinalPos);
    v.visit("coinsImage", coinsImage);
    v.visit("coinsImageTransform", coinsImageTransform);
    v.visit("initialPos", initialPos);
    v.visit("tempimagemove", tempimagemove);
}
