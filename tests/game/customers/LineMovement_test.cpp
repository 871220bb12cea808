// The customer's journey: up the line one position at a time, the wait at the
// counter, the seat request with its "No Seat" wait, the walk to the seat and
// sitting down, the tip, the celebration and the walk out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/haptics.h"
#include "tests/game/customers/salon_line_fixture.h"
#include "tests/support/alloc_counter.h"

namespace customertest {
namespace {

using CustomerLine = SalonLineFixture;
using CustomerSeat = SalonLineFixture;
using CustomerJourney = SalonLineFixture;

bool listed(const std::vector<engine::GameObject*>& list, engine::GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

TEST_F(CustomerLine, TwoSentTogetherWalkUpOnePositionAtATime) {
    buyCounter();
    world.step();
    auto sent = activeCustomers();
    ASSERT_EQ(sent.size(), 2u);
    // The first to check took position 1 at once; the other stays at 0.
    EXPECT_EQ(walker(sent[0]).index, 1);
    EXPECT_EQ(walker(sent[1]).index, 0);

    std::map<engine::GameObject*, int> last{{sent[0], 1}, {sent[1], 0}};
    for (int frame = 0; frame < 60 * 15; ++frame) {
        world.step();
        for (engine::GameObject* c : sent) {
            const int index = walker(c).index;
            EXPECT_TRUE(index == last[c] || index == last[c] + 1)
                << "frame " << frame << ": " << last[c] << " -> " << index;
            last[c] = index;
            if (index > 0) {
                EXPECT_TRUE(line[static_cast<size_t>(index)]->compareTag(Tags::BusyLine)) << index;
            }
        }
        const int a = walker(sent[0]).index, b = walker(sent[1]).index;
        EXPECT_TRUE(a != b || a == 0) << "two customers on position " << a;
    }
    // Nobody sells: the first holds the counter, the second stands behind it.
    EXPECT_EQ(walker(sent[0]).index, atCounter());
    EXPECT_EQ(walker(sent[1]).index, atCounter() - 1);
    EXPECT_FALSE(animatorBool(sent[0], "Move")) << "waiting at the counter";
    EXPECT_TRUE(line[0]->compareTag(Tags::ReadyLine)) << "position 0 is never marked taken";
    EXPECT_TRUE(line[1]->compareTag(Tags::ReadyLine)) << "left behind";
}

TEST_F(CustomerLine, UnpaidCustomerWaitsAtTheCounterAndLeavesAtTheCheckAfterPaying) {
    addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f});
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return walker(c).index == atCounter(); }, 10.0));
    run(6.0);
    EXPECT_EQ(walker(c).index, atCounter()) << "nobody sells: it waits";
    EXPECT_FALSE(walker(c).Is_Moving_to_Table);
    EXPECT_TRUE(listed(lineManager->CustomerList, c));

    playerToSpot();
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 6.0)) << "the player sells";
    const double paidAt = now();
    ASSERT_TRUE(runUntil([&] { return walker(c).Is_Moving_to_Table; }, 3.0));
    // Checks come every 2 s and a frame; the seat is taken 0.3 s after the lookup.
    EXPECT_LE(now() - paidAt, 2.0 + 0.3 + 3.0 / 60.0);
    EXPECT_EQ(walker(c).index, atCounter() + 1) << "past the last position";
    EXPECT_FALSE(listed(lineManager->CustomerList, c));
    EXPECT_TRUE(line[static_cast<size_t>(atCounter())]->compareTag(Tags::ReadyLine))
        << "the counter is free again";
    EXPECT_EQ(lineManager->CurrentCustomers, 1) << "still in the salon";
}

TEST_F(CustomerSeat, NoSeatSignHoldsTheCounterUntilAChairFreeFindsOne) {
    Chair cut = addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f}, /*bought=*/false);
    hireCashier();
    lineManager->CustomerLimit = 2;
    buyCounter();
    run(0.6); // the counter reads its cashier
    auto sent = activeCustomers();
    ASSERT_EQ(sent.size(), 2u);
    engine::GameObject* first = sent[0];
    ASSERT_TRUE(runUntil([&] { return ai(first).DeemandText->text == "No Seat"; }, 20.0));
    EXPECT_TRUE(ai(first).DeemandCanvcas->activeSelf());
    EXPECT_TRUE(ai(first).canGoNow);
    EXPECT_EQ(walker(first).index, atCounter());
    EXPECT_TRUE(line[static_cast<size_t>(atCounter())]->compareTag(Tags::BusyLine)) << "it keeps the counter";
    EXPECT_TRUE(listed(lineManager->CustomerList, first));

    // A raise that frees nothing: it asks again and keeps waiting.
    world.game.events.ChairFree.raise();
    run(1.0);
    EXPECT_FALSE(walker(first).Is_Moving_to_Table);
    EXPECT_TRUE(ai(first).DeemandCanvcas->activeSelf());
    ASSERT_TRUE(runUntil([&] { return walker(sent[1]).index == atCounter() - 1; }, 10.0));
    EXPECT_EQ(walker(sent[1]).index, atCounter() - 1) << "the line does not move";

    // The chair's area opens.
    prefs->SetTableAvailable(*cut.area, 1);
    world.game.events.ChairFree.raise();
    EXPECT_TRUE(cut.seat->isEquiped == false) << "reserved only when it leaves the counter";
    run(0.35);
    EXPECT_TRUE(walker(first).Is_Moving_to_Table);
    EXPECT_TRUE(cut.seat->isEquiped);
    EXPECT_EQ(walker(first).chair_Pos, cut.seat);
    EXPECT_FALSE(ai(first).DeemandCanvcas->activeSelf());
    EXPECT_EQ(world.game.events.ChairFree.size(), 0u) << "nobody waits any more";
    EXPECT_TRUE(runUntil([&] { return walker(sent[1]).index == atCounter(); }, 5.0))
        << "the next one moves up";
}

