// The game's real content: every template builds, the game scene loads
// without errors, and the salons hold what the balance sheet says they hold
// (areas in reveal order with their kinds, ids and prices, complete chairs,
// full racks, the tutorial's steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/save/memory_store.h"
#include "engine/scene/asset.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/content_library.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/text.h"
#include "game/character/Character_Connector.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/customers/Counter_Script_For_Customers.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/Cutting_Col.h"
#include "game/customers/LineManager.h"
#include "game/customers/Table_Counter.h"
#include "game/economy/Currency_Info.h"
#include "game/register_all.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "game/supplies/Chair_Storage_Collider.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Counter_Upgrade_Scriptable.h"
#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

// Path lookups shared by the content tests. Paths run from a root object down, parted by slashes,
// and the two lookups differ in what a miss does to the test.
struct ContentFixture : gametest::GameContentFixture {
    // A miss is recorded as a failure and null is returned, so a comparison with the result can
    // still go on. Code that follows the pointer straight away relies on the object being there.
    engine::GameObject* at(const std::string& path) {
        engine::GameObject* o = world.find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o;
    }
    // Returns a reference and so has no null to give: a missing object or component throws, which
    // GoogleTest reports as a failure of the running test before it goes on to the next.
    template <class T> T& comp(const std::string& path) {
        engine::GameObject* o = world.find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("missing component on " + path);
        return *c;
    }
};

TEST_F(ContentFixture, EveryTemplateInstantiates) {
    // Without this check an empty library would let the loop pass having built nothing.
    ASSERT_FALSE(library->templateNames().empty());
    for (std::string_view name : library->templateNames()) {
        const engine::Template* t = library->findTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_NE(t->prototype(), nullptr) << name;
        engine::GameObject* copy = engine::instantiate(*t, &world.staging());
        EXPECT_NE(copy, nullptr) << name;
    }
}

TEST_F(ContentFixture, GameSceneLoadsAndRunsASecond) {
    load();
    // Loading alone does not step the world. The second of play lets components start and update,
    // so errors raised there are also in the list read at the end.
    run(1.0);
    ASSERT_NE(at("Env0"), nullptr);
    EXPECT_TRUE(at("Env0")->activeSelf());
    EXPECT_FALSE(at("Env1")->activeSelf());
    EXPECT_FALSE(scenes->failed()) << joined(scenes->errors());
}

// What one lock area must hold. Ids count from 1 within a kind, not along the list: the third
// cutting chair has id 3 although it is the ninth area of the first salon.
struct AreaRow {
    LokerType kind;
    int id;
    int price;
    const char* unlocks;
};

// The first salon's areas in reveal order.
const AreaRow kSalon0Areas[] = {
    {LokerType::environment, 1, 10, "Env0/Salon/Entrance/Doorway"},
    {LokerType::counter, 1, 20, "Env0/Reception"},
    {LokerType::CuttingChairs, 1, 20, "Env0/Chairs/Cut1"},
    // 10, not the first balance's 15: the briefcase's 50 pays the first three
    // areas and the first two customers pay 10, and the chair's kit is behind
    // this door, so at 15 a new game could never go on.
    {LokerType::StorageRoom, 1, 10, "Env0/StorageRoom"},
    {LokerType::PlayerUpgradeCounter, 1, 50, "Env0/PlayerUpgrades"},
    {LokerType::CuttingChairs, 2, 60, "Env0/Chairs/Cut2"},
    {LokerType::HRUpgradeCounter, 1, 100, "Env0/HRRoom/StaffUpgrades"},
    {LokerType::WashChairs, 1, 180, "Env0/Chairs/Wash1"},
    {LokerType::CuttingChairs, 3, 300, "Env0/Chairs/Cut3"},
    {LokerType::WashChairs, 2, 350, "Env0/Chairs/Wash2"},
    {LokerType::MassageChairs, 1, 600, "Env0/Chairs/Massage1"},
    {LokerType::SteamerChairs, 1, 800, "Env0/Chairs/Steamer1"},
    {LokerType::MassageChairs, 2, 900, "Env0/Chairs/Massage2"},
    {LokerType::SteamerChairs, 2, 1100, "Env0/Chairs/Steamer2"},
};

TEST_F(ContentFixture, FirstSalonAreasFollowTheRevealOrder) {
    load();
    auto& handler = comp<AreasHandler>("Env0/Managers");
    // The sizes are asserted first because the loop indexes both lists with the same i; a missing
    // area would otherwise be read past the end.
    ASSERT_EQ(handler.lockAreas.size(), std::size(kSalon0Areas));
    for (size_t i = 0; i < std::size(kSalon0Areas); ++i) {
        SCOPED_TRACE("area " + std::to_string(i + 1));
        const AreaRow& row = kSalon0Areas[i];
        Lock_Area* area = handler.lockAreas[i];
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->LokerType, row.kind);
        EXPECT_EQ(area->Id, row.id);
        EXPECT_EQ(area->Price, row.price);
        // Compared by address: despite its name the field points at the object already in the
        // scene, which the area switches on, not at something to copy.
        EXPECT_EQ(area->Item_Prefab, at(row.unlocks));
        EXPECT_NE(area->FillImage, nullptr);
        EXPECT_NE(area->currency_Text, nullptr);
        EXPECT_NE(area->trigger_Stay, nullptr);
        // A chair area reveals its chair, alone or in a group with its rack.
        if (auto* chair = area->Item_Prefab->getComponentInChildren<Chair_System>(true)) {
            // The link must run both ways. The search includes inactive objects, since the chairs
            // behind unopened areas are still hidden.
            EXPECT_EQ(chair->currentChairLockArea, area);
        }
    }
}

