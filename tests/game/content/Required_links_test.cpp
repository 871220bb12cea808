// The real game scene with one required link taken out does not load, and the
// message says where: the scene file, the object and the field.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/game/support/game_content_fixture.h"

namespace {

// Each text has to match the scene file character for character and takes its trailing comma
// along, so that what is left is still valid JSON.
struct TakenOut {
    const char* text;     // left out of the scene file, once
    std::string expected; // after "scenes/Gameplay.json: "
};

struct RequiredLinks : gametest::GameContentFixture {
    // The game scene with `text` cut out once, in a folder of its own.
    std::filesystem::path sceneWithout(const std::string& text) {
        // Process id and counter together keep the folders apart, both between test processes and
        // between the cases of one run: the first ends in -0, the next in -1.
        static std::atomic<int> counter{0};
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("salon-required-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "scenes");
        std::ifstream in(std::filesystem::path(SALON_CONTENT_DIR) / "scenes/Gameplay.json");
        std::stringstream whole;
        whole << in.rdbuf();
        std::string scene = whole.str();
        size_t at = scene.find(text);
        // This check does not stop the function, hence the guard below: erase() throws when given
        // npos. If the text occurs more than once, only the first is cut.
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos) scene.erase(at, text.size());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before a manager reads it.
        std::ofstream(dir / "scenes/Gameplay.json") << scene;
        dirs.push_back(dir);
        return dir;
    }
    // This override replaces the fixture's own TearDown, so it has to call it. The error code
    // keeps a folder that cannot be deleted from throwing.
    void TearDown() override {
        GameContentFixture::TearDown();
        for (const auto& dir : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    std::vector<std::filesystem::path> dirs;
};

TEST_F(RequiredLinks, TheGameSceneWithoutOneIsRefusedNamingFileObjectAndField) {
    const TakenOut cases[] = {
        {R"("Env/Managers/Reset_Data_all": {"Character_Resrt_Properties": "Player"},)",
         "Env0/Managers: Reset_Data_all.Character_Resrt_Properties is required but not set"},
        {R"("trigger_Enter": "Player/CashZone",)",
         "Player: Character_CurrencyCollector.trigger_Enter is required but not set"},
        {R"("env_Btn": "HUD/SwitchButton",)", "HUD: EnvironmentSwitcher.env_Btn is required but not set"},
        {R"("Pizza_Environment_Manager": "Env0",)",
         "GameManager: GameManager.Pizza_Environment_Manager is required but not set"},
    };
    for (const TakenOut& c : cases) {
        // The manager is new for each case but the world is shared, so the empty-roots check below
        // also shows that the next case starts from an empty world.
        engine::SceneManager manager(world, components, *library, sceneWithout(c.text));
        ASSERT_FALSE(manager.loadScene("Gameplay")) << c.text;
        const std::vector<std::string>& errors = manager.errors();
        ASSERT_EQ(errors.size(), 1u) << joined(errors);
        EXPECT_NE(errors[0].find("scenes/Gameplay.json: " + c.expected), std::string::npos) << errors[0];
        EXPECT_TRUE(world.roots().empty()) << c.text << ": nothing of a refused scene runs";
    }
}

} // namespace
