#pragma once
// A sample of the two remote-configuration hooks: four integer defaults and a log line.
#include "engine/core/component.h"

class SetFirebaseDefaults : public engine::Component {
public:
    void start() override;
};
