// The drive-thru: boxes dropped one per physics step before the player sells;
// a car at the window with nobody selling waits with its sign and honks about
// every 600 frames; with a delay of 3 s a car wanting 2 boxes is served in
// about 6 s and pays twice the price; the attendant sells once hired; during
// the tutorial every car wants one box; cars never share a lane position.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_agent.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/LineManager.h"
#include "game/economy/Currency_Info.h"
#include "game/stations/Car_Ai.h"
#include "game/stations/Car_Line_Movement.h"
#include "game/stations/Pizza_Pool.h"
#include "tests/game/stations/product_corner_fixture.h"

namespace stationtest {
namespace {

struct DriveThru : ProductCornerFixture {
    Currency::Currency_Info& pile() {
        return comp<Currency::Currency_Info>(std::string(kCorner) + "/DriveThru/Cash");
    }
    int pileAmount() { return std::stoi(pile().amount); }
    std::vector<engine::GameObject*> activeCars() {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < 4; ++i)
            if (engine::GameObject* car =
                    world.find(std::string(kCorner) + "/Lane/Cars/Car" + std::to_string(i)))
                if (car->activeInHierarchy()) out.push_back(car);
        return out;
    }
};

TEST_F(DriveThru, ThreeBoxesLandOnThreeStepsAndOnlyThenThePlayerSells) {
    open(false);
    takeBoxes(3);
    playerTo("DriveThru/Stand");
    struct Seen {
        int64_t step;
        int holding;
        bool selling;
    };
    std::vector<Seen> seen;
    for (int frame = 0; frame < 20; ++frame) {
        world.step();
        seen.push_back({steps(), boxes->current_Holding_Box, driveThru->isplayerSelling});
    }
    // One fixed step at most per frame: each drop is its own step.
    auto firstWith = [&](int holding) {
        return std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.holding == holding; });
    };
    auto two = firstWith(2), one = firstWith(1), none = firstWith(0);
    ASSERT_NE(none, seen.end());
    EXPECT_EQ(one->step, two->step + 1);
    EXPECT_EQ(none->step, one->step + 1);
    for (auto s = seen.begin(); s <= none; ++s)
        EXPECT_FALSE(s->selling) << "selling while still dropping, step " << s->step;
    EXPECT_TRUE(seen.back().selling);
    EXPECT_EQ(driveThru->BoxList.size(), 3u);
    EXPECT_NEAR(driveThru->Box_Stack_Value, 3 * 0.11f, 1e-5f);
    EXPECT_NEAR(boxes->Box_Stack_Value, 0.0f, 1e-5f);

    playerAway();
    frames(3);
    EXPECT_FALSE(driveThru->isplayerSelling) << "the player left and no attendant is hired";
}

TEST_F(DriveThru, WithNobodySellingACarWaitsWithItsSignAndHonksEvery600Frames) {
    open();
    Car_Ai* car = carAtWindow();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->DeemandCanvcas->activeSelf());
    std::vector<int> honks;
    bool was = car->CarHornAudio->isPlaying();
    for (int frame = 0; frame < 2000; ++frame) {
        world.step();
        const bool now = car->CarHornAudio->isPlaying();
        if (now && !was) honks.push_back(frame);
        was = now;
    }
    ASSERT_GE(honks.size(), 3u);
    for (size_t i = 1; i < honks.size(); ++i)
        EXPECT_NEAR(honks[i] - honks[i - 1], 601, 2) << "between honks " << i - 1 << " and " << i;
    EXPECT_TRUE(car->Stop);
    EXPECT_FALSE(car->canGoNow);
    EXPECT_EQ(pileAmount(), 0);
}

