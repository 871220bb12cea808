#pragma once
// Ten minutes of wall-clock time after the game scene starts, asks the facade
// to show the rate-us dialog.
#include <optional>

#include "engine/core/component.h"
#include "game/services/TimeStruct_For_Rate_Us.h"

class Rate_Us_Caller : public engine::Component {
public:
    // The running countdown, or none.
    std::optional<TimeStruct_For_Rate_Us> _Time;

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::WallTime now() const;
};