// Every chair: its seat with a trash zone that cleans it, the service spot, the
// tip pile, and on manual chairs the supply store with its zone.
void expectCompleteChair(Chair_System& chair, int kind, float seconds, int tip) {
    // The path in the trace names the chair in every failure below, as this helper serves all
    // chairs of both salons.
    SCOPED_TRACE(chair.gameObject().path());
    EXPECT_EQ(chair.ChairSystemid, kind);
    EXPECT_FLOAT_EQ(chair.TimeOfCutting, seconds);
    EXPECT_EQ(chair.TipPerPizza, tip);
    // An ASSERT in a helper leaves just the helper, so the calling test goes on to the next chair.
    // The assertion also guards the [0] that follows.
    ASSERT_EQ(chair.chairs_Sit_Pos.size(), 1u);
    Chair_Positions* seat = chair.chairs_Sit_Pos[0];
    ASSERT_NE(seat, nullptr);
    EXPECT_FALSE(seat->Garbage.empty());
    ASSERT_NE(chair.trash_Trigger, nullptr);
    // Seat and chair must share one trash zone, and the zone must name this chair as its system. A
    // zone wired to a neighbour would pass a plain null check.
    EXPECT_EQ(seat->trashPickupTrigger, chair.trash_Trigger);
    EXPECT_EQ(chair.trash_Trigger->system, &chair);
    EXPECT_TRUE(chair.trash_Trigger->gameObject().compareTag("Table"));
    ASSERT_NE(chair.Pos_of_service, nullptr);
    auto* spot = chair.Pos_of_service->gameObject().getComponent<Cutting_Col>();
    ASSERT_NE(spot, nullptr);
    // The service spot is reached through the chair but finds its way back through `system`, so
    // both directions are compared.
    EXPECT_EQ(spot->system, &chair);
    EXPECT_TRUE(spot->gameObject().compareTag("ServicePlace"));
    ASSERT_NE(chair.currencyInfo, nullptr);
    EXPECT_TRUE(chair.currencyInfo->gameObject().compareTag("Currency"));
    EXPECT_GE(chair.currencyInfo->CurrencyNotes.size(), 2u);
    EXPECT_EQ(chair.IsAutomatic, kind == 3);
    // Kind 3, the steamer, works without supplies and has no store to check, so the remaining
    // checks are for kinds 0 to 2.
    if (chair.IsAutomatic) return;
    ASSERT_NE(chair.collector, nullptr);
    // Chair kinds 0 to 2 and supply ids share their numbers, and the racks use the same ones. A
    // chair whose store had another id would ask for the wrong supply.
    EXPECT_EQ(chair.collector->id, kind); // kits cut, towels wash, bottles massage
    std::vector<Chair_Storage_Collider*> zones;
    chair.gameObject().getComponentsInChildren<Chair_Storage_Collider>(zones, true);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->collector, chair.collector);
    // Supply zone and trash zone carry the same tag, so the tag does not tell them apart; the
    // component on the object does.
    EXPECT_TRUE(zones[0]->gameObject().compareTag("Table"));
}

TEST_F(ContentFixture, FirstSalonChairsAreComplete) {
    load();
    // Wash1 and Massage1 are groups holding a chair and its rack, so their chair is one level
    // deeper, under /Chair. The other paths name the chair itself.
    struct Row {
        const char* path;
        int kind;
        float seconds;
        int tip;
    } rows[] = {
        {"Env0/Chairs/Cut1", 0, 5, 5},      {"Env0/Chairs/Cut2", 0, 5, 5},
        {"Env0/Chairs/Cut3", 0, 5, 5},      {"Env0/Chairs/Wash1/Chair", 1, 6, 8},
        {"Env0/Chairs/Wash2", 1, 6, 8},     {"Env0/Chairs/Massage1/Chair", 2, 8, 12},
        {"Env0/Chairs/Massage2", 2, 8, 12}, {"Env0/Chairs/Steamer1", 3, 6, 15},
        {"Env0/Chairs/Steamer2", 3, 6, 15},
    };
    auto& registry = comp<Chair_Manager>("Env0/Managers");
    ASSERT_EQ(registry.chairs_System.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto& chair = comp<Chair_System>(rows[i].path);
        // The registry is compared by position, so its order is part of the content: all cutting
        // chairs, then wash, massage and steamer. A new chair needs its row at the same place
        // here.
        EXPECT_EQ(registry.chairs_System[i], &chair);
        expectCompleteChair(chair, rows[i].kind, rows[i].seconds, rows[i].tip);
    }
    EXPECT_NE(registry.Final_Pos, nullptr);
}

TEST_F(ContentFixture, RacksHoldEightSlotsOfEachSupply) {
    load();
    const char* paths[] = {
        "Env0/StorageRoom/Racks/Rack0", "Env0/Chairs/Wash1/TowelRack", "Env0/Chairs/Massage1/BottleRack",
        "Env1/StorageRoom/Racks/Rack0", "Env1/Chairs/Wash1/TowelRack", "Env1/Chairs/Massage1/BottleRack",
    };
    for (size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        auto& rack = comp<Storage_Racks>(paths[i]);
        // The paths repeat kit, towel, bottle for each salon, so i % 3 is the supply id: index 4
        // is the second salon's towel rack, 4 % 3 = 1.
        EXPECT_EQ(rack.id, static_cast<int>(i % 3));
        EXPECT_EQ(rack.ObjPos.size(), 8u);
        for (engine::Transform* slot : rack.ObjPos)
            EXPECT_NE(slot, nullptr);
        EXPECT_NE(rack.KEEPER, nullptr);
        EXPECT_NE(rack.pos_to_Pick, nullptr);
    }
}