TEST_F(DriveThru, DelayThreeAndTwoBoxesServeTheCarInSixSecondsForTwiceThePrice) {
    open();
    EXPECT_FLOAT_EQ(driveThru->delay_for_Giving_Pizza, 3.0f);
    Car_Ai* car = carAtWindow();
    ASSERT_NE(car, nullptr);
    car->demand = 2;
    takeBoxes(2);
    const int before = pileAmount();
    playerTo("DriveThru/Stand");
    const double arrived = world.time().time;
    ASSERT_TRUE(runUntil([&] { return car->canGoNow; }, 10.0));
    EXPECT_NEAR(world.time().time - arrived, 6.0, 0.15);
    EXPECT_EQ(pileAmount() - before, 2 * driveThru->PizzaPrice);
    EXPECT_EQ(car->Box_List.size(), 2u);
    EXPECT_FALSE(car->DeemandCanvcas->activeSelf());
    EXPECT_TRUE(driveThru->BoxList.empty());
    // Served, it drives on to the lane's end and leaves the game.
    engine::GameObject& served = car->gameObject();
    ASSERT_TRUE(runUntil([&] { return !served.activeSelf(); }, 6.0));
    EXPECT_TRUE(served.getComponent<Car_Ai>()->Box_List.empty());
}

TEST_F(DriveThru, TheFirstUpgradeHiresTheAttendantWhoSellsWithoutThePlayer) {
    open();
    Car_Ai* car = carAtWindow();
    ASSERT_NE(car, nullptr);
    car->demand = 1;
    takeBoxes(1);
    playerTo("DriveThru/Stand");
    frames(3);
    playerAway();
    frames(3);
    ASSERT_FALSE(driveThru->isplayerSelling);

    store.setInt("1Packaging_Table_Upgrade_1stTime", 1);
    driveThru->Drive_Thru_Table_Speed();
    EXPECT_TRUE(at(std::string(kCorner) + "/DriveThru/Attendant").activeSelf());
    EXPECT_TRUE(driveThru->isplayerSelling);
    ASSERT_TRUE(runUntil([&] { return car->canGoNow; }, 4.0));
    EXPECT_EQ(pileAmount(), driveThru->PizzaPrice);
}

TEST_F(DriveThru, DuringTheTutorialEveryCarWantsOneBox) {
    open(true, false);
    at(kCorner).setActive(true);
    for (int round = 0; round < 5; ++round) {
        for (engine::GameObject* car : activeCars()) {
            EXPECT_EQ(car->getComponent<Car_Ai>()->demand, 1);
            car->getComponent<Car_Line_Movement>()->ResetData();
        }
        run(1.0);
    }
}

TEST_F(DriveThru, TwoCarsNeverHoldOneLanePosition) {
    open();
    // Boxes keep coming and the attendant sells, so cars leave and new ones come.
    store.setInt("1Packaging_Table_Upgrade_1stTime", 1);
    driveThru->Drive_Thru_Table_Speed();
    run(8.0); // the first cars are all put at the back at once; let them spread out
    int served = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (driveThru->BoxList.size() < 2 && !packing->BoxList.empty()) {
            driveThru->BoxList.push_back(packing->BoxList.back());
            packing->BoxList.pop_back();
        }
        world.step();
        const std::vector<engine::GameObject*> cars = activeCars();
        for (size_t a = 0; a < cars.size(); ++a)
            for (size_t b = a + 1; b < cars.size(); ++b) {
                const float gap =
                    glm::distance(cars[a]->transform().position(), cars[b]->transform().position());
                ASSERT_GE(gap, 3.0f) << cars[a]->name() << " and " << cars[b]->name() << ", frame " << frame;
            }
        served = 40 - static_cast<int>(packing->BoxList.size()) - static_cast<int>(driveThru->BoxList.size());
    }
    EXPECT_GE(served, 10) << "cars were served meanwhile";
}

TEST_F(DriveThru, LeavingTheSalonAndComingBackLetsTheLaneDriveOn) {
    open();
    store.setInt("1Packaging_Table_Upgrade_1stTime", 1);
    driveThru->Drive_Thru_Table_Speed();
    auto served = [&] {
        return 40 - static_cast<int>(packing->BoxList.size()) - static_cast<int>(driveThru->BoxList.size());
    };
    auto feed = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (driveThru->BoxList.size() < 2 && !packing->BoxList.empty()) {
                driveThru->BoxList.push_back(packing->BoxList.back());
                packing->BoxList.pop_back();
            }
            world.step();
        }
    };
    feed(20.0);
    const int before = served();
    ASSERT_GE(before, 2);
    // Cars mid-lane when the salon is left.
    at("Env1").setActive(false);
    run(3.0);
    at("Env1").setActive(true);
    feed(40.0);
    EXPECT_GE(served(), before + 5) << "cars kept coming to the window after the salon was entered again";
}

} // namespace
} // namespace stationtest

