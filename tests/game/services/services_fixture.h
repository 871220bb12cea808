#pragma once
// A small world for the analytics and remote-configuration tests: the local
// platform (any of its backends can be swapped for a test's own), the facade
// and the chosen ad-network starter asleep on an inactive object (their own
// lifecycles are not what these tests look at; the lazy lookups find them all
// the same), and the kept service objects awake: ByteBrewRemoteConfig with a
// good economy text and Orvanta_AppsFlyer. frames() runs the world and then
// what the app and the facade do every frame: pump the service queue and run
// FirebaseManager::update(). The queue belongs to the platform and outlives a
// game, so it runs on the session's clock: each game's time goes on from where
// the last one left it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/platform_services.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/ByteBrewRemoteConfig.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace servicestest {

inline constexpr const char* kEconomy =
    R"({"Counter":[50],"environment":[0],"PlayerUpgradeCounter":[100],"HRUpgradeCounter":[100],)"
    R"("CuttingChairs":[20,40],"WashChairs":[60],"MassageChairs":[80],"SteamerChairs":[100],"StorageRoom":[150]})";

struct ServicesTest : ::testing::Test {
    salontest::RecordingStore store;
    engine::LocalPlatform platform;
    engine::PlatformServices services = platform.services();
    std::unique_ptr<salontest::Salon> salon;
    Orvanta* facade = nullptr;
    AdNetworkStarter* starter = nullptr;
    ByteBrewRemoteConfig* byteBrew = nullptr;
    Orvanta_AppsFlyer* appsFlyer = nullptr;

    // A new game on the same store and platform (a restart of the program).
    void open(bool withAppsFlyer = true) {
        salon.reset();
        salon = std::make_unique<salontest::Salon>(store, services);
        queueStart_ = platform.queue.now();
        engine::GameObject& asleep = salon->inactive("Splash");
        facade = &asleep.addComponent<Orvanta>();
        starter = &asleep.addComponent<AdNetworkStarter>();
        engine::GameObject& kept = salon->world.createObject("Services");
        byteBrew = &kept.addComponent<ByteBrewRemoteConfig>();
        byteBrew->DefaultValue = kEconomy;
        appsFlyer = withAppsFlyer ? &kept.addComponent<Orvanta_AppsFlyer>() : nullptr;
        frames(1);
    }
    void TearDown() override { salon.reset(); }

    engine::World& world() { return salon->world; }
    FirebaseManager& firebase() { return FirebaseManager::Instance(salon->world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            salon->frames(1);
            platform.queue.pump(queueStart_ + salon->world.time().time);
            firebase().update();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    // The queue's clock at the start of the current game.
    double queueStart_ = 0.0;

    // The start-up as the facade runs it after consent, given time to finish.
    void startServices(double wait = 3.0) {
        firebase().InitializeFirebase();
        seconds(wait);
    }
};

} // namespace servicestest
