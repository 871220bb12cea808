/*
 * Checks how a trash zone and its seats keep in step. Using a seat queues it on the roster and
 * marks its zone used; cleaning the zone takes its seats off the queue and clears the marks. The
 * fixture supplies the chairs, roster and registry.
 */
#include <gtest/gtest.h>

#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairSetup;

struct TrashZoneTest : chairtest::ChairFixture {};

TEST_F(TrashZoneTest, ZoneTellsOnlyTheFirstSeatOfItsList) {
    auto& zoneObject = inactiveObject("Zone");
    auto& zone = zoneObject.addComponent<TrashPickupTrigger>();
    auto& a = world.createObject("A").addComponent<Chair_Positions>();
    auto& b = world.createObject("B").addComponent<Chair_Positions>();
    zone.trashPickupTriggers = {&a, &b};
    zoneObject.setActive(true);
    EXPECT_EQ(a.trashPickupTrigger, &zone);
    EXPECT_EQ(b.trashPickupTrigger, nullptr) << "set in the scene for the others";
}

// The seats are used in the order zone, other, zone, so the cleaned zone's entries are not
// adjacent in the queue and removal has to go by zone.
TEST_F(TrashZoneTest, CleaningDelistsEverySeatOfTheZoneAndLeavesOthersQueued) {
    auto& p = addChair({.seats = 2});
    auto& other = addChair();
    p.seats[0]->Chair_Used();
    other.seats[0]->Chair_Used();
    p.seats[1]->Chair_Used();
    p.seats[1]->isAssignedto_Employ_to_Clean = true;

    p.trash->CleanChairs(roster);
    EXPECT_EQ(roster->Trash_chairPositions, std::vector<Chair_Positions*>{other.seats[0]});
    EXPECT_FALSE(p.seats[1]->isAssignedto_Employ_to_Clean);
    EXPECT_FALSE(p.trash->isused);
    EXPECT_TRUE(other.trash->isused);
}

TEST_F(TrashZoneTest, CleaningWithoutARosterStillFreesTheSeats) {
    auto& p = addChair();
    p.seats[0]->Chair_Used();
    p.trash->CleanChairs(nullptr);
    EXPECT_FALSE(p.seats[0]->isUsed);
    // The registry offering the seat again shows that it is truly free, beyond its own flag.
    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->current_Transform, p.seats[0]);
}

} // namespace
