#pragma once
// The power-up pads of one salon; the salon's first completed service of a
// run starts the comeback countdowns of them all.
#include <vector>

#include "engine/core/component.h"

class PowerUp;

class PowerupManager : public engine::Component {
public:
    std::vector<PowerUp*> Powerups;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;

    void StartCountdown();
    void UpdateCountText() {}
};
