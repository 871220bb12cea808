/*
 * Builds a running salon in which a test can open an upgrade panel, click its rows and read what
 * they show. SetUp fills the tables, wires the objects while they are still inactive, and then
 * activates saver, roster and managers in that order and lets time pass. A test may afterwards
 * change tables or stored values, calls open() on a panel, and looks at the result through the
 * pointers kept in each Row. Ads join in only after videoReady(), and from then on pumpAds()
 * carries the network's answers into a frame. The salon works on the fixture's own tables and
 * services, so these must outlive it.
 */
#pragma once
// A salon with both upgrade counters: the salon builder's session of
// sessiontest::SalonSession (wallet, player, camera, sound bank) with the
// player's stack and effects, a roster of three employees, the six player and
// staff tables listed on a saver, both managers, and the two panels with one
// row per table. The environment root stays inactive; it is only the current
// salon that components reach.
#include <gtest/gtest.h>

#include <optional>

#include "engine/navigation/nav_agent.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/analytics.h"
#include "engine/save/memory_store.h"
#include "engine/ui/button.h"
#include "game/character/PlayerParticles.h"
#include "game/upgrades/Capacity_Scriptable.h"
#include "game/upgrades/Employ_Capacity_PowerUp_Scriptable.h"
#include "game/upgrades/Employ_Speed_PowerUp_Scriptable.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/New_Employ_Powerup_Scriptable.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Player_Employ_Data_Assign_On_enable.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/Profit_Ups_Scriptable.h"
#include "game/upgrades/Speed_Scriptable.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "tests/game/core/salon_session.h"
#include "tests/game/support/ad_services.h"
#include "tests/game/support/recording_game_analytics.h"

namespace countertest {

// Puts an asset at level 0 with the same levels in its default and its current data, so neither
// copy keeps levels from an earlier table. Each level pairs a price text with the value it
// applies: {"20", 5} costs 20 and sets the value to 5. The first assignment copies, because the
// second moves the list away. A test may call it again after SetUp, as long as it does so before
// opening the panel.
inline void setTable(Upgrades_Scriptables& asset, std::vector<Upgrade_Data_Container> levels) {
    asset.defaultData.currentUpgrade = 0;
    asset.defaultData.upgrade_Data_Containers = levels;
    asset.current_Data.currentUpgrade = 0;
    asset.current_Data.upgrade_Data_Containers = std::move(levels);
}

// The parts of one row, as plain pointers into the salon's world; copying a Row copies pointers
// only, and they are of no use once TearDown has reset the salon.
struct Row {
    Upgrades_Ui_Button* button = nullptr;
    engine::Text* amount = nullptr;
    engine::Button* buy = nullptr;
    engine::Button* video = nullptr;
    engine::GameObject* hand = nullptr;
    engine::Image* green = nullptr;
    engine::Image* grey = nullptr;
    engine::Text* level = nullptr;
    engine::Text* effect = nullptr;
    engine::GameObject* coin = nullptr;

    // Exactly one of the two images must be active: with both on, or both off, showsGreen() and
    // showsGrey() are both false.
    bool showsGreen() const { return green->gameObject().activeSelf() && !grey->gameObject().activeSelf(); }
    bool showsGrey() const { return grey->gameObject().activeSelf() && !green->gameObject().activeSelf(); }
};

// The rows stand in the order of the kinds given to panel(); the fixture's row accessors and the
// table lists in SetUp index by that order.
struct Panel {
    engine::GameObject* root = nullptr;
    engine::GameObject* notice = nullptr;
    engine::Button* close = nullptr;
    std::vector<Row> rows;
};

struct UpgradeCounterFixture : ::testing::Test {
    engine::MemoryStore store;
    engine::LocalPlatform platform;
    gametest::RecordingGameAnalytics gameAnalytics;
    // A member and not a local of SetUp, because the world is given its address.
    engine::PlatformServices services;
    std::optional<gametest::AdServices> ads;
    std::vector<std::string> shownVideos; // placements of the videos shown
    // The id of the rewarded-video subscription; 0 means videoReady() has not subscribed, and
    // TearDown then has nothing to undo.
    int adEvents_ = 0;
    Speed_Scriptable speed;
    Capacity_Scriptable capacity;
    Profit_Ups_Scriptable profit;
    New_Employ_Powerup_Scriptable hire;
    Employ_Speed_PowerUp_Scriptable staffSpeed;
    Employ_Capacity_PowerUp_Scriptable staffCapacity;
    // After the tables, so the objects go before the tables they point at.
    std::unique_ptr<sessiontest::SalonSession> salon;

