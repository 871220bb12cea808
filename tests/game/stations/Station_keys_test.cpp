// Every station pad of both salons stores its level under its own key: the
// key is the station type (shifted by the salon's number) and the asset id, so
// salon 1's machine with the id of salon 0's counter would read the counter's
// level. The ids in content keep them apart.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

struct StationKeys : gametest::GameContentFixture {};

TEST_F(StationKeys, NoTwoStationsOfEitherSalonShareALevelKey) {
    load();
    std::map<std::string, std::string> owners; // key -> pad
    for (const char* salon : {"Env0", "Env1"}) {
        engine::GameObject* root = world.find(salon);
        ASSERT_NE(root, nullptr);
        const int env = root->getComponent<Environment_Manager>()->environment_ID;
        std::vector<Machines_Counter_Upgrade_System*> pads;
        root->getComponentsInChildren(pads, true);
        for (const Machines_Counter_Upgrade_System* pad : pads) {
            const Machines_Counter_Upgrades_Base* asset = pad->machines_Counter_Upgrades.get();
            ASSERT_NE(asset, nullptr) << pad->gameObject().path();
            const std::string key(
                Player_Prefs_Manager::StationUpgradeKey(env, asset->data_To_SAVE.upgrade_Type, asset->Id));
            const auto [it, fresh] = owners.emplace(key, pad->gameObject().path());
            EXPECT_TRUE(fresh) << pad->gameObject().path() << " stores its level under \"" << key
                               << "\", as does " << it->second;
        }
    }
    // Both counters, the machine, the packing table and the drive-thru table.
    EXPECT_EQ(owners.size(), 5u);
    EXPECT_EQ(owners["Counter1"], "Env0/Reception/Pad");
    EXPECT_EQ(owners["PackingTable1"], "Env1/Reception/Pad");
    EXPECT_EQ(owners["Counter2"], "Env1/ProductCorner/MachinePad");
    EXPECT_EQ(owners["Drive_thru_Table3"], "Env1/ProductCorner/PackingPad");
    EXPECT_EQ(owners["44"], "Env1/ProductCorner/DriveThruPad");
}

} // namespace
