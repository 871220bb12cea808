// The production machine: its capacity is its pad's stored level (5 on a
// fresh store, the level's value at once after an upgrade); its belt scrolls
// 0.1 texture units a second in each axis and stops and starts at the
// animation's hooks; the animation calls them on its own.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/stations/BeltMaterial.h"
#include "game/stations/PizzaMachineAnimationEvents.h"
#include "game/stations/Pizza_Machine.h"
#include "game/stations/TableBeltRotator.h"
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "tests/game/stations/product_corner_fixture.h"

namespace stationtest {
namespace {

struct ProductionMachine : ProductCornerFixture {
    Pizza_Machine& machine() { return comp<Pizza_Machine>(std::string(kCorner) + "/Machine"); }
    TableBeltRotator& belt() { return comp<TableBeltRotator>(std::string(kCorner) + "/Belt"); }
    glm::vec2 offset() { return belt().beltMat->mainTextureOffset; }
};

TEST_F(ProductionMachine, FreshStoreGivesFiveAndEachUpgradeItsValueAtOnce) {
    open();
    EXPECT_EQ(machine().TotalProduct, 5);
    EXPECT_TRUE(machine().isEnabled);
    auto& pad = comp<Machines_Counter_Upgrade_System>(std::string(kCorner) + "/MachinePad");
    auto& manager = comp<Machine_Counter_Upgrade_Manager>("Env1/Managers");
    for (int expected : {5, 8, 12}) {
        manager.PizzaMachine_Upgrade_Reward(pad);
        EXPECT_EQ(machine().TotalProduct, expected);
        EXPECT_EQ(store.getInt("Counter2", 0), expected);
    }
    EXPECT_EQ(store.getInt("Counter1", 0), 0) << "salon 0's counter level is another key";
}

TEST_F(ProductionMachine, BeltScrollsATenthASecondAndFollowsTheStopAndStartHooks) {
    open();
    // The animation is held so only the hooks called here move the belt.
    machine().machineAnimator->setEnabled(false);
    auto& hooks = comp<PizzaMachineAnimationEvents>(std::string(kCorner) + "/Machine/Model");
    hooks.StartBelt();
    ASSERT_NE(belt().beltMat, nullptr);
    glm::vec2 before = offset();
    run(2.0);
    EXPECT_NEAR(offset().x - before.x, 0.2f, 0.002f);
    EXPECT_NEAR(offset().y - before.y, 0.2f, 0.002f);

    hooks.StopBelt();
    before = offset();
    run(1.0);
    EXPECT_EQ(offset(), before);

    hooks.StartBelt();
    run(1.0);
    EXPECT_NEAR(offset().y - before.y, 0.1f, 0.002f);
}

TEST_F(ProductionMachine, ItsAnimationRunsTheBeltForPartOfEachLoopAndPuffsSmoke) {
    open();
    const glm::vec2 before = offset();
    run(6.0); // two loops of 3 s: the belt runs 0 to 0.8 s and 2 to 3 s of each
    EXPECT_NEAR(offset().y - before.y, 2 * 0.1f * 1.8f, 0.02f);
    EXPECT_TRUE(at(std::string(kCorner) + "/Machine/Smoke").activeSelf());
}

} // namespace
} // namespace stationtest
