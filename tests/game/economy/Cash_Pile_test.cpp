/*
 * Tests how a cash pile gathers payments, shows them as bundles and hands its total to the wallet,
 * and how paying out throws notes along waypoints. The tests run a salon session on an in-memory
 * store and advance its frames by hand. Raising the pickup zone's trigger event credits the wallet
 * within that call, while the bundles disappear over the following frames. Between the two, a pile
 * is already paid out but still shows its amount.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/save/memory_store.h"
#include "game/economy/Currency_Info.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

struct CashPileTest : ::testing::Test {
    // Members are destroyed in reverse order, so the session goes before the store it was built
    // with.
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon = std::make_unique<SalonSession>(store);
    Currency::Currency_Info* pile = nullptr;

    void SetUp() override { salon->startWithoutEnvironment(); }

    // A pile tagged "Currency" with `bundles` hidden bundles and its own sound.
    Currency::Currency_Info& makePile(int bundles) {
        engine::GameObject& o = salon->hidden("Pile");
        o.setTag(Tags::Currency);
        pile = &o.addComponent<Currency::Currency_Info>();
        for (int i = 0; i < bundles; ++i)
            pile->CurrencyNotes.push_back(&salon->hidden("Bundle" + std::to_string(i), &o));
        pile->audioSource = &salon->world.createObject("Sound", &o).addComponent<engine::AudioSource>();
        o.setActive(true);
        salon->frames(1); // start: the pile takes the cash-collect clip
        return *pile;
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (engine::GameObject* b : pile->CurrencyNotes)
            out.push_back(b->activeSelf());
        return out;
    }
    void walkInto(engine::GameObject& o) { salon->pickupZone->TriggerEnterEvent.raise(o); }
};

// Ten payments of 5 make 50, but the index stops at 3, the last of the four bundles, and that
// bundle stays hidden.
TEST_F(CashPileTest, PaymentsShowAllBundlesButTheLastAndKeepRaisingTheAmount) {
    makePile(4);
    EXPECT_EQ(pile->audioSource->clip.get(), &salon->sound);
    for (int i = 0; i < 10; ++i)
        pile->AddCurrency(5);
    EXPECT_EQ(pile->amount, "50");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(pile->CurrentBundleToActivate, 3);
}

TEST_F(CashPileTest, AmountIsTheSumOfPaymentsTimesTheProfitMultiplierHeldAtThe32BitLimit) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* start;
        int multiplier;
        std::vector<int> payments;
        const char* amount;
    };
    // One pile serves all cases: amount and multiplier are overwritten each time, and bundles left
    // showing do not matter because the amount alone is compared. With multiplier 2, three
    // payments of 5 add 10 each and give 30. From 2147483640 a payment of 100 would reach
    // 2147483740 and is held at 2147483647. Starting text that is no number counts as 0.
    const Case cases[] = {
        {"0", 2, {5, 5, 5}, "30"},
        {"0", 1, {20}, "20"},
        {"2147483640", 1, {5}, "2147483645"},
        {"2147483640", 1, {100}, "2147483647"},
        {"0", 1000, {kMax}, "2147483647"},
        {"2147483647", 3, {1, 1}, "2147483647"},
        {"junk", 1, {7}, "7"},
        {"99999999999", 1, {1}, "2147483647"},
    };
    makePile(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " x" + std::to_string(c.multiplier));
        pile->amount = c.start;
        salon->env0->profitMultiplair = c.multiplier;
        for (int p : c.payments)
            pile->AddCurrency(p);
        EXPECT_EQ(pile->amount, c.amount);
    }
}

TEST_F(CashPileTest, WalkingIntoAPileCreditsItAllAtOnceAndClearsTheBundlesTopFirst) {
    makePile(4);
    salon->setWallet("100");
    for (int i = 0; i < 3; ++i)
        pile->AddCurrency(5);
    ASSERT_EQ(shown(), (std::vector<bool>{true, true, true, false}));

    walkInto(pile->gameObject());
    EXPECT_EQ(salon->storedWallet(), "115");
    EXPECT_EQ(salon->wallet->currentCurrency, "115");
    EXPECT_TRUE(pile->audioSource->isPlaying());
    EXPECT_EQ(pile->amount, "15") << "the pile empties as its bundles go";

    // Three payments left the index at 3, so the first step hides bundle 3, which was not showing,
    // and the visible ones go in frames 2 to 4. The fifth frame checks that the state then holds.
    std::vector<std::vector<bool>> frames;
    for (int i = 0; i < 5; ++i) {
        salon->frames(1);
        frames.push_back(shown());
    }
    const std::vector<std::vector<bool>> expected = {
        {true, true, true, false}, // one above the top shown bundle goes first
        {true, true, false, false},   {true, false, false, false},
        {false, false, false, false}, {false, false, false, false},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(pile->amount, "0");
    EXPECT_EQ(pile->CurrentBundleToActivate, 0);
}

TEST_F(CashPileTest, AnEmptyPileAddsNothingAndPlaysNoSound) {
    makePile(4);
    salon->setWallet("7");
    walkInto(pile->gameObject());
    EXPECT_EQ(salon->storedWallet(), "7");
    EXPECT_FALSE(pile->audioSource->isPlaying());
    salon->frames(2);
    EXPECT_EQ(pile->amount, "0");
}

TEST_F(CashPileTest, APaymentDuringTheRemovalIsClearedByTheNextStep) {
    makePile(4);
    salon->setWallet("0");
    pile->AddCurrency(5);
    pile->AddCurrency(5);
    walkInto(pile->gameObject());
    EXPECT_EQ(salon->storedWallet(), "10");
    // The 10 is credited but still written on the pile, so this payment makes it 18 until the next
    // removal step resets it to 0.
    pile->AddCurrency(8);
    EXPECT_EQ(pile->amount, "18");
    salon->frames(1);
    EXPECT_EQ(pile->amount, "0") << "each removal step empties the pile";
}

TEST_F(CashPileTest, OnlyTaggedPilesAreTakenAndOnlyWhileTheCollectorIsActive) {
    makePile(2);
    pile->AddCurrency(9);
    salon->setWallet("0");

    // Two near misses: a pile without the tag, and a tagged object without the pile component. A
    // credit needs both.
    engine::GameObject& untagged = salon->world.createObject("Loose");
    untagged.addComponent<Currency::Currency_Info>().amount = "50";
    engine::GameObject& tagged = salon->world.createObject("NoPile");
    tagged.setTag(Tags::Currency);
    walkInto(untagged);
    walkInto(tagged);
    EXPECT_EQ(salon->storedWallet(), "0");

    salon->collector->setEnabled(false);
    walkInto(pile->gameObject());
    EXPECT_EQ(salon->storedWallet(), "0");
    salon->collector->setEnabled(true);
    walkInto(pile->gameObject());
    EXPECT_EQ(salon->storedWallet(), "9");
}

TEST_F(CashPileTest, APaymentThrowsTheNextNoteAlongTheWaypointsAndHidesItAtTheLast) {
    salon->setWallet("20");
    salon->collector->DeductCurrency("5");
    EXPECT_EQ(salon->storedWallet(), "15");
    engine::GameObject* note = salon->collector->Curr[0];
    EXPECT_TRUE(note->activeSelf());

    // Legs start 0.15 s apart and last 0.09 s; game time, not wall time.
    const auto& waypoints = salon->collector->Throw_CurrencyPositions;
    auto at = [&](int k) { return waypoints[static_cast<std::size_t>(k)]->transform().localPosition(); };
    // Each check falls in the pause after a leg: 0.12 s lies between the end of leg 0 (0.09) and
    // the start of leg 1 (0.15), and the next checks come at 0.27 and 0.42 s, after legs ending at
    // 0.24 and 0.39.
    salon->seconds(0.12);
    EXPECT_EQ(note->transform().localPosition(), at(0));
    salon->seconds(0.15);
    EXPECT_EQ(note->transform().localPosition(), at(1));
    EXPECT_TRUE(note->activeSelf());
    salon->seconds(0.15);
    EXPECT_EQ(note->transform().localPosition(), at(2));
    EXPECT_FALSE(note->activeSelf()) << "hidden on reaching the last waypoint";

    // Three notes in turn: the fourth payment reuses the first.
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        // Read before the payment, because the call moves on to the next note. The payment of 5
        // above took note 0, so the list starts at 1.
        used.push_back(salon->collector->currentX % 3);
        salon->collector->DeductCurrency("1");
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(salon->storedWallet(), "11");
}

} // namespace
