#pragma once
// A world at its splash scene with the kept ad service objects on the local
// house network, the service queue pumped at the start of every frame as the
// app does, and a main-menu scene to hand over to. Consent is refused, so the
// services' own start-up chain stays still and the tests start the networks
// themselves; an initialised fixture has run its first frame (the facade's
// start), so what a test sets on the facade afterwards stays set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "game/services/FirebaseManager.h"
#include "tests/game/support/ad_services.h"
#include "tests/game/support/recording_game_analytics.h"

namespace adtest {

// Two empty start scenes in a folder of their own.
class StartScenes {
public:
    StartScenes() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("salon-ads-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes/Splash.json") << R"({"objects":[{"name":"SplashLogo"}]})";
        std::ofstream(dir_ / "scenes/MainMenu.json") << R"({"objects":[{"name":"Menu"}]})";
    }
    ~StartScenes() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

struct AdFixture : ::testing::Test {
    StartScenes startScenes;
    engine::MemoryStore store;
    engine::LocalPlatform platform;
    gametest::RecordingGameAnalytics gameAnalytics;
    engine::PlatformServices services;
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    std::unique_ptr<engine::World> worldPtr = std::make_unique<engine::World>();
    engine::World& world = *worldPtr;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::SceneManager> scenes;
    gametest::AdServices ads;
    int menuLoads = 0;

    void SetUp() override { build(true); }

    void build(bool initialised) {
        platform.consent.answerWith(engine::ConsentAnswer::Refused);
        world.setStore(&store);
        services = platform.services();
        services.gameAnalytics = &gameAnalytics;
        world.setPlatform(&services);
        library = std::make_unique<engine::ContentLibrary>(world, components, assets);
        ASSERT_TRUE(library->load(startScenes.dir()));
        scenes = std::make_unique<engine::SceneManager>(world, components, *library, startScenes.dir());
        world.setService<engine::SceneManager>(scenes.get());
        ASSERT_TRUE(scenes->loadScene("Splash"));
        scenes->sceneLoaded.add(this, [this](const std::string& name) { menuLoads += name == "MainMenu"; });
        ads = gametest::AdServices::add(world, initialised);
        if (initialised) frame();
        ads.facade->currentActiveSceneName = "Splash";
    }

    void TearDown() override {
        world.destroyAllObjects();
        scenes.reset();
        library.reset();
    }

    // One frame: the network's due answers first, as the app pumps them.
    void frame() {
        platform.queue.pump(world.time().time);
        world.step();
    }
    void run(double seconds) {
        const double until = world.time().time + seconds;
        while (world.time().time < until - 1e-9)
            frame();
    }
    // Runs until `done` holds, at most `seconds`; false when it never did.
    template <class Done> bool runUntil(Done done, double seconds) {
        const double until = world.time().time + seconds;
        while (!done()) {
            if (world.time().time >= until) return false;
            frame();
        }
        return true;
    }

    engine::HouseAdNetwork::FaceState max() const {
        return platform.ads.state(engine::HouseAdNetwork::Face::Mediation);
    }
    engine::HouseAdNetwork::FaceState admob() const {
        return platform.ads.state(engine::HouseAdNetwork::Face::Mobile);
    }
};

} // namespace adtest