// The storage room offers kits only: a towel or bottle rack opens with the
// first chair that uses it, so no early step can be done with the wrong supply.
TEST_F(ContentFixture, SupplyRacksOpenWithTheFirstChairThatUsesThem) {
    load();
    struct Row {
        const char* area;
        int rackId; // -1: the area reveals no rack
    } rows[] = {
        {"Env0/Areas/Storage", 0},   {"Env0/Areas/Cut1", -1},    {"Env0/Areas/Wash1", 1},
        {"Env0/Areas/Wash2", -1},    {"Env0/Areas/Massage1", 2}, {"Env0/Areas/Massage2", -1},
        {"Env1/Areas/Storage", 0},   {"Env1/Areas/Cut1", -1},    {"Env1/Areas/Wash1", 1},
        {"Env1/Areas/Wash2", -1},    {"Env1/Areas/Wash3", -1},   {"Env1/Areas/Massage1", 2},
        {"Env1/Areas/Massage3", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.area);
        auto& area = comp<Lock_Area>(row.area);
        ASSERT_NE(area.Item_Prefab, nullptr);
        std::vector<Storage_Racks*> racks;
        // Searches everything the area reveals, hidden objects included, as the groups are not
        // open yet when the scene has just loaded.
        area.Item_Prefab->getComponentsInChildren<Storage_Racks>(racks, true);
        // A negative id asks for the absence of a rack, so the row is done here; the checks below
        // index racks[0].
        if (row.rackId < 0) {
            EXPECT_TRUE(racks.empty());
            continue;
        }
        ASSERT_EQ(racks.size(), 1u);
        EXPECT_EQ(racks[0]->id, row.rackId);
        // The chair registry and the area handler still find the chair in the group.
        if (row.rackId > 0) {
            // Rack 0 stands in the storage room, which has no chair. Racks 1 and 2 come in a group
            // with their first chair, and the lookup must reach it from the group's root.
            EXPECT_NE(area.Item_Prefab->getComponentInChildren<Chair_System>(true), nullptr);
        }
    }
    // Shut until then: the rack groups start hidden, and the storage room holds only kits.
    for (const char* salon : {"Env0", "Env1"}) {
        SCOPED_TRACE(salon);
        EXPECT_FALSE(at(std::string(salon) + "/Chairs/Wash1")->activeSelf());
        EXPECT_FALSE(at(std::string(salon) + "/Chairs/Massage1")->activeSelf());
        std::vector<Storage_Racks*> inRoom;
        at(std::string(salon) + "/StorageRoom")->getComponentsInChildren<Storage_Racks>(inRoom, true);
        // Exactly one rack, with the kit id: a towel or bottle rack added to the room would be
        // open before a chair could use it.
        ASSERT_EQ(inRoom.size(), 1u);
        EXPECT_EQ(inRoom[0]->id, 0);
    }
}

TEST_F(ContentFixture, ReceptionSellsThroughItsZones) {
    load();
    for (const char* salon : {"Env0", "Env1"}) {
        SCOPED_TRACE(salon);
        auto& counter = comp<Table_Counter>(std::string(salon) + "/Reception/Counter");
        // The second salon sells at ten times the first one's price, the same factor as its tips
        // and upgrade prices.
        EXPECT_EQ(counter.PizzaPrice, std::string(salon) == "Env0" ? 5 : 50);
        ASSERT_NE(counter.trigger_Stay, nullptr);
        ASSERT_NE(counter.currency_Info, nullptr);
        EXPECT_TRUE(counter.currency_Info->gameObject().compareTag("Currency"));
        ASSERT_NE(counter.upgradeSystem, nullptr);
        EXPECT_TRUE(counter.upgradeSystem->isCounter);
        ASSERT_NE(counter.upgradeSystem->machines_Counter_Upgrades.get(), nullptr);
        // Counter and upgrade system point at each other. If `ObjToUpgrade` named another object,
        // buying a level here would be wired to the wrong station.
        EXPECT_EQ(counter.upgradeSystem->ObjToUpgrade, &counter.gameObject());
        EXPECT_TRUE(comp<Counter_Script_For_Customers>(std::string(salon) + "/Reception/CustomerZone")
                        .gameObject()
                        .compareTag("PizzaCounter_For_Customers"));
        auto& line = comp<LineManager>(std::string(salon) + "/Line");
        EXPECT_EQ(line.CustomerLimit, 4);
        // An empty line would skip the loop below and pass, so at least one position is required
        // first.
        ASSERT_FALSE(line.LinePositions.empty());
        for (engine::GameObject* p : line.LinePositions)
            EXPECT_TRUE(p && p->compareTag("ReadyLine"));
        // The caller sits on the same object as the line. It needs the counter's lock area as a
        // reference of its own, so that link is checked apart from the counter's.
        EXPECT_NE(comp<CustomerCaller>(std::string(salon) + "/Line").CounterLockArea, nullptr);
    }
}

// The position in this list is the step number kept in the store as CurrentTutorial_No, counted
// from 0: step 0 opens the entrance and step 10 hires the cashier. Adding or moving a line shifts
// the numbers the play-through test waits for.
const char* const kTutorialLines[] = {
    "Open the salon",
    "Build the reception",
    "Buy your first chair",
    "Welcome the customer at the counter",
    "Open the storage room",
    "Take a hair kit",
    "Bring the kit to the chair",
    "Give the haircut",
    "Clean the chair",
    "Throw the hair away",
    "Hire a cashier",
};

