// Spawning: customers come only once the counter is bought, only below the
// line's limit, from a pool that may grow, and start again after a reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "tests/game/customers/salon_line_fixture.h"
#include "tests/game/presentation/log_capture.h"

namespace customertest {
namespace {

using CustomerSpawning = SalonLineFixture;

TEST_F(CustomerSpawning, NothingComesBeforeTheCounterIsBought) {
    for (int state : {0, 2}) { // not bought, and any value other than 1
        prefs->SetTableAvailable(*counterArea, state);
        run(1.0);
        EXPECT_TRUE(activeCustomers().empty()) << "counter state " << state;
        EXPECT_EQ(lineManager->CurrentCustomers, 0) << "counter state " << state;
    }
}

// One spawner per case: the pool is made when the spawner starts.
class SpawnLimits : public SalonLineFixture,
                    public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(SpawnLimits, SendsExactlyTheLimitFromAPoolThatGrowsOnlyWhenAllowed) {
    const auto [limit, poolSize, canExpand] = GetParam();
    lineManager->CustomerLimit = limit;
    caller->CustomerPoolSize = poolSize;
    caller->canExpand = canExpand;
    run(0.5);
    EXPECT_EQ(static_cast<int>(caller->Customer.size()), poolSize) << "the pool is made at start";
    EXPECT_TRUE(activeCustomers().empty());

    buyCounter();
    world.step();
    const int sent = canExpand ? limit : std::min(limit, poolSize);
    EXPECT_EQ(static_cast<int>(activeCustomers().size()), sent);
    EXPECT_EQ(lineManager->CurrentCustomers, sent);
    EXPECT_EQ(static_cast<int>(caller->Customer.size()), std::max(poolSize, sent));
    for (engine::GameObject* customer : activeCustomers())
        EXPECT_LE(walker(customer).index, 1) << "sent customers start at the back of the line";

    run(3.0);
    EXPECT_EQ(static_cast<int>(activeCustomers().size()), sent) << "never more than the limit";
    EXPECT_EQ(lineManager->CurrentCustomers, sent);

    // Made at start or grown later, each pooled object has a name of its own,
    // so one customer can be found by its path.
    for (size_t i = 0; i < caller->Customer.size(); ++i) {
        const std::string name = "Customer" + std::to_string(i);
        EXPECT_EQ(caller->Customer[i]->name(), name);
        EXPECT_EQ(world.find("Salon/" + name), caller->Customer[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(CustomerSpawning, SpawnLimits,
                         ::testing::Values(std::make_tuple(0, 4, true),  // a limit of 0 sends nobody
                                           std::make_tuple(2, 4, true),  // two at once, no third
                                           std::make_tuple(4, 4, true),  // the whole line
                                           std::make_tuple(2, 1, true),  // the pool grows to two
                                           std::make_tuple(2, 1, false)) // it may not: one customer
);

TEST_F(CustomerSpawning, ACustomerLeavingThroughTheExitIsReplaced) {
    buyCounter();
    world.step();
    auto first = activeCustomers();
    ASSERT_EQ(first.size(), 2u);
    run(1.0);

    // The first customer reaches the exit, as a served one does: it left the
    // line when it went to its seat.
    engine::GameObject* leaving = first[0];
    lineManager->CustomerList.erase(lineManager->CustomerList.begin());
    leaving->transform().setPosition(exitPoint->transform().position());
    walker(leaving).is_Going_Out = true;
    world.step();
    EXPECT_FALSE(leaving->activeInHierarchy()) << "back in the pool";
    // Its place is taken at once: in the same frame or the next.
    world.step();
    EXPECT_EQ(lineManager->CurrentCustomers, 2);
    EXPECT_EQ(activeCustomers().size(), 2u);
}

TEST_F(CustomerSpawning, ResetEmptiesTheLineAndSendingStartsAgain) {
    lineManager->CustomerLimit = 3;
    buyCounter();
    run(4.0);
    ASSERT_EQ(activeCustomers().size(), 3u);
    bool someBusy = false;
    for (engine::GameObject* p : line)
        someBusy = someBusy || p->compareTag(Tags::BusyLine);
    ASSERT_TRUE(someBusy) << "customers hold line positions";

    caller->ResetData();
    EXPECT_TRUE(activeCustomers().empty());
    EXPECT_EQ(lineManager->CurrentCustomers, 0);
    EXPECT_TRUE(lineManager->CustomerList.empty());
    for (engine::GameObject* p : line)
        EXPECT_TRUE(p->compareTag(Tags::ReadyLine)) << p->name();

    world.step();
    EXPECT_EQ(activeCustomers().size(), 3u) << "the counter is still bought: sending goes on at once";
}

// The load refuses a caller without its counter area; one built in code sends nobody.
TEST_F(CustomerSpawning, MissingCounterAreaSendsNobody) {
    caller->CounterLockArea = nullptr;
    buyCounter();
    run(1.0);
    EXPECT_TRUE(activeCustomers().empty());
}

} // namespace
} // namespace customertest
