// The reception counter: a customer at it pays only while someone sells (the
// player on the selling spot, or the hired cashier), after the counter's
// delay, once per visit; the price lands on the counter's pile.
#include <gtest/gtest.h>

#include "tests/game/customers/salon_line_fixture.h"

namespace customertest {
namespace {

// Adds the two helpers the tests below share. GoogleTest builds a new fixture for each test, so
// each one starts with the cashier hidden, the player away from the spot and the counter not yet
// bought.
class ReceptionCounter : public SalonLineFixture {
protected:
    // The first customer, standing at the counter position in the customer
    // zone, once the counter hears its selling spot (2 s after the start).
    engine::GameObject* customerAtCounter() {
        engine::GameObject* c = sendOne();
        if (!c) return nullptr;
        // Taken after sendOne's single step, so in a new salon this moment lies just past the
        // counter's two-second wait. In a later call the counter already listens, and the delay
        // only costs game time.
        const double heard = now() + 2.05;
        if (!runUntil([&] { return walker(c).index == atCounter() && agentOf(c).remainingDistance() < 0.2f; },
                      10.0))
            return nullptr;
        if (now() < heard) run(heard - now());
        return c;
    }
    static bool sellingTo(engine::GameObject* c) { return ai(c).isDelivering; }
};

TEST_F(ReceptionCounter, PlayerSellsOnlyOnTheSpotAndSteppingOffDoesNotStopASale) {
    engine::GameObject* c = customerAtCounter();
    ASSERT_NE(c, nullptr);
    // Four seconds without a seller outlast the three-second sale that a missing station level
    // gives, so the empty pile shows that nobody paid, not that a sale was still running.
    run(4.0);
    EXPECT_FALSE(ai(c).Is_Paying) << "nobody sells";
    EXPECT_EQ(counterAmount(), 0);
    EXPECT_EQ(outline->color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));

    playerToSpot();
    ASSERT_TRUE(runUntil([&] { return sellingTo(c); }, 0.2));
    EXPECT_TRUE(counter->isplayerSelling);
    EXPECT_EQ(outline->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(cashier->getComponent<engine::Animator>()->getBool("IsGivingPizza")) << "even while hidden";
    run(1.0);
    // The player leaves one second into the sale and 0.1 s more passes, so about 1.9 s of a
    // three-second sale remain and the 2.5 s wait below covers them.
    playerAway();
    run(0.1);
    EXPECT_FALSE(counter->isplayerSelling);
    EXPECT_EQ(outline->color, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 2.5)) << "the sale in progress goes on";
    EXPECT_EQ(counterAmount(), 5);
    EXPECT_FALSE(ai(c).isDelivering);
    EXPECT_FALSE(cashier->getComponent<engine::Animator>()->getBool("IsGivingPizza"));
}

TEST_F(ReceptionCounter, SaleTakesTheStationLevelInSecondsAndPaysPriceTimesProfitWhateverTheDemand) {
    // Each row expects 5 times profit and ignores demand: {2, 1, 3} pays 5 after two seconds, {1,
    // 3, 2} pays 15 after one. The row with no stored level comes first, because later rows store
    // one and the loop has no step that takes it out again.
    struct Case {
        int level; // seconds; absent from the store reads 3
        int profit;
        int demand;
    } const cases[] = {{0, 1, 1}, {2, 1, 3}, {1, 3, 2}, {3, 2, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level) + ", profit " + std::to_string(k.profit));
        caller->ResetData();
        counterPile->ResetValues(true, 0);
        if (k.level > 0) setCounterLevel(k.level);
        counter->TableSpeed();
        env0->profitMultiplair = k.profit;
        engine::GameObject* c = customerAtCounter();
        ASSERT_NE(c, nullptr);
        ai(c).demand = k.demand;
        playerToSpot();
        ASSERT_TRUE(runUntil([&] { return sellingTo(c); }, 0.2));
        const double started = now();
        ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 5.0));
        const double seconds = k.level > 0 ? k.level : 3.0;
        // The start and the end are both noticed between frames, so the measured time may be off
        // by about a frame; 1.5 frames is 0.025 s.
        EXPECT_NEAR(now() - started, seconds, 1.5 / 60.0);
        EXPECT_FLOAT_EQ(counter->Delay_Time_To_Give_Customer_1_Pizza, static_cast<float>(seconds));
        EXPECT_EQ(counterAmount(), 5 * k.profit);
        // If the player stayed, the next row's customer could be sold to on arrival, before its
        // demand is set and its start is timed.
        playerAway();
        run(0.1);
    }
}