TEST_F(ContentFixture, TutorialHasItsElevenSteps) {
    load();
    auto& tutorial = comp<FTUETutorial>("Env0/Tutorial");
    ASSERT_EQ(tutorial.tutorialData.size(), std::size(kTutorialLines));
    for (size_t i = 0; i < std::size(kTutorialLines); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(tutorial.tutorialData[i].DialogueText, kTutorialLines[i]);
        EXPECT_NE(tutorial.tutorialData[i].Arrow, nullptr);
        // The first step has no delay; the ten after it have 1 each.
        EXPECT_EQ(tutorial.tutorialData[i].dealyBetweenNextStep, i == 0 ? 0 : 1);
    }
    // The steps that open an area show that area.
    auto& areas = comp<AreasHandler>("Env0/Managers").lockAreas;
    EXPECT_EQ(tutorial.tutorialData[1].ObjToOn, &areas[1]->gameObject());
    EXPECT_EQ(tutorial.tutorialData[2].ObjToOn, &areas[2]->gameObject());
    // Step and area numbers part here. Step 3, welcoming the customer, opens no area, so step 4
    // belongs to the area at index 3.
    EXPECT_EQ(tutorial.tutorialData[4].ObjToOn, &areas[3]->gameObject());
    EXPECT_NE(tutorial.DialogueText, nullptr);
    EXPECT_NE(tutorial.TextDefiner, nullptr);
}

// The second salon's areas in reveal order: every kind, three chairs of each.
const AreaRow kSalon1Areas[] = {
    {LokerType::environment, 1, 100, "Env1/Salon/Entrance/Doorway"},
    {LokerType::counter, 1, 200, "Env1/Reception"},
    {LokerType::CuttingChairs, 1, 200, "Env1/Chairs/Cut1"},
    // 100, not the first balance's 150, as in the first salon: the briefcase's 500 pays the first three
    // areas and only two customers pay before the kits behind this door can be had.
    {LokerType::StorageRoom, 1, 100, "Env1/StorageRoom"},
    {LokerType::PlayerUpgradeCounter, 1, 300, "Env1/PlayerUpgrades"},
    {LokerType::CuttingChairs, 2, 1500, "Env1/Chairs/Cut2"},
    {LokerType::HRUpgradeCounter, 1, 3000, "Env1/HRRoom/StaffUpgrades"},
    {LokerType::WashChairs, 1, 5000, "Env1/Chairs/Wash1"},
    {LokerType::CuttingChairs, 3, 6500, "Env1/Chairs/Cut3"},
    {LokerType::WashChairs, 2, 10000, "Env1/Chairs/Wash2"},
    {LokerType::MassageChairs, 1, 14000, "Env1/Chairs/Massage1"},
    {LokerType::WashChairs, 3, 16000, "Env1/Chairs/Wash3"},
    {LokerType::SteamerChairs, 1, 20000, "Env1/Chairs/Steamer1"},
    {LokerType::MassageChairs, 2, 31000, "Env1/Chairs/Massage2"},
    {LokerType::SteamerChairs, 2, 39000, "Env1/Chairs/Steamer2"},
    {LokerType::MassageChairs, 3, 47000, "Env1/Chairs/Massage3"},
    {LokerType::SteamerChairs, 3, 58000, "Env1/Chairs/Steamer3"},
};

TEST_F(ContentFixture, SecondSalonIsComplete) {
    load();
    auto& handler = comp<AreasHandler>("Env1/Managers");
    ASSERT_EQ(handler.lockAreas.size(), std::size(kSalon1Areas));
    for (size_t i = 0; i < std::size(kSalon1Areas); ++i) {
        SCOPED_TRACE("area " + std::to_string(i + 1));
        const AreaRow& row = kSalon1Areas[i];
        Lock_Area* area = handler.lockAreas[i];
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->LokerType, row.kind);
        EXPECT_EQ(area->Id, row.id);
        EXPECT_EQ(area->Price, row.price);
        // `priceCount` is what is still to be paid: it equals the price on an untouched area and
        // reaches 0 when the area opens.
        EXPECT_EQ(area->priceCount, row.price);
        EXPECT_EQ(area->Item_Prefab, at(row.unlocks));
        if (auto* chair = area->Item_Prefab->getComponentInChildren<Chair_System>(true)) {
            EXPECT_EQ(chair->currentChairLockArea, area);
        }
    }
    // Tips ten times the first salon's.
    struct Row {
        const char* path;
        int kind;
        float seconds;
        int tip;
    } rows[] = {
        {"Env1/Chairs/Cut1", 0, 5, 50},
        {"Env1/Chairs/Cut2", 0, 5, 50},
        {"Env1/Chairs/Cut3", 0, 5, 50},
        {"Env1/Chairs/Wash1/Chair", 1, 6, 80},
        {"Env1/Chairs/Wash2", 1, 6, 80},
        {"Env1/Chairs/Wash3", 1, 6, 80},
        {"Env1/Chairs/Massage1/Chair", 2, 8, 120},
        {"Env1/Chairs/Massage2", 2, 8, 120},
        {"Env1/Chairs/Massage3", 2, 8, 120},
        {"Env1/Chairs/Steamer1", 3, 6, 150},
        {"Env1/Chairs/Steamer2", 3, 6, 150},
        {"Env1/Chairs/Steamer3", 3, 6, 150},
    };
    auto& registry = comp<Chair_Manager>("Env1/Managers");
    // Twelve chairs, three of each kind, where the first salon has nine. The loop indexes registry
    // and rows together, so the sizes must agree first.
    ASSERT_EQ(registry.chairs_System.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto& chair = comp<Chair_System>(rows[i].path);
        EXPECT_EQ(registry.chairs_System[i], &chair);
        expectCompleteChair(chair, rows[i].kind, rows[i].seconds, rows[i].tip);
    }
    // The counters open their panels, as in the first salon.
    EXPECT_NE(comp<Player_Upgrade_Counter>("Env1/PlayerUpgrades/Zone").closeButton, nullptr);
    EXPECT_NE(comp<Player_Upgrade_Counter>("Env1/HRRoom/StaffUpgrades/Zone").closeButton, nullptr);
    // The second salon stands 200 units along x. Tests that put the player somewhere read an
    // object's world position, so they need no offset of their own.
    EXPECT_EQ(comp<Environment_Manager>("Env1").transform().position(), glm::vec3(200, 0, 0));
}