TEST_F(CustomerJourney, OneCustomerFromTheQueueToItsSeat) {
    env0->profitMultiplair = 2;
    Chair cut = addChair("Cut1", 0, /*automatic=*/false, {6.0f, 0.0f, 4.0f});
    playerToSpot();
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 15.0));
    EXPECT_EQ(counterAmount(), 5 * 2) << "the price times the profit multiplier, on the counter's pile";

    ASSERT_TRUE(runUntil([&] { return walker(c).Is_Moving_to_Table; }, 3.0));
    EXPECT_EQ(desk->Service_Needed, std::vector<Chair_System*>{cut.system})
        << "a manual chair asks for a server";
    EXPECT_EQ(platform.haptics.played(),
              std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact})
        << "no cashier yet: leaving the counter vibrates";
    EXPECT_TRUE(animatorBool(c, "Move"));

    ASSERT_TRUE(runUntil([&] { return !walker(c).Is_Moving_to_Table; }, 15.0)) << "it reaches its seat";
    EXPECT_FALSE(agentOf(c).enabled());
    EXPECT_TRUE(animatorBool(c, "Sit"));
    EXPECT_FALSE(animatorBool(c, "Move"));
    EXPECT_FALSE(c->getComponent<IKControl>()->ikActive);
    EXPECT_EQ(c->transform().position(), cut.seat->transform().position());
    EXPECT_EQ(cut.system->customer_Sitted, nullptr) << "it sits down a second later";

    run(1.05);
    EXPECT_EQ(cut.system->customer_Sitted, &walker(c));
    EXPECT_TRUE(cut.system->isCustomer_Sitted);
    EXPECT_FLOAT_EQ(agentOf(c).speed, walker(c).speed) << "the paid bonus is taken off when it sits";
    EXPECT_EQ(lineManager->CurrentCustomers, 1);
}

TEST_F(CustomerJourney, ServedCustomerTipsAtOnceCelebratesAndWalksOut) {
    Chair cut = addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f});
    hireCashier();
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return cut.system->isCustomer_Sitted; }, 30.0));
    auto* outfit = c->getComponent<CustomerCustomization>();
    engine::GameObject* shown = outfit->allSkins[static_cast<size_t>(outfit->SelectedNum)];
    EXPECT_TRUE(shown->transform().find("Messy")->gameObject().activeSelf());

    // The automatic chair serves for its TimeOfCutting.
    ASSERT_TRUE(runUntil([&] { return walker(c).is_Going_Out; }, 6.0));
    EXPECT_EQ(std::stoi(cut.pile->amount), 7) << "the tip lands when the service ends";
    EXPECT_TRUE(cut.seat->isUsed) << "the seat gets its trash at the same moment";
    EXPECT_FALSE(cut.seat->isEquiped);
    EXPECT_EQ(roster->Trash_chairPositions, std::vector<Chair_Positions*>{cut.seat});
    EXPECT_EQ(ai(c).demand, 0);
    EXPECT_FALSE(animatorBool(c, "Sit"));
    EXPECT_TRUE(shown->transform().find("Finished")->gameObject().activeSelf())
        << "it leaves with the new cut";
    EXPECT_FALSE(shown->transform().find("Messy")->gameObject().activeSelf());
    EXPECT_TRUE(ai(c).ShineParticles->activeSelf());

    run(0.55);
    EXPECT_TRUE(animatorBool(c, "Celeb"));
    EXPECT_FALSE(agentOf(c).enabled()) << "it stands while it celebrates";
    run(3.0);
    EXPECT_FALSE(animatorBool(c, "Celeb"));
    EXPECT_TRUE(animatorBool(c, "Move"));
    EXPECT_TRUE(agentOf(c).enabled());

    ASSERT_TRUE(runUntil([&] { return !c->activeInHierarchy(); }, 20.0))
        << "out through the exit, into the pool";
    EXPECT_FALSE(ai(c).canGoNow);
    EXPECT_FALSE(ai(c).Is_Paying);
    EXPECT_EQ(walker(c).index, 0);
    world.step();
    EXPECT_EQ(activeCustomers().size(), 1u) << "its place in the salon goes to the next customer";
    EXPECT_EQ(lineManager->CurrentCustomers, 1);
}