TEST_F(ReceptionCounter, CashierSellsWithoutThePlayerAndTheSpotNoLongerMatters) {
    hireCashier();
    // Hiring only writes to the store. This call makes the counter read it now, without the
    // half-second wait tested below.
    counter->TableSpeed();
    EXPECT_TRUE(counter->isCounterManActivated);
    EXPECT_TRUE(cashier->activeSelf());
    EXPECT_EQ(outline->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

    engine::GameObject* c = customerAtCounter();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 4.0)) << "sold without the player";
    playerToSpot();
    run(0.5);
    playerAway();
    run(0.5);
    EXPECT_TRUE(counter->isplayerSelling) << "the player's exit changes nothing";
    EXPECT_EQ(outline->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(ReceptionCounter, CounterReadsItsCashierHalfASecondAfterActivation) {
    hireCashier();
    // Switching the counter off and on starts its wait afresh, so 0.45 s and then 0.55 s in total
    // fall just before and just after the half second.
    counter->gameObject().setActive(false);
    counter->gameObject().setActive(true);
    run(0.45);
    EXPECT_FALSE(counter->isCounterManActivated);
    run(0.1);
    EXPECT_TRUE(counter->isCounterManActivated);
    EXPECT_TRUE(cashier->activeSelf());
}

TEST_F(ReceptionCounter, SellingSpotIsHeardFromTwoSecondsAfterActivation) {
    counter->gameObject().setActive(false);
    counter->gameObject().setActive(true);
    run(1.0);
    sellSpot->TriggerStayEvent.raise(*player);
    EXPECT_FALSE(counter->isplayerSelling) << "not subscribed yet";
    run(1.1);
    sellSpot->TriggerStayEvent.raise(*player);
    EXPECT_TRUE(counter->isplayerSelling);

    engine::GameObject& employee = world.createObject("Employee", salon);
    employee.setTag(Tags::Employ);
    sellSpot->TriggerExitEvent.raise(employee);
    EXPECT_TRUE(counter->isplayerSelling) << "employees never sell at the counter";

    // The same exit would clear the flag on an active counter with no cashier, so the flag staying
    // true shows that the report was not heard.
    counter->gameObject().setActive(false);
    sellSpot->TriggerExitEvent.raise(*player);
    EXPECT_TRUE(counter->isplayerSelling) << "an inactive counter hears nothing";
}

TEST_F(ReceptionCounter, CustomerPaysOncePerVisit) {
    playerToSpot();
    engine::GameObject* c = customerAtCounter();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 4.0));
    // No chair: it stays in the zone with the player selling.
    run(8.0);
    // Eight seconds would fit two more three-second sales, so a pile still at 5 means the same
    // customer was not charged again.
    EXPECT_EQ(walker(c).index, atCounter());
    EXPECT_EQ(counterAmount(), 5);
}

// A sale cut short when the salon is left must not leave the customer marked
// as being sold to: on its next visit it could never pay, and the line behind
// it would never move.
TEST_F(ReceptionCounter, SaleCutShortByAResetDoesNotBlockTheNextVisit) {
    playerToSpot();
    engine::GameObject* c = customerAtCounter();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(runUntil([&] { return sellingTo(c); }, 0.2));
    caller->ResetData();
    EXPECT_FALSE(ai(c).isDelivering);
    EXPECT_FALSE(cashier->getComponent<engine::Animator>()->getBool("IsGivingPizza"));
    EXPECT_EQ(counterAmount(), 0);

    // The same pooled object is sent out again without another purchase, and the player is still
    // on the spot to sell. Waiting for it to be active keeps a place in line left over from the
    // first visit from counting.
    ASSERT_TRUE(runUntil([&] { return c->activeInHierarchy() && walker(c).index == atCounter(); }, 10.0));
    EXPECT_TRUE(runUntil([&] { return ai(c).canGoNow; }, 5.0)) << "it pays on its next visit";
    EXPECT_EQ(counterAmount(), 5);
}

