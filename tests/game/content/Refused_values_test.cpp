// The real content with one value a component or an asset cannot work with (a
// negative price, a level outside its table, an empty level table, a radius
// of 1e30) does not load, and the message says where: the file, the object
// and the field.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "game/register_all.h"
#include "tests/game/support/game_world.h"

namespace fs = std::filesystem;

namespace {

struct BadValue {
    const char* file;     // below the content folder
    const char* text;     // replaced once...
    const char* replaced; // ...by this
    const char* expected; // in the one error, after the file's name
};

struct RefusedValues : ::testing::Test {
    engine::MemoryStore store;
    gametest::GameWorld world;
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    std::vector<fs::path> dirs;

    RefusedValues() {
        world.setStore(&store);
        registerAllTypes(components, assetTypes);
    }
    ~RefusedValues() override {
        world.destroyAllObjects();
        for (const fs::path& dir : dirs) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }

    // A copy of the content folder, removed after the test.
    fs::path contentCopy() {
        static std::atomic<int> counter{0};
        const fs::path dir = fs::temp_directory_path() / ("salon-refused-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++));
        fs::copy(SALON_CONTENT_DIR, dir, fs::copy_options::recursive);
        dirs.push_back(dir);
        return dir;
    }

    // A copy with one text of one file replaced.
    fs::path contentWith(const BadValue& c) {
        const fs::path dir = contentCopy();
        std::stringstream whole;
        whole << std::ifstream(dir / c.file).rdbuf();
        std::string text = whole.str();
        const size_t at = text.find(c.text);
        EXPECT_NE(at, std::string::npos) << c.file << " holds no " << c.text;
        if (at != std::string::npos) text.replace(at, std::string_view(c.text).size(), c.replaced);
        std::ofstream(dir / c.file, std::ios::trunc) << text;
        return dir;
    }

    // Everything the library and the game scene report for that content.
    std::vector<std::string> errorsOf(const fs::path& dir) {
        engine::ContentLibrary library(world, components, assetTypes);
        std::vector<std::string> errors;
        if (loadGameContent(library, dir, errors)) {
            engine::SceneManager scenes(world, components, library, dir);
            if (scenes.loadScene("Gameplay")) return {};
            errors = scenes.errors();
        }
        return errors;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST_F(RefusedValues, AreNamedByFileObjectAndField) {
    const BadValue cases[] = {
        // A lock area's price below zero.
        {"scenes/Gameplay.json", R"("Env/Areas/Cut2/Lock_Area": {"Price": 1500)",
         R"("Env/Areas/Cut2/Lock_Area": {"Price": -1500)",
         "scenes/Gameplay.json: Env1/Areas/Cut2: Lock_Area.Price: a price cannot be negative"},
        // A radius no salon could hold.
        {"scenes/Gameplay.json", R"({"type": "CharacterController", "fields": {"radius": 0.4}})",
         R"({"type": "CharacterController", "fields": {"radius": 1e30}})",
         "scenes/Gameplay.json: Player: CharacterController.radius: must be a length from 0 to 1000"},
        // A station's level outside its table of three.
        {"assets/stations/salon0/Counter.json", R"("data_To_SAVE": {
      "currentUpgrade": 0)",
         R"("data_To_SAVE": {
      "currentUpgrade": 4)",
         "assets/stations/salon0/Counter.json: stations/salon0/Counter: "
         "Counter_Upgrade_Scriptable.data_To_SAVE.currentUpgrade: is 4, outside its table of 3 levels"},
        {"assets/upgrades/salon1/Profit.json", R"("currentUpgrade": 0)", R"("currentUpgrade": -1)",
         "assets/upgrades/salon1/Profit.json: upgrades/salon1/Profit: "
         "Profit_Ups_Scriptable.defaultData.currentUpgrade: is -1, outside its table of 4 levels"},
        // A station's price and a player upgrade's price below zero.
        {"assets/stations/salon1/Counter.json", R"({"PriceToPurchase": 1000, "PricePaid": 1000)",
         R"({"PriceToPurchase": -1000, "PricePaid": 1000)",
         "assets/stations/salon1/Counter.json: stations/salon1/Counter: Counter_Upgrade_Scriptable."
         "default_data_To_SAVE.Machines_Counter_upgrade_Data_Containers[1].PriceToPurchase: a price cannot "
         "be "
         "negative"},
        {"assets/upgrades/salon0/PlayerSpeed.json", R"("PriceToPurchase": "100")",
         R"("PriceToPurchase": "-100")",
         "assets/upgrades/salon0/PlayerSpeed.json: upgrades/salon0/PlayerSpeed: Speed_Scriptable.defaultData."
         "upgrade_Data_Containers[1].PriceToPurchase: a price is a string of decimal digits"},
        // A chair's tip below zero, in the template every salon copies.
        {"templates/chairs/CuttingChair.json", R"("TipPerPizza": 5)", R"("TipPerPizza": -5)",
         "templates/chairs/CuttingChair.json: CuttingChair: Chair_System.TipPerPizza: a tip cannot be "
         "negative"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.replaced);
        const std::vector<std::string> errors = errorsOf(contentWith(c));
        ASSERT_FALSE(errors.empty()) << "the content loaded with " << c.replaced;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << joined(errors);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
        EXPECT_TRUE(world.roots().empty()) << "nothing of refused content runs";
    }
}

TEST_F(RefusedValues, AnEmptyLevelTableIsRefused) {
    // The hire table with its levels taken out, in both records.
    const fs::path dir = contentCopy();
    std::ofstream(dir / "assets/upgrades/salon0/Hire.json", std::ios::trunc) << R"({
  "type": "New_Employ_Powerup_Scriptable",
  "fields": {
    "Id": 1,
    "defaultData": {"currentUpgrade": 0, "upgrade_Data_Containers": []},
    "current_Data": {"currentUpgrade": 0, "upgrade_Data_Containers": []}
  }
})";
    const std::vector<std::string> errors = errorsOf(dir);
    ASSERT_EQ(errors.size(), 2u) << joined(errors);
    EXPECT_NE(
        errors[0].find("assets/upgrades/salon0/Hire.json: upgrades/salon0/Hire: "
                       "New_Employ_Powerup_Scriptable.defaultData.upgrade_Data_Containers: a level table "
                       "needs at least one level"),
        std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("current_Data.upgrade_Data_Containers"), std::string::npos) << errors[1];
}

TEST_F(RefusedValues, TheShippedContentHasNone) {
    EXPECT_TRUE(errorsOf(SALON_CONTENT_DIR).empty());
}

} // namespace
