#include "game/services/RateUSManager.h"

#include "engine/core/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// Skeleton: the rate-us services fill this in.

void RateUSManager::visitFields(engine::FieldVisitor& v) {
    v.visit("filledStars", filledStars);
    v.visit("NotNowButtonTxt", NotNowButtonTxt);
    v.visit("NotNowBtn", NotNowBtn);
    v.visit("parentObj", parentObj);
}
void RateUSManager::onEnable() {}
void RateUSManager::onDisable() {}
void RateUSManager::onRateClicked(int index) {
    mIndex = index;
}
void RateUSManager::closeButtonPressed() {}
