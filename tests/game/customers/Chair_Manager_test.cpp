/*
 * Tests how the chair registry draws a kind, finds a free seat of that kind and resets all seats.
 * Activating a chair adds its kind to UnlockIds, the list behind the draw. A lookup returns
 * nothing to the caller: it leaves its result in Assigned, current_Transform and
 * Current_chairs_System, so the tests set up seat flags or the stored area state, run the lookup
 * and then read those fields.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairSetup;

struct ChairManagerTest : chairtest::ChairFixture {};

TEST_F(ChairManagerTest, FewerThanTwoActivationsAlwaysAskForKindZero) {
    EXPECT_EQ(registry->give_ChairNo(), 0) << "no chair active";
    addChair({.kind = 2});
    ASSERT_EQ(registry->UnlockIds, std::vector<int>{2});
    // The draw is random once there are enough chairs, so a single 0 would prove little; the call
    // is repeated to show that kind 2 never comes out.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(registry->give_ChairNo(), 0) << "a single active chair, whatever its kind";
}

TEST_F(ChairManagerTest, KindsAreDrawnInProportionToTheirActivations) {
    addChair({.kind = 1});
    addChair({.kind = 1});
    addChair({.kind = 2});
    ASSERT_EQ(registry->UnlockIds, (std::vector<int>{1, 1, 2}));
    std::map<int, int> drawn;
    // Kind 1 fills two of the three list entries, so about 2000 draws should give 1 and 1000
    // should give 2. The tolerance of 0.25 on the ratio accepts roughly 1910 to 2076 draws of kind
    // 1.
    const int draws = 3000;
    for (int i = 0; i < draws; ++i)
        ++drawn[registry->give_ChairNo()];
    // This must hold before the ratio is taken: reading a missing kind from the map would insert a
    // 0 and the division would be by zero.
    ASSERT_EQ(drawn.size(), 2u) << "only the kinds of active chairs";
    EXPECT_NEAR(drawn[1] / static_cast<double>(drawn[2]), 2.0, 0.25);
}

TEST_F(ChairManagerTest, EveryActivationAddsTheKindAgain) {
    auto& p = addChair({.kind = 3});
    // Switching a chair off takes nothing out of the list, so one chair switched off and on again
    // weighs twice in the draw.
    p.chair->gameObject().setActive(false);
    p.chair->gameObject().setActive(true);
    EXPECT_EQ(registry->UnlockIds, (std::vector<int>{3, 3}));
}

TEST_F(ChairManagerTest, LookupGivesTheFirstFreeSeatOfTheKindInABoughtChair) {
    auto& locked = addChair({.kind = 0, .seats = 2, .bought = false});
    auto& otherKind = addChair({.kind = 1, .seats = 2});
    auto& full = addChair({.kind = 0, .seats = 2});
    auto& open = addChair({.kind = 0, .seats = 3});
    // Every chair before the last is ruled out for a different reason: the first is not bought,
    // the second has another kind and the third has no free seat. In the last one seat 0 is used,
    // which leaves seat 1 as the only right answer.
    full.seats[0]->isEquiped = true; // a customer heads there
    full.seats[1]->isUsed = true;    // trash on it
    open.seats[0]->isUsed = true;

    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->Assigned, 1);
    EXPECT_EQ(registry->current_Transform, open.seats[1]);
    EXPECT_EQ(registry->Current_chairs_System, open.chair);

    registry->check_Available_Sit_Point(1);
    EXPECT_EQ(registry->current_Transform, otherKind.seats[0]);
    EXPECT_EQ(registry->Current_chairs_System, otherKind.chair);
    (void)locked;
}

TEST_F(ChairManagerTest, NoSeatLeavesTheSeatEmptyAndKeepsTheLastChair) {
    auto& p = addChair({.kind = 0});
    registry->check_Available_Sit_Point(0);
    ASSERT_EQ(registry->current_Transform, p.seats[0]);
    p.seats[0]->isEquiped = true;

    // A failed lookup clears the seat and Assigned but not the chair, so callers have to check
    // current_Transform before they rely on Current_chairs_System.
    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->current_Transform, nullptr);
    EXPECT_EQ(registry->Assigned, 0);
    EXPECT_EQ(registry->Current_chairs_System, p.chair) << "the last successful lookup's chair stays";

    registry->check_Available_Sit_Point(5);
    EXPECT_EQ(registry->current_Transform, nullptr) << "no chair of that kind";
}

TEST_F(ChairManagerTest, ChairOfAnUnboughtAreaNeverGivesASeat) {
    const struct {
        const char* name;
        int state; // stored state of the chair's area; only 1 is bought
        bool seatGiven;
    } cases[] = {{"never paid", 0, false}, {"odd state 2", 2, false}, {"bought", 1, true}};
    auto& p = addChair({.kind = 0, .bought = false});
    for (const auto& c : cases) {
        // The state is changed on the same chair without activating it again, so the lookup has to
        // read the stored value each time.
        prefs->SetTableAvailable(*p.area, c.state);
        registry->check_Available_Sit_Point(0);
        EXPECT_EQ(registry->current_Transform != nullptr, c.seatGiven) << c.name;
    }
    // The stored state is still 1 from the last case, so the missing link alone makes the chair
    // count as locked.
    p.chair->currentChairLockArea = nullptr;
    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->current_Transform, nullptr) << "a chair not linked to its area yet counts as locked";
}

TEST_F(ChairManagerTest, ResetFreesEverySeatOfEveryChair) {
    auto& a = addChair({.seats = 2});
    auto& b = addChair({.kind = 1});
    // One seat is only taken and two are used, so the reset has both flags and visible trash to
    // clear.
    a.seats[0]->isEquiped = true;
    a.seats[1]->Chair_Used();
    b.seats[0]->Chair_Used();
    registry->ResetData();
    for (auto* p : {&a, &b})
        for (Chair_Positions* seat : p->seats) {
            EXPECT_FALSE(seat->isEquiped);
            EXPECT_FALSE(seat->isUsed);
            for (engine::GameObject* piece : seat->Garbage)
                EXPECT_FALSE(piece->activeSelf());
        }
}

} // namespace