TEST_F(ReceptionCounter, DemandIsOneDuringTheTutorialAndOneToThreeAfter) {
    lineManager->CustomerLimit = 4;
    buyCounter();
    world.step();
    for (engine::GameObject* c : activeCustomers())
        EXPECT_EQ(ai(c).demand, 1);
    EXPECT_EQ(ai(activeCustomers()[0]).DeemandText->text, "1");

    store.setInt("TutorialDone", 1);
    // Indexed by demand, so slot 0 stays unused, and the two range asserts must run before the
    // write. If the three values are equally likely, even one customer per visit misses a given
    // value over 40 visits with a chance of (2/3)^40, about one in ten million.
    bool seen[4] = {false, false, false, false};
    for (int visit = 0; visit < 40; ++visit) {
        caller->ResetData();
        world.step();
        for (engine::GameObject* c : activeCustomers()) {
            const int d = ai(c).demand;
            ASSERT_GE(d, 1);
            ASSERT_LE(d, 3);
            seen[d] = true;
            EXPECT_EQ(ai(c).DeemandText->text, std::to_string(d));
        }
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(ReceptionCounter, CustomersArriveInOneOutfitWithMessyHair) {
    lineManager->CustomerLimit = 4;
    buyCounter();
    bool outfitsSeen[2] = {false, false};
    for (int visit = 0; visit < 20; ++visit) {
        caller->ResetData();
        world.step();
        for (engine::GameObject* c : activeCustomers()) {
            auto* look = c->getComponent<CustomerCustomization>();
            int shown = 0;
            for (engine::GameObject* skin : look->allSkins)
                shown += skin->activeSelf() ? 1 : 0;
            ASSERT_EQ(shown, 1);
            engine::GameObject* skin = look->allSkins[static_cast<size_t>(look->SelectedNum)];
            ASSERT_TRUE(skin->activeSelf());
            outfitsSeen[look->SelectedNum] = true;
            EXPECT_TRUE(skin->transform().find("Messy")->gameObject().activeSelf());
            EXPECT_FALSE(skin->transform().find("Finished")->gameObject().activeSelf());
            // Even visits end served and odd ones unserved, so the messy check covers a return
            // from both.
            if (visit % 2 == 0) look->Service_taken(); // served: it must still come back messy
        }
    }
    EXPECT_TRUE(outfitsSeen[0] && outfitsSeen[1]);
}

// The counter does not ask whether a seat is free: it sells to whoever stands
// at it, and a buyer without a seat waits there with the "No Seat" sign.
TEST_F(ReceptionCounter, SellsWhileTheOnlySeatIsTakenAndTheBuyerWaitsAtTheCounter) {
    Chair cut = addChair("Cut1", 0, /*automatic=*/false, {6.0f, 0.0f, 4.0f});
    hireCashier();
    // Set directly and not through sendOne, which would cut the limit to one: both customers must
    // be sent to compete for the only seat.
    lineManager->CustomerLimit = 2;
    buyCounter();
    run(0.6); // the counter reads its cashier
    auto sent = activeCustomers();
    ASSERT_EQ(sent.size(), 2u);

    // Nobody serves the manual chair: its first customer keeps the seat.
    ASSERT_TRUE(runUntil([&] { return cut.system->isCustomer_Sitted; }, 30.0));
    engine::GameObject* seated = &cut.system->customer_Sitted->gameObject();
    // Either of the two may reach the seat first, so the roles are read from the chair and not
    // from the pool order.
    engine::GameObject* second = seated == sent[0] ? sent[1] : sent[0];

    ASSERT_TRUE(runUntil([&] { return ai(second).canGoNow; }, 30.0)) << "sold with the seat taken";
    EXPECT_EQ(counterAmount(), 2 * 5);
    ASSERT_TRUE(runUntil([&] { return ai(second).DeemandText->text == "No Seat"; }, 5.0));
    EXPECT_TRUE(ai(second).DeemandCanvcas->activeSelf());
    EXPECT_EQ(walker(second).index, atCounter()) << "it waits at the counter";
    EXPECT_FALSE(walker(second).Is_Moving_to_Table);
    EXPECT_EQ(cut.seat->isEquiped, true);
    EXPECT_EQ(walker(seated).chair_Pos, cut.seat) << "the seat stays with the first";
    run(5.0);
    EXPECT_EQ(counterAmount(), 2 * 5) << "it paid once";
}

} // namespace
} // namespace customertest