TEST_F(ContentFixture, EnvironmentsReachTheirManagers) {
    load();
    for (const char* salon : {"Env0", "Env1"}) {
        SCOPED_TRACE(salon);
        // The environment component is where the salon's managers, player parts and first area are
        // gathered, so each field is checked: a reference left unset in the content would show
        // itself only once play reaches for it.
        auto& env = comp<Environment_Manager>(salon);
        EXPECT_NE(env.employ_Work_Manager, nullptr);
        EXPECT_NE(env.employManager, nullptr);
        EXPECT_NE(env.Chair_Manager, nullptr);
        EXPECT_NE(env.Sound_Manager, nullptr);
        EXPECT_NE(env.fTUETutorial, nullptr);
        EXPECT_NE(env.machine_Json_Saver, nullptr);
        EXPECT_NE(env.Player_Employ_Json_Saver, nullptr);
        EXPECT_NE(env.Machine_Counter_Upgrade_Manager, nullptr);
        EXPECT_NE(env.data_reset, nullptr);
        EXPECT_NE(env.CharacterMovement, nullptr);
        EXPECT_NE(env.PizzaCollector, nullptr);
        EXPECT_NE(env.cameraFollow, nullptr);
        EXPECT_NE(env.Player1stTimeTransform, nullptr);
        EXPECT_NE(env.ShopOpen_Lockarea, nullptr);
        const auto& roster = comp<EmployManager>(std::string(salon) + "/Staff/Roster");
        // Five in the first salon; eight in the second, the last three doing every chore.
        const bool second = std::string(salon) == "Env1";
        ASSERT_EQ(roster.employAi_Assigning_Work.size(), second ? 8u : 5u);
        // Starts at the sixth employee, so the loop has nothing to do for the first salon's five
        // and covers employees 6 to 8 of the second.
        for (size_t i = 5; i < roster.employAi_Assigning_Work.size(); ++i) {
            const EmployAi_Assigning_Work* all = roster.employAi_Assigning_Work[i];
            ASSERT_NE(all, nullptr);
            EXPECT_TRUE(all->Can_Give_Service && all->Can_Fill_Chairs && all->Can_CollectGarbage);
        }
        // A hired helper walks on its own agent; without it, it stands where it was hired.
        for (const EmployAi_Assigning_Work* employee : roster.employAi_Assigning_Work) {
            ASSERT_NE(employee, nullptr);
            EXPECT_EQ(employee->agent, employee->gameObject().getComponent<engine::NavAgent>())
                << employee->gameObject().path() << " walks on no agent of its own";
        }
    }
}

} // namespace

namespace {

// A first start walks through the first steps the way a player does: the
// tutorial shows its first line, the entrance opens once paid, and the next
// step shows the counter's area.
TEST_F(ContentFixture, FirstStartOpensTheEntranceAndMovesTheTutorialOn) {
    // Saved values go in before the scene loads, so that they are there when its components start.
    // The balance is stored as text, and 100 covers the entrance's price of 10.
    store.setString("Currency", "100");
    load();
    run(1.5);
    ASSERT_NE(at("Env0/UI/Dialogue"), nullptr);
    EXPECT_TRUE(at("Env0/UI/Dialogue")->activeInHierarchy());
    EXPECT_EQ(comp<engine::Text>("Env0/UI/Dialogue/Line").text, "Open the salon");
    EXPECT_TRUE(at("Env0/Tutorial/Arrows/Step0")->activeInHierarchy());
    // At step 0 the counter's area is still hidden; it appears when the tutorial reaches step 1.
    EXPECT_FALSE(at("Env0/Areas/Counter")->activeSelf());

    if (!comp<Character::Scripts::Character_Connector>("Player").character_CurrencyCollector)
        GTEST_SKIP() << "the player's connector has no cash collector yet, so lock areas take no payment";
    engine::GameObject* player = at("Player");
    // Putting the player on the area stands in for walking there; the payment then runs by itself
    // while time passes.
    player->transform().setPosition(at("Env0/Areas/Entrance")->transform().position());
    run(3.0);
    // Opening swaps the two objects: the area goes away and what it unlocks is shown.
    EXPECT_FALSE(at("Env0/Areas/Entrance")->activeSelf());
    EXPECT_TRUE(at("Env0/Salon/Entrance/Doorway")->activeSelf());
    EXPECT_EQ(comp<Lock_Area>("Env0/Areas/Entrance").priceCount, 0);
    // The next step may come after a delay, as the steps after the first carry one, so more time
    // passes before its area and line are looked for.
    run(2.0);
    EXPECT_TRUE(at("Env0/Areas/Counter")->activeSelf());
    EXPECT_EQ(comp<engine::Text>("Env0/UI/Dialogue/Line").text, "Build the reception");
}

} // namespace

