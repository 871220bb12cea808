#pragma once
// Salon 1's product corner in the real game scene: the tutorial done, salon 1
// open with its entrance (and, unless asked otherwise, its counter) bought, so
// the corner shows and cars come. The player is moved by hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/Car_Ai.h"
#include "game/stations/Car_Line_Movement.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pack_Pizza.h"
#include "tests/game/support/game_content_fixture.h"

namespace stationtest {

inline constexpr const char* kCorner = "Env1/ProductCorner";

struct ProductCornerFixture : gametest::GameContentFixture {
    Box_Collector_Ch* boxes = nullptr;
    Packing_Table_Pack_Pizza* packing = nullptr;
    Car_Reception_Table_Pizza_reciver* driveThru = nullptr;

    // Opens salon 1 after the tutorial; `counterBought` lets cars come.
    void open(bool counterBought = true, bool tutorialDone = true) {
        store.setInt("TutorialDone", tutorialDone ? 1 : 0);
        store.setInt("CurrentTutorial_No", 11);
        store.setInt("current_Environment", 1);
        store.setInt("1environment1", 1);
        store.setInt("1Entered_1stTime", 1);
        if (counterBought) store.setInt("1counter1", 1);
        load();
        run(0.1);
        boxes = &comp<Box_Collector_Ch>("Player");
        packing = &comp<Packing_Table_Pack_Pizza>(std::string(kCorner) + "/PackingTable");
        driveThru = &comp<Car_Reception_Table_Pizza_reciver>(std::string(kCorner) + "/DriveThru");
    }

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
    engine::GameObject& player() { return at("Player"); }
    // The player put down on the floor at a corner object's place.
    void playerTo(const std::string& cornerPath) {
        glm::vec3 p = at(std::string(kCorner) + "/" + cornerPath).transform().position();
        p.y = 0.0f;
        player().transform().setPosition(p);
    }
    void playerAway() { player().transform().setPosition(glm::vec3(200.0f, 0.0f, -6.0f)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    template <class Pred> bool runUntil(Pred pred, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (pred()) return true;
            world.step();
        }
        return pred();
    }
    // The player takes `n` boxes at the packing table and walks away with them.
    void takeBoxes(int n) {
        boxes->MaximumCapacity_to_Hold_Box = n;
        playerTo("PackingTable/PickUp");
        ASSERT_TRUE(runUntil([&] { return boxes->current_Holding_Box == n; }, 2.0));
        playerAway();
        frames(2);
    }
    // The car standing at the window, waiting (null when none comes in time).
    Car_Ai* carAtWindow(double seconds = 20.0) {
        Car_Ai* found = nullptr;
        runUntil(
            [&] {
                for (int i = 0; i < 4; ++i) {
                    engine::GameObject* car =
                        world.find(std::string(kCorner) + "/Lane/Cars/Car" + std::to_string(i));
                    if (car && car->activeInHierarchy() && car->getComponent<Car_Ai>()->Stop) {
                        found = car->getComponent<Car_Ai>();
                        return true;
                    }
                }
                return false;
            },
            seconds);
        return found;
    }
    int64_t steps() const { return world.time().fixedStepCount; }
};

} // namespace stationtest
