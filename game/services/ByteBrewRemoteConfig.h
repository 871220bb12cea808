#pragma once
// The second analytics service's remote values: the music track, and the
// Fetched signal a loading screen waits for.
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/services/ItemsEconomy.h"

class ByteBrewRemoteConfig : public engine::Component {
public:
    // Scene data: the economy record as JSON text.
    std::string DefaultValue;
    ItemsEconomy itemsEconomy;
    // The remote "BgSound"; empty until the values arrive.
    std::string BGSound;
    // The remote values have arrived. Written once by the service's callback,
    // read every frame by the loading screen.
    std::atomic<bool> Fetched{false};

    // Set when the component starts; null before.
    static ByteBrewRemoteConfig* instance(engine::World& world);

    void visitFields(engine::FieldVisitor& v) override;
    // Becomes the sound bank's source of the music track.
    void awake() override;
    void start() override;
    // Drops the callbacks the service holds, and the sound bank's source.
    void onDestroy() override;

    void GetValuesHandler();
    void GetValues();
    int Get_Sound();

private:
    std::vector<int> waitingForValues_; // the service's tokens
};
