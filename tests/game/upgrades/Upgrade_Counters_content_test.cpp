// The upgrade counters in the real game scene: both salons hand the shared
// panels their own tables, every row is complete, and in the first salon
// walking onto a bought counter opens its panel and walking off closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_system.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/text.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Generic_Trigger_Enter.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/presentation/Sound_Manager.h"
#include "game/register_all.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

// The lookups throw with the path in the message, so a renamed or missing scene object ends the
// test by name instead of through a null pointer. They return references, which lets the tests use
// them inside larger expressions.
struct UpgradeCounterContent : gametest::GameContentFixture {
    engine::GameObject& at(const std::string& path) {
        engine::GameObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> T& comp(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error("missing component on " + path);
        return *c;
    }

    // Every row complete, of its manager's counter, selling a table of its own kind from this salon.
    template <class Entry>
    void checkRows(const std::vector<Entry>& rows, bool isPlayer, const Player_Employ_DataSaver_Json& saver,
                   const std::vector<upgrade_Type>& kinds) {
        // The sizes must match before kinds[i] is read below. The order counts as well: kinds
        // lists the rows in the order the manager holds them. A failed ASSERT leaves this helper
        // only, and the calling test carries on.
        ASSERT_EQ(rows.size(), kinds.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Upgrades_Ui_Button* row = rows[i].Upgrades_Ui_Button;
            // Checked before the trace on the next line, which already reads the row's object.
            ASSERT_NE(row, nullptr) << i;
            SCOPED_TRACE(row->gameObject().path());
            EXPECT_EQ(row->upgrade_Type, kinds[i]);
            EXPECT_EQ(row->isplayer_Upgrade, isPlayer);
            // The row states its side twice, in isplayer_Upgrade and in upgrdeMode, and the two
            // must agree.
            EXPECT_EQ(row->upgrdeMode, isPlayer ? UpgrdeMode::PlayerUpgrade : UpgrdeMode::HrRoom);
            EXPECT_NE(row->Amount_Text, nullptr);
            EXPECT_NE(row->Purchase_Btn, nullptr);
            EXPECT_NE(row->RewardedButton, nullptr);
            EXPECT_NE(row->handTutorial, nullptr);
            EXPECT_NE(row->Green, nullptr);
            EXPECT_NE(row->Grey, nullptr);
            EXPECT_NE(row->audioSource, nullptr);
            const Upgrades_Scriptables* table = rows[i].Upgrades_Scriptables.get();
            ASSERT_NE(table, nullptr);
            // The kind is set separately on the row and on its table. If they differed, a row
            // would show one upgrade and sell another.
            EXPECT_EQ(table->upgrade_Type, kinds[i]);
            const auto& listed = saver.Player_Employ_Scriptables;
            // Compared by address, because the other salon has a table of the same kind. The saver
            // writes the tables in its list, so a level bought from an unlisted one would not be
            // saved by it.
            EXPECT_TRUE(
                std::any_of(listed.begin(), listed.end(), [&](const auto& a) { return a.get() == table; }))
                << table->assetName() << " is not one of this salon's saved tables";
        }
    }
};

TEST_F(UpgradeCounterContent, BothSalonsHandTheSharedPanelsTheirOwnTables) {
    load();
    for (const char* salon : {"Env0", "Env1"}) {
        SCOPED_TRACE(salon);
        auto& env = comp<Environment_Manager>(salon);
        ASSERT_NE(env.PlayerUpgrade_Manager, nullptr);
        ASSERT_NE(env.EmployUpgrade_Manager, nullptr);
        EXPECT_NE(env.Employ_Player_Upgrade_Assign_Button, nullptr);
        ASSERT_NE(env.Player_Employ_Json_Saver, nullptr);
        // Compared by address in both passes: the two salons must point to the same panel object
        // and differ only in the tables they hand it.
        EXPECT_EQ(env.PlayerUpgrade_Manager->Player_Upgrade_Active, &at("HUD/PlayerPanel"));
        EXPECT_EQ(env.EmployUpgrade_Manager->Player_Upgrade_Active, &at("HUD/StaffPanel"));
        EXPECT_NE(env.PlayerUpgrade_Manager->InsufficientCash_Panel, nullptr);
        EXPECT_NE(env.EmployUpgrade_Manager->InsufficientCash_Panel, nullptr);
        checkRows(env.PlayerUpgrade_Manager->DataAssigning, true, *env.Player_Employ_Json_Saver,
                  {upgrade_Type::Speed, upgrade_Type::Capacity_to_Carry, upgrade_Type::Profit_Ups});
        checkRows(env.EmployUpgrade_Manager->Employ_DataAssigning, false, *env.Player_Employ_Json_Saver,
                  {upgrade_Type::Add_Employ, upgrade_Type::Employ_Speed, upgrade_Type::Employ_Capacity});
    }
    // The panels must start hidden, since the counters are what opens them.
    EXPECT_FALSE(at("HUD/PlayerPanel").activeSelf());
    EXPECT_FALSE(at("HUD/StaffPanel").activeSelf());
}

TEST_F(UpgradeCounterContent, TheSecondSalonsPanelShowsItsOwnPrices) {
    // Set before load(), so that the scene starts in the second salon.
    store.setInt("current_Environment", 1);
    load();
    // Goes past the delayed document load, which comes a second into play, so the rows have this
    // salon's table when the panel is shown.
    run(1.5);
    at("HUD/PlayerPanel").setActive(true);
    // The same row shows 40 in the first salon, so a panel still holding the other salon's table
    // would fail here.
    EXPECT_EQ(comp<engine::Text>("HUD/PlayerPanel/Speed/Amount").text, "400");
}

TEST_F(UpgradeCounterContent, InTheFirstSalonWalkingOntoABoughtCounterOpensItsPanel) {
    store.setInt("TutorialDone", 1);
    store.setString("Currency", "30");
    load();
    auto& prefs = comp<Player_Prefs_Manager>("GameManager");
    // The counters are marked as bought after the scene is loaded but before any time runs,
    // because the handler looks at them 0.5 s in. Together with the listening delay that makes 0.5
    // + 0.7 = 1.2 s, which the 1.5 s run covers.
    for (Lock_Area* area : comp<AreasHandler>("Env0/Managers").lockAreas)
        if (area->LokerType == LokerType::PlayerUpgradeCounter ||
            area->LokerType == LokerType::HRUpgradeCounter)
            prefs.SetTableAvailable(*area, 1);
    // The handler shows the counters 0.5 s in; they listen 0.7 s after that.
    run(1.5);

    struct Case {
        const char* zone;
        const char* panel;
        bool isPlayer;
        const char* firstRow;
        const char* firstPrice;
    };
    const Case cases[] = {
        {"Env0/PlayerUpgrades/Zone", "HUD/PlayerPanel", true, "HUD/PlayerPanel/Speed", "40"},
        {"Env0/HRRoom/StaffUpgrades/Zone", "HUD/StaffPanel", false, "HUD/StaffPanel/Hire", "Free"},
    };
    engine::GameObject& player = at("Player");
    // The player's starting place serves as the spot outside both zones.
    const glm::vec3 away = player.transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(at(c.zone).activeInHierarchy()) << "the bought counter is shown";
        auto& counter = comp<Player_Upgrade_Counter>(c.zone);
        EXPECT_EQ(counter.isPlayerPanel, c.isPlayer);
        ASSERT_NE(counter.trigger_Stay, nullptr);
        // The counter opens on its relay's event, so a relay on another zone would open this panel
        // from the wrong place.
        EXPECT_EQ(&counter.trigger_Stay->gameObject(), &at(c.zone)) << "the relay is the counter's own zone";

        // The player is moved straight into the zone and time is run, so the panel opens through
        // the scene's own trigger and not through a direct call.
        player.transform().setPosition(at(c.zone).transform().position());
        run(0.3);
        EXPECT_TRUE(at(c.panel).activeSelf());
        EXPECT_EQ(comp<engine::Text>(std::string(c.firstRow) + "/Amount").text, c.firstPrice);
        auto& row = comp<Upgrades_Ui_Button>(c.firstRow);
        // The row must play the first salon's cash sound, checked as the same clip object and not
        // just as some clip.
        EXPECT_EQ(row.audioSource->clip.get(), comp<Sound_Manager>("Env0/Sounds").cashCollect.get());

        // Leaving also returns the player to neutral ground, so the second counter starts from a
        // closed first panel.
        player.transform().setPosition(away);
        run(0.3);
        EXPECT_FALSE(at(c.panel).activeSelf());
    }
}

} // namespace
