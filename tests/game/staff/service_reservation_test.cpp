// An employee that gives up a service must not leave the chair reserved: the
// customer who then sits waits for a service nobody can start, and the salon
// stalls once every chair is locked this way.
#include <gtest/gtest.h>

#include "tests/game/customers/chair_fixture.h"

namespace {

struct ServiceReservation : chairtest::ChairFixture {
    static int listed(const std::vector<Chair_System*>& list, const Chair_System* chair) {
        int n = 0;
        for (const Chair_System* c : list)
            n += c == chair ? 1 : 0;
        return n;
    }
};

// The chair is listed as soon as its customer leaves the counter, so a quick
// employee reaches the spot before the customer sits down.
TEST_F(ServiceReservation, AnEmployeeAheadOfTheCustomerServesOnceTheCustomerSits) {
    auto& p = addChair({.timeOfCutting = 5.0f});
    dropItem(p);
    desk->Service_Needed.push_back(p.chair);
    chairtest::Character e = makeEmployee();
    e.ai->Can_Give_Service = true;
    e.ai->Ask_For_Work();
    ASSERT_TRUE(e.ai->isserving);
    ASSERT_TRUE(p.chair->IsAssigned_For_Serving);

    enter(e, *p.spot); // nobody seated yet
    // Handed back and, the chair being free again, sent to it once more.
    EXPECT_TRUE(e.ai->isserving);
    EXPECT_EQ(e.ai->Current_system, p.chair);

    seatCustomer(p);
    stay(e, *p.spot);
    EXPECT_TRUE(e.server->isTriggered);
    seconds(5.1);
    EXPECT_FALSE(p.chair->isCustomer_Sitted) << "served";
    EXPECT_EQ(listed(desk->Service_Needed, p.chair), 0);
    EXPECT_FALSE(p.chair->IsAssigned_For_Serving);
}

// The watchdog sends a server standing at an empty chair away; the chair is
// then anyone's to serve once its store is filled.
TEST_F(ServiceReservation, AServerTheWatchdogSendsAwayLeavesTheChairFree) {
    auto& p = addChair({.timeOfCutting = 5.0f});
    seatCustomer(p);
    desk->Service_Needed.push_back(p.chair);
    chairtest::Character e = makeEmployee();
    e.ai->IsGoing_For_Services(p.chair);
    ASSERT_TRUE(p.chair->IsServing);
    e.ai->stopEmploy(); // arrived, waiting for supplies
    e.ai->serving_timr_dummy = 250.0f;
    e.ai->update(); // one watchdog frame past its count

    EXPECT_FALSE(e.ai->isserving);
    EXPECT_FALSE(p.chair->IsServing);
    EXPECT_FALSE(p.chair->IsAssigned_For_Serving);
    EXPECT_EQ(desk->Give_Service_Needed(), p.chair) << "the desk can hand it out again";

    dropItem(p);
    chairtest::Character player = makePlayer();
    stay(player, *p.spot);
    EXPECT_TRUE(player.server->isTriggered) << "the player may serve it too";
}

} // namespace
