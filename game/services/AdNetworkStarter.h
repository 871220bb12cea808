#pragma once
// Starts the ad networks once remote configuration has been fetched, and hands
// the splash scene over to the main menu: as soon as the first network is
// ready, at the latest after the splash wait. Two variants in the splash scene;
// the remote switch "SDKisOpenAdsAdmob" chooses which one acts.
#include <atomic>

#include "engine/core/component.h"
#include "engine/routine/routine.h"

class AdNetworkStarter : public engine::Component {
public:
    // Which network this variant starts first.
    bool AdmobFirst = false;

    // Set (from any thread) by the end of remote configuration; acted on and
    // cleared by update().
    std::atomic<bool> startRequest{false};
    std::atomic<bool> handOffRequest{false};

    // The variant the remote switch chooses; null when the scene holds none.
    static AdNetworkStarter* Chosen(engine::World& world);

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;
    void onDestroy() override;

private:
    engine::Routine splashWait();
    void beginSplashWait();
    void stopSplashWaits();
    void handOff();
    void startMaxFirst();
    void startAdmobFirst();
    void startMax(bool second);
    void onMaxReady(bool second);
    void onAdmobReady(bool second);

    engine::RoutineHandle splashWait_;
};
