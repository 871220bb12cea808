#pragma once
// A sample of the two remote-configuration hooks: four integer defaults and a log line.
#include "engine/core/component.h"
#include "game/services/FirebaseManager.h"

class SetFirebaseDefaults : public engine::Component {
public:
    // Hands both hooks to the facade.
    void start() override;

    // The hooks. They outlive this component in the facade's manager, so they
    // reach only the world, which outlives the manager.
    static void customRemote(engine::World& world, FirebaseManager::Defaults& defaults);
    static void fetchRemoteValues(engine::World& world);
};
