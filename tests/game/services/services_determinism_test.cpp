// The same seed gives the same game with the analytics and remote-values
// services running: their answers come through the service queue at fixed
// game times, never by the wall clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform_services.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "game/register_all.h"
#include "game/services/AdNetworkStarter.h"
#include "game/services/ByteBrewRemoteConfig.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Orvanta.h"
#include "game/services/Orvanta_AppsFlyer.h"
#include "tests/game/services/services_fixture.h"
#include "tests/game/support/game_world.h"

namespace {

// What one run leaves behind for comparison. The fields are plain copies, so they outlive the
// world and platform that produced them.
struct ServicesRun {
    std::vector<uint64_t> hashes; // every 60 frames
    std::vector<std::string> firebaseEvents, byteBrewEvents;
    bool fetched = false;
};

// Each call builds its own store, platform and world, so a second run inherits nothing through
// them and the seed is the only input that can vary.
ServicesRun play(uint64_t seed) {
    ServicesRun run;
    engine::MemoryStore store;
    engine::LocalPlatform platform;
    platform.gameAnalytics.setRemoteValue("BgSound", "1");
    gametest::GameWorld world(engine::WorldConfig{.seed = seed});
    world.setStore(&store);
    world.setPlatform(&platform.services());
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    // The types are registered before the content is loaded, since the library builds on these
    // registries.
    registerAllTypes(components, assets);
    engine::ContentLibrary library(world, components, assets);
    std::vector<std::string> errors;
    if (!loadGameContent(library, SALON_CONTENT_DIR, errors)) {
        ADD_FAILURE() << errors.front();
        // An early return leaves hashes empty, so the caller's check for 15 entries stops the test
        // instead of comparing two empty runs.
        return run;
    }
    auto scenes = std::make_unique<engine::SceneManager>(world, components, library, SALON_CONTENT_DIR);

    // The kept service objects first, as the runs load them.
    engine::GameObject& asleep = world.createObject("Splash");
    // The object is made inactive before its components are added, so they can be looked up
    // without their own start-up running. Surviving loads is set before loadScene(), which would
    // otherwise clear the object away.
    asleep.setActive(false);
    asleep.setSurvivesLoad(true);
    asleep.addComponent<Orvanta>();
    asleep.addComponent<AdNetworkStarter>();
    engine::GameObject& kept = world.createObject("Services");
    auto& remote = kept.addComponent<ByteBrewRemoteConfig>();
    remote.DefaultValue = servicestest::kEconomy;
    kept.addComponent<Orvanta_AppsFlyer>();
    kept.setSurvivesLoad(true);
    if (!scenes->loadScene("Gameplay")) {
        ADD_FAILURE() << scenes->errors().front();
        return run;
    }
    FirebaseManager::Instance(world).InitializeFirebase();
    // 900 frames with a hash at every 60th give 15 hashes, the first at frame 60 and the last at
    // frame 900. The queue is pumped with the world's time before the step, so an answer falls on
    // the same frame in both runs.
    for (int f = 1; f <= 900; ++f) {
        platform.queue.pump(world.time().time);
        FirebaseManager::Instance(world).update();
        world.step();
        if (f % 60 == 0) run.hashes.push_back(world.stateHash());
    }
    run.firebaseEvents = platform.analytics.names();
    run.byteBrewEvents = platform.gameAnalytics.names();
    // remote refers to a component inside the world, so it has to be read before
    // destroyAllObjects().
    run.fetched = remote.Fetched;
    scenes.reset();
    world.destroyAllObjects();
    return run;
}

TEST(ServicesDeterminism, TheSameSeedGivesTheSameGameWithTheServicesOn) {
    const ServicesRun first = play(3);
    // This comes first because two runs that both failed early would have equal, empty results.
    ASSERT_EQ(first.hashes.size(), 15u);
    EXPECT_TRUE(first.fetched) << "the services' whole start-up ran, or the test shows little";
    const ServicesRun second = play(3);
    // The hashes are compared in order, so the first one that differs tells which 60-frame stretch
    // the runs parted in.
    EXPECT_EQ(second.hashes, first.hashes);
    EXPECT_EQ(second.firebaseEvents, first.firebaseEvents);
    EXPECT_EQ(second.byteBrewEvents, first.byteBrewEvents);
    EXPECT_EQ(second.fetched, first.fetched);
}

} // namespace
