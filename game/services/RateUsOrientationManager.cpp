/*
 * Switches the portrait dialog on each time this component is enabled; an unassigned dialog is
 * skipped.
 */
#include "game/services/RateUsOrientationManager.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"

void RateUsOrientationManager::visitFields(engine::FieldVisitor& v) {
    v.visit("PortraitDialog", PortraitDialog);
}

void RateUsOrientationManager::onEnable() {
    if (PortraitDialog) PortraitDialog->setActive(true);
}
