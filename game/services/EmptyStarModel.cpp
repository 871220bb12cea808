#include "game/services/EmptyStarModel.h"

#include "engine/core/field_visitor.h"
#include "game/services/RateUSManager.h"

// Skeleton: the rate-us services fill this in.

void EmptyStarModel::visitFields(engine::FieldVisitor& v) {
    v.visit("manager", manager);
    v.visit("currentIndex", currentIndex);
}
void EmptyStarModel::onEnable() {}
void EmptyStarModel::onDisable() {}
void EmptyStarModel::onRateClicked() {}
