/*
 * Follows a seat through Chair_Used. With trash it stays blocked, shows its pieces, is listed for
 * cleaning and turns away; without trash it is free at once and the free-chair event is raised.
 * Turning takes time, so the tests step 0.3 seconds before they compare rotations.
 */
#include <gtest/gtest.h>

#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairSetup;
using chairtest::degreesBetween;

struct ChairPositionsTest : chairtest::ChairFixture {};

TEST_F(ChairPositionsTest, UsedSeatOfATrashThrowingChairKeepsTrashAndWaitsForCleaning) {
    auto& p = addChair({.seats = 2});
    frames(1); // seats remember their chair object's rotation at start
    const glm::quat start = p.frames[1]->localRotation();
    Chair_Positions& seat = *p.seats[1];
    seat.isEquiped = true;
    // Activating the chair has already raised the event, so the tests compare with the count taken
    // just before the call.
    const int raisesBefore = chairFreeRaises;

    seat.Chair_Used();
    EXPECT_TRUE(seat.isUsed);
    EXPECT_FALSE(seat.isEquiped);
    EXPECT_TRUE(p.trash->isused);
    EXPECT_EQ(roster->Trash_chairPositions, std::vector<Chair_Positions*>{&seat});
    for (engine::GameObject* piece : seat.Garbage)
        EXPECT_TRUE(piece->activeSelf());
    EXPECT_TRUE(p.trashIcon->gameObject().activeSelf());
    EXPECT_EQ(chairFreeRaises, raisesBefore) << "nobody is told of a seat with trash";
    seconds(0.3);
    EXPECT_LT(
        degreesBetween(p.frames[1]->localRotation(), glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))),
        0.1f)
        << "turned a half turn away";

    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->current_Transform, p.seats[0]) << "the used seat is not given out";

    // Nothing turns the chair back by itself in this test; this call returns it to the rotation
    // remembered at the start.
    seat.SetChairStartRotation();
    seconds(0.3);
    EXPECT_LT(degreesBetween(p.frames[1]->localRotation(), start), 0.1f);
}

TEST_F(ChairPositionsTest, SeatIsListedForEmployeesOnlyOnce) {
    auto& p = addChair();
    p.seats[0]->Chair_Used();
    // The seat is already used here, and a second call must not put the same pointer on the list
    // again.
    p.seats[0]->Chair_Used();
    EXPECT_EQ(roster->Trash_chairPositions.size(), 1u);
}

TEST_F(ChairPositionsTest, SeatOfAChairWithoutTrashIsFreedAtOnce) {
    auto& p = addChair();
    // Seats receive Garbage_Throw from their chair when it is activated, so the flag is changed
    // while the chair is off.
    p.chair->gameObject().setActive(false);
    p.chair->Garbage_Throw = false;
    p.chair->gameObject().setActive(true);
    frames(1);
    const glm::quat start = p.frames[0]->localRotation();
    Chair_Positions& seat = *p.seats[0];
    seat.isEquiped = true;
    const int raisesBefore = chairFreeRaises;

    seat.Chair_Used();
    EXPECT_FALSE(seat.isUsed);
    EXPECT_FALSE(seat.isEquiped);
    EXPECT_FALSE(p.trash->isused);
    EXPECT_TRUE(roster->Trash_chairPositions.empty());
    EXPECT_EQ(chairFreeRaises, raisesBefore + 1);
    seconds(0.3);
    // Compared exactly, without a tolerance, because this chair must not have turned at all.
    EXPECT_EQ(p.frames[0]->localRotation(), start);
}

TEST_F(ChairPositionsTest, SeatThatMayNotTurnStaysWhereItIs) {
    auto& p = addChair();
    // The flag holds back the turn alone; the trash still appears, as the last check shows.
    p.seats[0]->canRotate_After_Use = false;
    frames(1);
    const glm::quat start = p.frames[0]->localRotation();
    p.seats[0]->Chair_Used();
    seconds(0.3);
    EXPECT_EQ(p.frames[0]->localRotation(), start);
    EXPECT_TRUE(p.seats[0]->Garbage[0]->activeSelf());
}

} // namespace