namespace {

// With the entrance, the counter and the first chair bought, customers come in
// from the street, queue at the counter and, once served there, take the chair.
TEST_F(ContentFixture, CustomersWalkFromTheStreetToTheCounterAndTheChair) {
    // Marks the tutorial as finished before the load, so its steps do not decide what is open in
    // this test.
    store.setInt("TutorialDone", 1);
    load();
    auto& prefs = comp<Player_Prefs_Manager>("GameManager");
    auto& areas = comp<AreasHandler>("Env0/Managers").lockAreas;
    // The first three areas in reveal order are entrance, counter and first cutting chair. They
    // are set as bought through the prefs, without payment.
    for (int i = 0; i < 3; ++i)
        prefs.SetTableAvailable(*areas[i], 1);
    run(1.0);
    ASSERT_TRUE(at("Env0/Reception")->activeSelf());
    ASSERT_TRUE(at("Env0/Chairs/Cut1")->activeSelf());

    // The player sells at the counter.
    at("Player")->transform().setPosition(at("Env0/Reception/SellSpot")->transform().position());
    auto& chair = comp<Chair_System>("Env0/Chairs/Cut1");
    bool sat = false;
    // Polls once per second of play and stops as soon as somebody sits, so 60 s is the limit and
    // not the usual length.
    for (int s = 0; s < 60 && !sat; ++s) {
        run(1.0);
        sat = chair.isCustomer_Sitted;
    }
    EXPECT_TRUE(sat) << "no customer sat in the first chair within a minute";
    // Amounts are strings, so the empty pile is "0". Customers pay at the counter before they take
    // a chair, so one who sat must have left money here.
    EXPECT_NE(comp<Currency::Currency_Info>("Env0/Reception/Cash").amount, "0");
}

} // namespace

namespace {

// The whole loop of the first chair, the player teleported from zone to zone:
// sell at the counter, take kits from the stocked rack, drop one at the chair,
// serve, clean the seat and dump the hair.
struct FirstChairLoop : ContentFixture {
    // One run for either salon. Each stage needs the one before: a stocked rack for the kits, a
    // seated customer and a kit for the service, the service for tip and hair. A failed ASSERT
    // ends the run, as the later stages could not pass.
    void play(const std::string& salon) {
        store.setInt("TutorialDone", 1);
        // Chooses the salon to play in, and must be stored before the load that reads it.
        store.setInt("current_Environment", salon == "Env0" ? 0 : 1);
        load();
        auto& prefs = comp<Player_Prefs_Manager>("GameManager");
        auto& areas = comp<AreasHandler>(salon + "/Managers").lockAreas;
        // Four areas and not three: the fourth is the storage room, and the kits are behind it.
        for (int i = 0; i < 4; ++i)
            prefs.SetTableAvailable(*areas[i], 1);
        engine::Transform& player = at("Player")->transform();
        // Moves the player to the object's position once and lets the world run. With no stick
        // input the player stays there, so the zone has the whole time to act.
        auto standOn = [&](const std::string& path, double seconds) {
            player.setPosition(at(path)->transform().position());
            run(seconds);
        };
        run(1.0);
        auto& rack = comp<Storage_Racks>(salon + "/StorageRoom/Racks/Rack0");
        // The rack is filled over time, so the wait ends at its eight slots or after 30 s.
        // Starting with a full rack keeps the pick-up below from depending on how fast it is
        // stocked.
        for (int s = 0; s < 30 && rack.RackObjs.size() < 8; ++s)
            run(1.0);
        EXPECT_EQ(rack.RackObjs.size(), 8u) << "the keeper did not fill the kit rack";

        auto& chair = comp<Chair_System>(salon + "/Chairs/Cut1");
        // Back on the selling spot each second until somebody is seated, for at most a minute.
        for (int s = 0; s < 60 && !chair.isCustomer_Sitted; ++s)
            standOn(salon + "/Reception/SellSpot", 1.0);
        ASSERT_TRUE(chair.isCustomer_Sitted);

        standOn(salon + "/StorageRoom/Racks/Rack0/Zone", 1.0);
        auto& stack = comp<Player_Employ_Storage_Collecter>("Player");
        // Two is the capacity before upgrades; the first level of the capacity table raises it to
        // 3.
        EXPECT_EQ(stack.TotalProductsAdded, 2) << "the player carries two kits at first";
        standOn(salon + "/Chairs/Cut1/Supply/Zone", 1.0);
        // More than zero is enough, as one kit serves one customer; how many are handed over
        // within the second is left open.
        EXPECT_GT(chair.collector->TotalProductsAdded, 0);

        // A cut takes 5 s and the player works in half that time, 2.5 s. Four seconds are enough
        // for the player but would not be for the chair's full time.
        standOn(salon + "/Chairs/Cut1/ServiceSpot", 4.0);
        EXPECT_FALSE(chair.isCustomer_Sitted) << "the player serves in half the chair's time";
        run(1.0);
        // One customer leaves one tip, the chair's 5 or 50, at a profit level of 1. The pile keeps
        // its amount as text.
        EXPECT_EQ(chair.currencyInfo->amount, salon == "Env0" ? "5" : "50") << "one tip at profit 1";

        auto& hands = comp<GarbageCollector_Dump>("Player");
        // Hair is picked up over time, so the player returns to the trash zone until something is
        // in hand, ten tries at most. The dump below would prove nothing with empty hands.
        for (int s = 0; s < 10 && hands.TotalActivated_Garbage == 0; ++s)
            standOn(salon + "/Chairs/Cut1/TrashZone", 1.0);
        EXPECT_GT(hands.TotalActivated_Garbage, 0);
        standOn(salon + "/Salon/TrashBox", 2.0);
        EXPECT_EQ(hands.TotalActivated_Garbage, 0);
    }
};

TEST_F(FirstChairLoop, InTheFirstSalon) {
    play("Env0");
}

TEST_F(FirstChairLoop, InTheSecondSalon) {
    play("Env1");
}

} // namespace

