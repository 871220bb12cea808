// Navigation from content: a scene with a surface whose settings come from a
// data asset, furniture and an agent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/navigation/register_navigation.h"
#include "engine/physics/register_physics.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using navtest::flatDistance;

// A content directory of its own, removed afterwards.
class ScratchContent {
public:
    // The process id keeps test processes that run side by side apart, and the counter does the
    // same for instances within one process. Clearing the path first removes what an earlier
    // process with the same id may have left. The directory is not made here; write() creates it
    // with the first file.
    ScratchContent() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("salon-nav-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
    }
    ~ScratchContent() {
        // Passing ec makes a filesystem error a value instead of an exception, which must not
        // leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& relative, const std::string& text) {
        // `relative` must not be absolute, or the / operator would drop dir_ and the file would
        // land outside the scratch directory.
        const std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

TEST(NavContent, SurfaceTakesItsSettingsFromADataAssetAndAgentsTheirFieldsFromTheScene) {
    ScratchContent content;
    content.write("assets/navigation/Wide.json", R"({"type": "NavBuildSettings", "fields": {
        "agentRadius": 0.8, "maxAvoidance": "Low", "crowdUpdateRate": 0}})");
    // The counter covers -1 to 1 in x and z, so it blocks the straight line from Keeper at x -4 to
    // x 4. Floor2 runs from z 6 to 12 and meets the surface's own edge at z 6.
    content.write("scenes/Room.json", R"({"objects": [
      {"name": "Env0",
       "components": [{"type": "NavSurface", "fields": {"size": [12, 0, 12], "settingsAsset": "navigation/Wide"}}],
       "children": [
         {"name": "Counter", "position": [0, 0.5, 0],
          "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]},
         {"name": "Floor2", "position": [0, 0, 9],
          "components": [{"type": "NavFloor", "fields": {"size": [4, 0, 6]}}]},
         {"name": "Keeper", "position": [-4, 0, 0],
          "components": [{"type": "NavAgent", "fields": {"speed": 2.5, "stoppingDistance": 0.5,
                                                          "avoidance": "Good"}}]}
       ]}
    ]})");

    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::ComponentRegistry components;
    engine::AssetRegistry assets;
    engine::registerPhysicsComponents(components);
    engine::registerNavigationTypes(components, assets);
    auto library = std::make_unique<engine::ContentLibrary>(world, components, assets);
    ASSERT_TRUE(library->load(content.dir()));
    {
        // This scope ends the scene manager before library.reset(), so it does not outlive the
        // library it was given.
        engine::SceneManager scenes(world, components, *library, content.dir());
        ASSERT_TRUE(scenes.loadScene("Room"));
        world.step();

        auto* surface = world.find("Env0")->getComponent<engine::NavSurface>();
        ASSERT_TRUE(surface->isBuilt());
        EXPECT_EQ(surface->activeSettings().agentRadius, 0.8f);
        glm::vec3 on;
        // The asset's radius of 0.8 pushes the mesh back to about x 1.8, so the sample has to move
        // by about 0.2.
        ASSERT_TRUE(surface->samplePosition({1.6f, 0, 0}, 3.0f, on)); // 0.6 off the counter's face
        EXPECT_GT(flatDistance(on, {1.6f, 0, 0}), 0.1f);
        ASSERT_TRUE(surface->samplePosition({2.0f, 0, 10}, 3.0f, on)); // on the second floor
        EXPECT_LT(flatDistance(on, {0.0f, 0, 10}), 2.0f);

        auto* keeper = world.find("Env0/Keeper")->getComponent<engine::NavAgent>();
        EXPECT_EQ(keeper->speed, 2.5f);
        EXPECT_EQ(keeper->avoidance, engine::AvoidanceQuality::Good);
        ASSERT_TRUE(keeper->setDestination({4, 0, 0}));
        // A path still pending counts as under way; testing isWalking() alone could end the loop
        // before the walk begins.
        for (int i = 0; i < 600 && (keeper->pathPending() || keeper->isWalking()); ++i)
            world.step();
        EXPECT_FALSE(keeper->isWalking());
        EXPECT_NEAR(flatDistance(keeper->transform().position(), {4, 0, 0}), 0.5f, 0.06f);
    }
    library.reset();
}

} // namespace