TEST_F(CustomerJourney, LeavingTheCounterVibratesOnlyWhileNoCashierIsHired) {
    for (bool hired : {false, true}) {
        SCOPED_TRACE(hired ? "cashier hired" : "no cashier");
        caller->ResetData();
        chairs->ResetData();
        platform.haptics.clear();
        if (hired) hireCashier();
        if (chairs->chairs_System.empty()) addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f});
        playerToSpot();
        engine::GameObject* c = sendOne();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(runUntil([&] { return walker(c).Is_Moving_to_Table; }, 20.0));
        EXPECT_EQ(platform.haptics.played().size(), hired ? 0u : 1u);
    }
}

// A customer pooled while it sat (the salon was left) had its agent switched
// off; on its next visit it must walk up the line again.
TEST_F(CustomerJourney, CustomerResetWhileSeatedWalksAgainOnItsNextVisit) {
    Chair cut = addChair("Cut1", 0, /*automatic=*/false, {6.0f, 0.0f, 4.0f});
    hireCashier();
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return cut.system->isCustomer_Sitted; }, 30.0));
    ASSERT_FALSE(agentOf(c).enabled());

    caller->ResetData();
    chairs->ResetData();
    world.step();
    engine::GameObject* again = activeCustomers().at(0);
    ASSERT_EQ(again, c) << "the first free object of the pool";
    EXPECT_TRUE(agentOf(c).enabled());
    EXPECT_TRUE(runUntil([&] { return walker(c).index == atCounter(); }, 15.0));
}

// The sale's +2.5 and the arrival boost's +4 overlap when a customer pays
// within its first six seconds: the boost's end must not drop the bonus, or
// taking the seat leaves a speed of 1 - 2.5 and the customer never walks out.
TEST_F(CustomerJourney, SaleDuringTheArrivalBoostLeavesTheWalkingSpeedWhole) {
    Chair cut = addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f}, /*bought=*/false);
    hireCashier();
    setCounterLevel(1);
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    walker(c).speed = 1.0f; // the code default
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 6.0));
    ASSERT_LT(now(), 6.0) << "paid during the boost";
    run(6.5 - now()); // the boost has ended
    EXPECT_FLOAT_EQ(agentOf(c).speed, 1.0f + 2.5f);

    prefs->SetTableAvailable(*cut.area, 1);
    world.game.events.ChairFree.raise();
    ASSERT_TRUE(runUntil([&] { return cut.system->isCustomer_Sitted; }, 30.0));
    EXPECT_FLOAT_EQ(agentOf(c).speed, 1.0f);
    EXPECT_TRUE(runUntil([&] { return !c->activeInHierarchy(); }, 60.0)) << "it walks out after its service";
}

// Pooled during the arrival boost: the +4 must not stay in its speed for good.
TEST_F(CustomerJourney, ResetDuringTheArrivalBoostTakesTheBoostBack) {
    engine::GameObject* c = sendOne();
    ASSERT_NE(c, nullptr);
    const float base = walker(c).speed;
    run(2.0);
    ASSERT_FLOAT_EQ(walker(c).speed, base + 4.0f);
    caller->ResetData();
    EXPECT_FLOAT_EQ(walker(c).speed, base);
    run(8.0); // sent again, a whole boost later
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_FLOAT_EQ(walker(c).speed, base);
}

// Customers cycling through the whole journey (line, sale, seat, service,
// exit, back into the pool) once every pool object and list has been used.
TEST_F(CustomerJourney, SteadyTrafficAllocatesNothing) {
    if (!testsupport::allocationCounterActive()) GTEST_SKIP() << "allocations are not counted in this build";
    Chair one = addChair("Cut1", 0, /*automatic=*/true, {6.0f, 0.0f, 4.0f});
    Chair two = addChair("Cut2", 0, /*automatic=*/true, {8.0f, 0.0f, 0.0f});
    one.system->Garbage_Throw = two.system->Garbage_Throw = false; // nobody cleans in this test
    for (Chair_Positions* seat : {one.seat, two.seat})
        seat->Garbage_Throw = false;
    hireCashier();
    setCounterLevel(1);
    lineManager->CustomerLimit = 3;
    buyCounter();
    auto tips = [&] { return std::stoi(one.pile->amount) + std::stoi(two.pile->amount); };
    run(60.0); // warm-up: every customer has been through once
    const int warmTips = tips();
    ASSERT_GT(warmTips, 0);

    testsupport::AllocationScope scope;
    run(60.0);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_GE(tips() - warmTips, 7 * 4) << "customers kept being served";
}

} // namespace
} // namespace customertest