namespace {

// One step of an upgrade table. For hiring, the value is the head count after the purchase and not
// the number added: 1 to 5 fill a roster of five.
struct Level {
    int value;
    int price;
};
// One table by asset name, without the salon's folder. The levels hold the first salon's prices;
// the test derives the second salon's from them.
struct TableRow {
    const char* asset;
    upgrade_Type type;
    std::vector<Level> levels;
};

// The upgrade tables of the balance sheet; the second salon's prices are ten times the first's.
const TableRow kUpgradeTables[] = {
    {"PlayerSpeed", upgrade_Type::Speed, {{5, 40}, {6, 100}, {7, 200}, {8, 350}, {9, 800}}},
    {"PlayerCapacity", upgrade_Type::Capacity_to_Carry, {{3, 50}, {4, 120}, {5, 250}, {6, 550}, {8, 900}}},
    {"Profit", upgrade_Type::Profit_Ups, {{2, 120}, {3, 450}, {4, 800}, {5, 1200}}},
    {"Hire", upgrade_Type::Add_Employ, {{1, 0}, {2, 250}, {3, 450}, {4, 700}, {5, 1000}}},
    {"StaffSpeed", upgrade_Type::Employ_Speed, {{3, 80}, {4, 250}, {5, 450}, {6, 800}}},
    {"StaffCapacity", upgrade_Type::Employ_Capacity, {{2, 80}, {3, 250}, {4, 450}, {5, 800}}},
};

TEST_F(ContentFixture, UpgradeTablesMatchTheBalanceSheet) {
    load();
    for (int salon = 0; salon < 2; ++salon) {
        const int scale = salon == 0 ? 1 : 10;
        auto& saver = comp<Player_Employ_DataSaver_Json>("Env" + std::to_string(salon) + "/Managers");
        ASSERT_EQ(saver.Player_Employ_Scriptables.size(), std::size(kUpgradeTables));
        for (size_t t = 0; t < std::size(kUpgradeTables); ++t) {
            const TableRow& row = kUpgradeTables[t];
            const std::string name = "upgrades/salon" + std::to_string(salon) + "/" + row.asset;
            SCOPED_TRACE(name);
            auto* asset = library->findAsset<Upgrades_Scriptables>(name);
            ASSERT_NE(asset, nullptr);
            // The saver's list must hold the same asset object, in this table's order, so changing
            // the order in the content breaks the match even with correct figures.
            EXPECT_EQ(saver.Player_Employ_Scriptables[t].get(), asset);
            EXPECT_EQ(asset->upgrade_Type, row.type);
            const auto& levels = asset->defaultData.upgrade_Data_Containers;
            // The second salon hires on to its roster of eight.
            std::vector<Level> expected = row.levels;
            // Scales a copy, as the rows are shared by both salons. The first speed level costs 40
            // in the first salon and 400 in the second.
            for (auto& level : expected)
                level.price *= scale;
            // Added after the scaling, so these three prices are final: the sixth hire costs
            // 40000, not ten times that.
            if (salon == 1 && row.type == upgrade_Type::Add_Employ)
                expected.insert(expected.end(), {{6, 40000}, {7, 60000}, {8, 90000}});
            ASSERT_EQ(levels.size(), expected.size());
            for (size_t i = 0; i < levels.size(); ++i) {
                EXPECT_EQ(levels[i].value_to_Increment_at_Reward, expected[i].value);
                // These tables keep the price as text, so the number is turned into a string to
                // compare: "400", with no sign or separator. The counter's table below uses plain
                // numbers.
                EXPECT_EQ(levels[i].PriceToPurchase, std::to_string(expected[i].price));
            }
            // The working data must have as many levels as the defaults, so that a level's index
            // means the same in both.
            EXPECT_EQ(asset->current_Data.upgrade_Data_Containers.size(), levels.size());
        }
        auto* station = library->findAsset<Counter_Upgrade_Scriptable>("stations/salon" +
                                                                       std::to_string(salon) + "/Counter");
        ASSERT_NE(station, nullptr);
        // The counter's values fall, 3, 2, 1, while its prices rise, so a lower value is the
        // better level here, unlike in the tables above.
        const Level counterLevels[] = {{3, 30}, {2, 100}, {1, 300}};
        const auto& levels = station->default_data_To_SAVE.Machines_Counter_upgrade_Data_Containers;
        EXPECT_EQ(station->default_data_To_SAVE.upgrade_Type, Machines_Counterupgrade_Type::Counter);
        ASSERT_EQ(levels.size(), std::size(counterLevels));
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].value_to_Increment_at_Reward, counterLevels[i].value);
            EXPECT_EQ(levels[i].PriceToPurchase, counterLevels[i].price * scale);
            // Against its name, `PricePaid` holds what is still owed: it starts at the full price.
            EXPECT_EQ(levels[i].PricePaid, levels[i].PriceToPurchase) << "nothing paid yet";
        }
    }
}

// Each salon's hire table hires no one its roster does not have: its last head count is the roster's size.
TEST_F(ContentFixture, HireTablesEndAtTheRosterSize) {
    load();
    for (const char* salon : {"Env0", "Env1"}) {
        SCOPED_TRACE(salon);
        const auto& roster = comp<EmployManager>(std::string(salon) + "/Staff/Roster");
        const auto& manager = comp<Employ_Upgrade_Manager>(std::string(salon) + "/Managers");
        const Upgrades_Scriptables* hire = nullptr;
        // Picks the hire table by its type and not by its place in the list, passing over rows
        // without an asset.
        for (const auto& row : manager.Employ_DataAssigning)
            if (row.Upgrades_Scriptables &&
                row.Upgrades_Scriptables->upgrade_Type == upgrade_Type::Add_Employ)
                hire = row.Upgrades_Scriptables.get();
        ASSERT_NE(hire, nullptr);
        int most = 0;
        for (const auto& level : hire->defaultData.upgrade_Data_Containers) {
            // Starting from 0, the counts must rise strictly. That makes `most` both the last
            // level's value and the largest, so the one comparison after the loop covers the whole
            // table.
            EXPECT_GT(level.value_to_Increment_at_Reward, most) << "every level hires more";
            most = level.value_to_Increment_at_Reward;
        }
        // Five in the first salon and eight in the second. A new hire level needs a new employee
        // on the roster, and the other way round.
        EXPECT_EQ(most, static_cast<int>(roster.employAi_Assigning_Work.size()));
    }
}

} // namespace