    // From here to the agents, shortcuts to objects that SetUp makes in the salon; they end with
    // it.
    PizzaCollector* stack = nullptr;
    PlayerParticles* effects = nullptr;
    engine::SphereCollider* playerBody = nullptr;
    Player_Employ_DataSaver_Json* saver = nullptr;
    Player_Upgrade_Manager* playerManager = nullptr;
    Employ_Upgrade_Manager* staffManager = nullptr;
    EmployManager* roster = nullptr;
    std::vector<EmployAi_Assigning_Work*> staff;
    // Filled in step with the staff list, so agents[i] belongs to staff[i].
    std::vector<engine::NavAgent*> agents;
    Panel playerPanel;
    Panel staffPanel;

    // Rows in panel order: speed, capacity, profit; hire, staff speed, staff capacity.
    Row& speedRow() { return playerPanel.rows[0]; }
    Row& capacityRow() { return playerPanel.rows[1]; }
    Row& profitRow() { return playerPanel.rows[2]; }
    Row& hireRow() { return staffPanel.rows[0]; }
    Row& staffSpeedRow() { return staffPanel.rows[1]; }

    void SetUp() override {
        setTable(speed, {{"20", 5}, {"60", 6}});
        setTable(capacity, {{"25", 3}, {"75", 4}});
        setTable(profit, {{"100", 2}});
        // The first employee costs "0", which gives the tests a free level: its row hides the
        // coin. The values are head counts, and the last one, 3, matches the three employees added
        // below.
        setTable(hire, {{"0", 1}, {"150", 2}, {"400", 3}});
        setTable(staffSpeed, {{"50", 3}});
        setTable(staffCapacity, {{"50", 2}});

        salon = std::make_unique<sessiontest::SalonSession>(store);
        services = platform.services();
        // Swapped in before the salon starts, so events sent during start-up land in the recording
        // too.
        services.gameAnalytics = &gameAnalytics;
        salon->world.setPlatform(&services);
        salon->startWithoutEnvironment();
        Environment_Manager& env = *salon->env0;
        engine::World& world = salon->world;

        stack = &salon->player->addComponent<PizzaCollector>();
        stack->isPlayer = true;
        effects = &salon->player->addComponent<PlayerParticles>();
        effects->Speed_Ups_Particles = &salon->hidden("SpeedEffect", salon->player);
        effects->Capacity_up_Particles = &salon->hidden("CapacityEffect", salon->player);
        effects->Profit_Ups_Particles = &salon->hidden("ProfitEffect", salon->player);
        playerBody = &salon->player->addComponent<engine::SphereCollider>();
        env.PizzaCollector = stack;
        env.playerParticles = effects;

        // Created inactive, so the table list is complete before the saver's lifecycle runs; the
        // managers' object below is held back for the same reason.
        engine::GameObject& savers = salon->hidden("Savers");
        saver = &savers.addComponent<Player_Employ_DataSaver_Json>();
        // The list's type is spelled out because the six addresses have different types, from
        // which a braced list could not deduce one.
        for (Upgrades_Scriptables* a : std::initializer_list<Upgrades_Scriptables*>{
                 &speed, &capacity, &profit, &hire, &staffSpeed, &staffCapacity})
            saver->Player_Employ_Scriptables.emplace_back(a);
        env.Player_Employ_Json_Saver = saver;

        roster = salon->addRoster();
        roster->EmploySpawnPoint = &world.createObject("Spawn", &roster->gameObject()).transform();
        // Relative to the roster object, the parent of the spawn point.
        roster->EmploySpawnPoint->setLocalPosition({4.0f, 0.0f, 2.0f});
        staff = salon->addStaff(3);
        for (EmployAi_Assigning_Work* e : staff) {
            e->employ_Upgrades_Particles = &salon->hidden("Effect", &e->gameObject());
            agents.push_back(e->agent);
        }

        playerPanel =
            panel("PlayerPanel", true,
                  {::upgrade_Type::Speed, ::upgrade_Type::Capacity_to_Carry, ::upgrade_Type::Profit_Ups});
        staffPanel = panel(
            "StaffPanel", false,
            {::upgrade_Type::Add_Employ, ::upgrade_Type::Employ_Speed, ::upgrade_Type::Employ_Capacity});

        engine::GameObject& managers = salon->hidden("Managers");
        playerManager = &managers.addComponent<Player_Upgrade_Manager>();
        playerManager->Player_Upgrade_Active = playerPanel.root;
        playerManager->InsufficientCash_Panel = playerPanel.notice;
        // Entry i is paired with panel row i, so this order must match the kinds passed to panel()
        // above; swapping two would let the speed row sell capacity, for example. The staff tables
        // follow the same rule.
        Upgrades_Scriptables* playerTables[] = {&speed, &capacity, &profit};
        for (int i = 0; i < 3; ++i)
            playerManager->DataAssigning.push_back(
                {playerPanel.rows[i].button, engine::AssetRef(playerTables[i])});
        staffManager = &managers.addComponent<Employ_Upgrade_Manager>();
        staffManager->Player_Upgrade_Active = staffPanel.root;
        staffManager->InsufficientCash_Panel = staffPanel.notice;
        Upgrades_Scriptables* staffTables[] = {&hire, &staffSpeed, &staffCapacity};
        for (int i = 0; i < 3; ++i) {
            Employ_DataAssigning entry;
            entry.Upgrades_Ui_Button = staffPanel.rows[i].button;
            entry.Upgrades_Scriptables.reset(staffTables[i]);
            staffManager->Employ_DataAssigning.push_back(entry);
        }
        env.PlayerUpgrade_Manager = playerManager;
        env.EmployUpgrade_Manager = staffManager;

        // The salon's managers come up: first-run documents, the roster, the delayed load.
        savers.setActive(true);
        // The roster comes up before the managers, and both after the environment has been given
        // its references to saver and managers.
        roster->gameObject().setActive(true);
        managers.setActive(true);
        // The delayed load runs on the world's clock, so time has to pass here; a test's own
        // changes to tables or store then come after it.
        salon->seconds(1.1);
    }