namespace stationtest {
namespace {

// Employees take no box at the packing table; boxes in an employee's hands go
// onto the drive-thru table one a step, and an employee there sells nothing.
TEST_F(DriveThru, AnEmployeeTakesNoBoxButDropsTheBoxesItHolds) {
    store.setInt("1TotalEmploys", 1);
    open(false);
    run(1.0);
    engine::GameObject& employee = at("Env1/Staff/Roster/Employee1");
    ASSERT_TRUE(employee.activeInHierarchy());
    auto& agent = comp<engine::NavAgent>("Env1/Staff/Roster/Employee1");
    auto& hands = comp<Box_Collector_Ch>("Env1/Staff/Roster/Employee1");
    auto putAt = [&](const char* zone) {
        agent.setEnabled(false);
        glm::vec3 p = at(std::string(kCorner) + "/" + zone).transform().position();
        p.y = 0.0f;
        employee.transform().setPosition(p);
    };
    putAt("PackingTable/PickUp");
    run(0.5);
    EXPECT_EQ(hands.current_Holding_Box, 0);
    EXPECT_EQ(packing->BoxList.size(), 40u);

    // Given two boxes by hand, as a packing table would.
    for (int i = 0; i < 2; ++i) {
        hands.BoxList.push_back(packing->BoxList.back());
        packing->BoxList.pop_back();
    }
    hands.current_Holding_Box = 2;
    putAt("DriveThru/Stand");
    const int64_t start = steps();
    ASSERT_TRUE(runUntil([&] { return hands.current_Holding_Box == 0; }, 1.0));
    EXPECT_LE(steps() - start, 3);
    EXPECT_EQ(driveThru->BoxList.size(), 2u);
    run(0.5);
    EXPECT_FALSE(driveThru->isplayerSelling) << "only the player or the attendant sells";
}

} // namespace
} // namespace stationtest

namespace stationtest {
namespace {

// The spawner's reset reaches the cars too: each goes back to the pool with
// its order cleared, the lane is free again, and cars come again at once.
TEST_F(DriveThru, TheSpawnersResetReturnsEveryCarAndFreesTheLane) {
    open();
    Car_Ai* car = carAtWindow();
    ASSERT_NE(car, nullptr);
    auto& caller = comp<CustomerCaller>(std::string(kCorner) + "/Lane");
    auto& line = comp<LineManager>(std::string(kCorner) + "/Lane");
    caller.ResetData();
    EXPECT_TRUE(activeCars().empty());
    EXPECT_EQ(line.CurrentCustomers, 0);
    EXPECT_TRUE(line.CustomerList.empty());
    for (engine::GameObject* place : line.LinePositions)
        EXPECT_TRUE(place->compareTag("ReadyLine")) << place->name();
    EXPECT_FALSE(car->Stop);
    EXPECT_FALSE(car->DeemandCanvcas->activeSelf());
    EXPECT_EQ(car->gameObject().getComponent<Car_Line_Movement>()->index, 0);
    frames(2);
    EXPECT_EQ(line.CurrentCustomers, 3);
}

// The station family's pool: a free object is an inactive one; a new copy is
// made (inactive, under the pool) only when none is free and it may grow.
TEST_F(DriveThru, ThePoolReusesFreeObjectsAndGrowsOnlyWhenAllowed) {
    open(false);
    auto& pool = comp<Pizza_Pool>(std::string(kCorner) + "/PackingTable/BoxPool");
    EXPECT_EQ(pool.GetPooledObject(), nullptr) << "empty, and may not grow";
    pool.Pizza_canExpand = true;
    engine::GameObject* first = pool.GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &pool.transform());
    EXPECT_EQ(pool.GetPooledObject(), first) << "still free";
    first->setActive(true);
    engine::GameObject* second = pool.GetPooledObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.Pizza_List.size(), 2u);
    second->setActive(true);
    pool.ResetData();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

} // namespace
} // namespace stationtest
