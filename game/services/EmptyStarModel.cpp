/*
 * Passes clicks on its own object's Button to the manager together with currentIndex. The listener
 * is added on enable and removed on disable, so the pair must stay matched; an object without a
 * Button is left alone.
 */
#include "game/services/EmptyStarModel.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/services/RateUSManager.h"

void EmptyStarModel::visitFields(engine::FieldVisitor& v) {
    v.visit("manager", manager);
    v.visit("currentIndex", currentIndex);
}

void EmptyStarModel::onEnable() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.add(this, &EmptyStarModel::onRateClicked);
}

void EmptyStarModel::onDisable() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.remove(this, &EmptyStarModel::onRateClicked);
}

void EmptyStarModel::onRateClicked() {
    if (manager) manager->onRateClicked(currentIndex);
}