    void TearDown() override {
        // The subscribed callback holds this fixture's address, so it is removed first. Resetting
        // the salon here, and not leaving it to the destructor, ends its objects while every other
        // member still exists.
        if (adEvents_) platform.ads.mediation().unsubscribe(adEvents_);
        salon.reset();
    }

    // The kept service objects with a started house network whose videos a
    // viewer ends (finishVideo), and one video loaded.
    void videoReady() {
        // Set up once per test; a later call skips to the end and only asks for another video.
        if (!ads) {
            engine::HouseAdSettings instant;
            // With no start or load time, an answer is due at the current world time, and a single
            // pump can deliver it.
            instant.startSeconds = instant.loadSeconds = 0.0;
            platform.ads.setSettings(instant);
            platform.ads.setViewer(true);
            // The services' own start-up chain stays still: the fixture starts the network.
            platform.consent.answerWith(engine::ConsentAnswer::Refused);
            ads = gametest::AdServices::add(salon->world);
            engine::MediationAds::RewardedEvents seen;
            // Runs when a video is displayed and notes the placement the facade holds at that
            // moment, so ads must be filled before any video is shown.
            seen.displayed = [this](const std::string&, const engine::MediationAdInfo&) {
                shownVideos.push_back(ads->facade->Placeholder_RV);
            };
            // Subscribed before the network is initialized, and the id is kept for TearDown.
            adEvents_ = platform.ads.mediation().subscribeRewarded(std::move(seen));
            platform.ads.mediation().initialize({});
            // Lets the start-up answers arrive before the first load is requested.
            pumpAds();
        }
        ads->videos->loadRewardedVideoAds();
        pumpAds();
    }
    // The answers the network has posted, then a frame for the managers.
    void pumpAds() {
        // Deliver first, then run the frame: managers see the answers in that same frame. Each
        // call therefore moves the game on by one frame.
        platform.queue.pump(salon->world.time().time);
        salon->frames(1);
    }
    const std::vector<std::string>& shown() {
        // Pumps before answering, so a display that is posted but not yet delivered is counted.
        // The result refers to the live list, which grows with later videos.
        pumpAds();
        return shownVideos;
    }
    // The video on screen ends.
    void finishVideo(bool watchedToEnd) {
        // False stands for a viewer who leaves early; the pump then passes the outcome on to the
        // game.
        platform.ads.closeShown(watchedToEnd);
        pumpAds();
    }

