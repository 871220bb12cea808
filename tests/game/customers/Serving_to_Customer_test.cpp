/*
 * Puts a player or an employee on a chair's spot and checks whether a service starts, how long it
 * takes, what interrupts it and what it leaves behind. Each test builds its chairs and characters
 * through the fixture, usually with a supply item in the store and a customer in the seat, then
 * lets game time run. The results are read from the state that the server component, the chair,
 * its store, the spot's display and the desk's list share. An employee needs its assignment
 * written before it reaches the spot, while a player needs none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/SalonGame.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerupManager.h"
#include "game/presentation/DebugLog.h"
#include "tests/game/customers/chair_fixture.h"
#include "tests/game/presentation/log_capture.h"

namespace {

using chairtest::ChairSetup;
using chairtest::Character;

struct ServingTest : chairtest::ChairFixture {
    // An employee the desk has sent to serve `p`.
    void sendToServe(Character& e, chairtest::ChairParts& p) {
        // The assignment has two sides. The employee gets its target chair and task flags, and the
        // chair is marked as taken, which by itself keeps a player from starting there.
        e.ai->Current_system = p.chair;
        e.ai->isserving = true;
        e.ai->isMoving = true;
        p.chair->IsServing = true;
        p.chair->IsAssigned_For_Serving = true;
    }
};

TEST_F(ServingTest, PlayerServesInHalfTheServiceTimeAnEmployeeInAll) {
    const struct {
        const char* name;
        bool employee;
        double doneAfter; // seconds, for a chair with TimeOfCutting 5
    } cases[] = {{"player", false, 2.5}, {"employee", true, 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = addChair({.timeOfCutting = 5.0f, .tip = 5});
        Character who = c.employee ? makeEmployee() : makePlayer();
        if (c.employee) sendToServe(who, p);
        dropItem(p);
        seatCustomer(p);
        // Listed by hand, so that its removal at the end of the service can be checked.
        desk->Service_Needed.push_back(p.chair);

        stay(who, *p.spot);
        EXPECT_TRUE(who.server->isTriggered);
        EXPECT_TRUE(p.chair->IsServing);
        // The two waits bracket the end of the service. For the player that is 2.4 s and then 2.6
        // s around 2.5; at 2.4 s the fill is about 2.4 / 2.5 = 0.96, hence the 0.9 bound below.
        seconds(c.doneAfter - 0.1);
        EXPECT_TRUE(p.chair->isCustomer_Sitted) << "not yet";
        EXPECT_TRUE(p.outline->color == glm::vec4(0, 1, 0, 1)) << "the spot is green while serving";
        EXPECT_GT(p.progress->fillAmount, 0.9f);
        seconds(0.2);
        EXPECT_FALSE(p.chair->isCustomer_Sitted);
        EXPECT_EQ(p.store->TotalProductsAdded, 0) << "one item used";
        EXPECT_EQ(listed(desk->Service_Needed, p.chair), 0);
        EXPECT_FALSE(p.chair->IsServing);
        EXPECT_FALSE(who.server->isTriggered);
        EXPECT_EQ(p.outline->color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(p.progress->fillAmount, 0.0f);
        if (c.employee) {
            EXPECT_FALSE(who.ai->isserving) << "handed back to the desk";
        }
        who.object->setActive(false);
    }
}

TEST_F(ServingTest, EmployeeStopsAndStandsAtTheChairsLookPoint) {
    auto& p = addChair();
    Character e = makeEmployee();
    e.object->transform().setPosition({3, 0.5f, 3});
    sendToServe(e, p);
    dropItem(p);
    seatCustomer(p);

    stay(e, *p.spot);
    EXPECT_FALSE(e.ai->isMoving);
    EXPECT_TRUE(e.agent->isStopped);
    EXPECT_EQ(e.object->transform().parent(), p.chair->Looking_Transform);
    // The position is relative to the look point: 0 in x and z puts the employee right on it, and
    // 0.5 is the height it was given at the start.
    EXPECT_EQ(e.object->transform().localPosition(), glm::vec3(0, 0.5f, 0));
}

TEST_F(ServingTest, EmployeeServesOnlyTheChairItWasSentTo) {
    auto& sentTo = addChair();
    auto& other = addChair();
    Character e = makeEmployee();
    sendToServe(e, sentTo);
    dropItem(other);
    seatCustomer(other);
    stay(e, *other.spot);
    EXPECT_FALSE(e.server->isTriggered);

    // Now the chair matches but the task flag is off, so each of the two conditions is shown to
    // block the service by itself.
    e.ai->Current_system = other.chair;
    e.ai->isserving = false;
    stay(e, *other.spot);
    EXPECT_FALSE(e.server->isTriggered) << "not on a service task";
}

TEST_F(ServingTest, EmployeeSentToAGoneCustomerGivesTheTaskUpOnArrival) {
    auto& p = addChair();
    Character e = makeEmployee();
    sendToServe(e, p);
    // Nobody is seated here, and a plain enter is enough: the arrival itself must clear the flags,
    // without any time spent on the spot.
    enter(e, *p.spot);
    EXPECT_FALSE(e.ai->isserving);
    EXPECT_FALSE(e.ai->isMoving);
}

TEST_F(ServingTest, PlayerCarryingAnythingCannotStartAService) {
    const struct {
        const char* name;
        int supplies;
        int trash;
    } cases[] = {{"one towel", 1, 0}, {"one piece of trash", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = addChair();
        // Supplies and a customer are in place, so what the player carries is all that stands in
        // the way.
        dropItem(p);
        seatCustomer(p);
        Character player = makePlayer();
        carry(player, c.supplies, 1);
        player.hands->TotalActivated_Garbage = c.trash;
        stay(player, *p.spot);
        seconds(3.0);
        EXPECT_FALSE(player.server->isTriggered);
        EXPECT_TRUE(p.chair->isCustomer_Sitted);
        EXPECT_FALSE(p.chair->IsServing);
        player.object->setActive(false);
    }
}

TEST_F(ServingTest, PlayerCannotTakeOverAChairAnEmployeeWasSentTo) {
    auto& p = addChair();
    dropItem(p);
    seatCustomer(p);
    // A running service sets this same flag, so it alone must turn a second server away.
    p.chair->IsServing = true;
    Character player = makePlayer();
    stay(player, *p.spot);
    EXPECT_FALSE(player.server->isTriggered);
}

TEST_F(ServingTest, EmptyStoreHoldsTheServiceUntilSuppliesArrive) {
    auto& p = addChair({.timeOfCutting = 5.0f});
    seatCustomer(p);
    Character player = makePlayer();
    stay(player, *p.spot);
    // The service is taken up even with an empty store; what waits is its timer, which stays at 0.
    ASSERT_TRUE(player.server->isTriggered);
    seconds(4.0);
    EXPECT_EQ(player.server->stayTimer, 0.0f);
    EXPECT_FALSE(player.server->IsGreen);
    EXPECT_EQ(p.outline->color, glm::vec4(1, 1, 1, 1)) << "the display stays off";

    dropItem(p, false); // an employee brings a kit
    frames(1);
    EXPECT_TRUE(player.server->IsGreen);
    EXPECT_EQ(p.outline->color, glm::vec4(0, 1, 0, 1));
    // The player needs 5 / 2 = 2.5 s from the moment the kit arrives. Had the 4 s of waiting
    // counted, the customer would be done already.
    seconds(2.3);
    EXPECT_TRUE(p.chair->isCustomer_Sitted) << "the service runs from 0";
    seconds(0.3);
    EXPECT_FALSE(p.chair->isCustomer_Sitted);
}

TEST_F(ServingTest, LeavingTheSpotLosesTheProgress) {
    auto& p = addChair({.timeOfCutting = 5.0f});
    dropItem(p);
    seatCustomer(p);
    Character player = makePlayer();
    stay(player, *p.spot);
    seconds(2.0);
    leave(player, *p.spot);
    EXPECT_FALSE(player.server->isTriggered);
    EXPECT_EQ(player.server->stayTimer, 0.0f);
    EXPECT_FALSE(p.chair->IsServing);
    EXPECT_EQ(p.outline->color, glm::vec4(1, 1, 1, 1));

    // Two stays of 2 s add up to 4 s, more than the 2.5 s needed, so a customer still seated
    // proves that the first stay was dropped.
    stay(player, *p.spot);
    seconds(2.0);
    EXPECT_TRUE(p.chair->isCustomer_Sitted) << "started again from 0";
    seconds(0.6);
    EXPECT_FALSE(p.chair->isCustomer_Sitted);
}

TEST_F(ServingTest, FirstServiceOfTheRunIsNoted) {
    // The salon's pads: the first service starts their comeback countdowns.
    engine::GameObject& pads = world.createObject("Pads", &env0->gameObject());
    auto* manager = &pads.addComponent<PowerupManager>();
    auto* pad = &world.createObject("CashPad", &pads).addComponent<PowerUp>();
    pad->power_Up_Type = Power_Up_Type::cash;
    manager->Powerups = {pad};
    env0->powerupManager = manager;
    int countdowns = 0;
    // With a service time of 1 s the player needs 0.5 s, so each 0.6 s pass below completes one
    // service and uses one of the two items.
    auto& p = addChair({.seats = 2, .timeOfCutting = 1.0f});
    dropItem(p);
    dropItem(p);
    Character player = makePlayer();
    for (int i = 0; i < 2; ++i) {
        seatCustomer(p, i);
        stay(player, *p.spot);
        seconds(0.6);
        EXPECT_TRUE(env0->servicedone_1st_time);
        if (pad->currentCount > 0) ++countdowns;
        // Cleared so that a countdown started by the second service would show up as a new
        // positive count.
        pad->currentCount = 0;
    }
    EXPECT_EQ(p.store->TotalProductsAdded, 0);
    EXPECT_EQ(countdowns, 1) << "the countdown starts once a run";
}

TEST_F(ServingTest, TheServiceNoteIsWrittenOnlyWhileTheDebugNotesAreOn) {
    for (bool notes : {false, true}) {
        SCOPED_TRACE(notes ? "notes on" : "notes off (the default)");
        setDebugLogEnabled(notes);
        presentationtest::LogCapture log;
        auto& p = addChair({.timeOfCutting = 1.0f});
        dropItem(p);
        seatCustomer(p);
        Character player = makePlayer();
        stay(player, *p.spot);
        seconds(0.6);
        EXPECT_FALSE(p.chair->isCustomer_Sitted) << "served either way";
        // The switch is also the expected value: the note must be absent in the first pass and
        // present in the second.
        EXPECT_EQ(log.mentions("Performing function after staying in trigger for required time."), notes);
        player.object->setActive(false);
    }
    // The switch is not part of the fixture and would stay on for the tests that run after this
    // one.
    setDebugLogEnabled(false);
}

} // namespace
