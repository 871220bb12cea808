#pragma once
// One star button of the rate-us dialog.
#include "engine/core/component.h"

class RateUSManager;

class EmptyStarModel : public engine::Component {
public:
    RateUSManager* manager = nullptr;
    int currentIndex = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void onRateClicked();
};