    // Makes an inactive panel with its notice, close button and one row per kind. Nothing is shown
    // until open(), so each button has its kind, mode and references before its lifecycle starts.
    Panel panel(const std::string& name, bool isPlayer, std::vector<::upgrade_Type> kinds) {
        engine::World& world = salon->world;
        Panel p;
        p.root = &salon->hidden(name);
        p.root->addComponent<Player_Employ_Data_Assign_On_enable>().isplayer_Upgrades = isPlayer;
        p.notice = &salon->hidden("NotEnoughCash", p.root);
        p.close = &world.createObject("Close", p.root).addComponent<engine::Button>();
        for (::upgrade_Type kind : kinds) {
            // The enum's value is used as the index into its names, so the row object is named
            // after its kind.
            engine::GameObject& o =
                world.createObject(engine::EnumNames<::upgrade_Type>::names[int(kind)], p.root);
            Row r;
            r.button = &o.addComponent<Upgrades_Ui_Button>();
            r.button->upgrade_Type = kind;
            r.button->upgrdeMode = isPlayer ? ::UpgrdeMode::PlayerUpgrade : ::UpgrdeMode::HrRoom;
            r.button->isplayer_Upgrade = isPlayer;
            r.button->audioSource = &o.addComponent<engine::AudioSource>();
            // The chained assignment stores one object in both the button's field and the Row, so
            // a test reads the very text the button writes. The parts below do the same.
            r.amount = r.button->Amount_Text = &world.createObject("Amount", &o).addComponent<engine::Text>();
            r.buy = r.button->Purchase_Btn = &world.createObject("Buy", &o).addComponent<engine::Button>();
            r.video = r.button->RewardedButton =
                &world.createObject("Video", &o).addComponent<engine::Button>();
            // Starts hidden, unlike the row's other parts.
            r.hand = r.button->handTutorial = &salon->hidden("Hand", &o);
            r.green = r.button->Green = &world.createObject("Green", &o).addComponent<engine::Image>();
            r.grey = r.button->Grey = &world.createObject("Grey", &o).addComponent<engine::Image>();
            r.level = r.button->Level_Text = &world.createObject("Level", &o).addComponent<engine::Text>();
            r.effect = r.button->Effect_Text = &world.createObject("Effect", &o).addComponent<engine::Text>();
            r.coin = r.button->Coin_Icon = &world.createObject("Coin", &o);
            p.rows.push_back(r);
        }
        return p;
    }

    // Shows a panel as a counter does and lets its rows start.
    void open(Panel& p) {
        // A panel that is already open must be set inactive first if a test wants it to be shown
        // anew.
        p.root->setActive(true);
        salon->frames(1);
    }

    // The last event of that name the second analytics service got.
    std::optional<engine::AnalyticsEvent> lastEvent(std::string_view name) const {
        const auto& events = gameAnalytics.events;
        // Walks from the newest event back, so the first match is the latest; without a match the
        // result is empty.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) {
                // Rebuilt as the engine's event type, which params() takes; being a copy, it stays
                // valid when more events are recorded.
                engine::AnalyticsEvent e;
                e.name = it->name;
                for (const auto& [key, value] : it->params)
                    e.params.emplace_back(key, value);
                return e;
            }
        return std::nullopt;
    }
    // Counts over the whole recording, start-up included; to measure one action, compare the
    // counts before and after it.
    int eventCount(std::string_view name) const {
        int n = 0;
        for (const auto& e : gameAnalytics.events)
            n += e.name == name ? 1 : 0;
        return n;
    }
    static std::string params(const engine::AnalyticsEvent& e) {
        std::string out;
        for (const char* p : {"UpgradeType", "Mode", "Level"})
            out += std::string(p) + "=" + std::string(e.text(p).value_or("<none>")) + " ";
        return out;
    }
};

} // namespace countertest