namespace {

// The first salon's tutorial played through: every step's checkpoint is one
// the content can reach, in order, and the last one ends the tutorial.
TEST_F(ContentFixture, TutorialPlaysThroughToTheEnd) {
    // Ample money: the first four areas cost 10 + 20 + 20 + 10 = 60, and the rest leaves room for
    // the cashier. Running short would show up as a step that does not move on.
    store.setString("Currency", "1000");
    load();
    if (!comp<Character::Scripts::Character_Connector>("Player").character_CurrencyCollector)
        GTEST_SKIP() << "the player's connector has no cash collector yet, so lock areas take no payment";
    engine::Transform& player = at("Player")->transform();
    // Reads the step from the store at each call, so it sees the tutorial's progress as it is
    // saved; no entry counts as step 0.
    auto stepNo = [&] { return store.getInt("CurrentTutorial_No", 0); };
    // Stand on each place until the step moves on (or give up after a minute).
    auto until = [&](const std::string& path, int step) {
        // 240 quarter seconds make the minute. The loop also ends if the tutorial jumps past the
        // awaited step, and the equality below then fails, so a skipped step is noticed too.
        for (int s = 0; s < 240 && stepNo() < step; ++s) {
            // The player is put back each quarter second, so a nudge off the spot does not stall
            // the step.
            player.setPosition(at(path)->transform().position());
            run(0.25);
        }
        EXPECT_EQ(stepNo(), step) << "stuck before step " << step << " at " << path;
    };
    run(1.5);
    until("Env0/Areas/Entrance", 1);
    until("Env0/Areas/Counter", 2);
    until("Env0/Areas/Cut1", 3);
    // The longest wait: a customer has to come in from the street and reach the counter before
    // this step can end.
    until("Env0/Reception/SellSpot", 4);
    until("Env0/Areas/Storage", 5);
    until("Env0/StorageRoom/Racks/Rack0/Zone", 6);
    until("Env0/Chairs/Cut1/Supply/Zone", 7);
    until("Env0/Chairs/Cut1/ServiceSpot", 8);
    until("Env0/Chairs/Cut1/TrashZone", 9);
    until("Env0/Salon/TrashBox", 10);
    until("Env0/Reception/Pad", 11);
    run(1.0);
    EXPECT_EQ(store.getInt("TutorialDone", 0), 1);
    // PlayerUpgrades follows the storage room in reveal order, the first area the tutorial did not
    // open itself.
    EXPECT_TRUE(at("Env0/Areas/PlayerUpgrades")->activeSelf()) << "the next area is revealed";
    EXPECT_TRUE(at("HUD/SwitchButton")->activeSelf());
}

} // namespace

namespace {

// Walks up from the object through its parents. The object counts as below itself, and a null root
// gives false, as the loop ends before p is null.
bool isBelow(const engine::GameObject& o, const engine::GameObject* root) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

// Zones of different stations never overlap, or a character standing in one
// would be served by both; a lock area may lie over what it unlocks, since the
// two are never shown together.
TEST_F(ContentFixture, ZonesOfDifferentStationsDoNotOverlap) {
    load();
    for (const char* salon : {"Env0", "Env1"}) {
        std::vector<engine::BoxCollider*> boxes;
        // Inactive objects are included: at load most stations are still locked, and an overlap
        // with a hidden one would show up once it opens.
        at(salon)->getComponentsInChildren<engine::BoxCollider>(boxes, true);
        struct Zone {
            engine::GameObject* object;
            // Corners on the floor plane: the y of these vectors holds the world's z. Height is
            // left out, so two zones one above the other count as overlapping.
            glm::vec2 lo, hi;
        };
        std::vector<Zone> zones;
        for (engine::BoxCollider* b : boxes) {
            // Solid colliders such as walls and furniture serve nobody and may touch a zone, so
            // just the triggers are collected.
            if (!b->isTrigger) continue;
            // Position plus the box's own offset, with neither rotation nor scale taken in, so the
            // rectangle fits zones that are unturned and unscaled.
            const glm::vec3 c = b->transform().position() + b->center;
            zones.push_back({&b->gameObject(),
                             {c.x - b->size.x / 2, c.z - b->size.z / 2},
                             {c.x + b->size.x / 2, c.z + b->size.z / 2}});
        }
        // A lookup that found few or no zones would leave nothing to compare and pass, so a salon
        // must give more than ten.
        ASSERT_GT(zones.size(), 10u);
        // True when `zone` is a lock area and `other` is the object it unlocks or lies anywhere
        // below it. Other zones have no lock area, so they guard nothing.
        auto guards = [](const engine::GameObject* zone, const engine::GameObject* other) {
            auto* area = zone->getComponent<Lock_Area>();
            return area && area->Item_Prefab && isBelow(*other, area->Item_Prefab);
        };
        for (size_t i = 0; i < zones.size(); ++i)
            for (size_t j = i + 1; j < zones.size(); ++j) {
                const Zone& a = zones[i];
                const Zone& b = zones[j];
                // Strict comparisons let zones share an edge: spans 0 to 2 and 2 to 4 do not
                // overlap, as 2 < 2 is false. Both axes must overlap for the rectangles to meet.
                const bool overlap = a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
                // Each pair comes up once, with the lock area on either side, so the exception is
                // tried both ways. Failures are added without stopping, so one run lists all
                // overlapping pairs.
                if (overlap && !guards(a.object, b.object) && !guards(b.object, a.object))
                    ADD_FAILURE() << a.object->path() << " overlaps " << b.object->path();
            }
    }
}

} // namespace
