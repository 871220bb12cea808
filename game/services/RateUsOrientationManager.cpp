#include "game/services/RateUsOrientationManager.h"

#include "engine/core/field_visitor.h"

// Skeleton: the rate-us services fill this in.

void RateUsOrientationManager::visitFields(engine::FieldVisitor& v) {
    v.visit("PortraitDialog", PortraitDialog);
}
void RateUsOrientationManager::onEnable() {}
