// The player and staff upgrade counters: how a row shows its next level,
// buying with coins and for a video, what each level changes, and how the
// counters and their lock areas open and close the panels.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Static_Events.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/upgrades/upgrade_counter_fixture.h"

namespace countertest {
namespace {

using UpgradeRows = UpgradeCounterFixture;

// Colour and buyability are separate: green means the wallet covers the price, while the buy
// button stays active on a grey row so that a press can bring up the notice. Only a row with no
// level left turns the button off. The hand appears for a free level.
TEST_F(UpgradeRows, ShowPriceFreeOrMaxAndColourByTheStoredWallet) {
    struct Case {
        const char* name;
        Upgrades_Scriptables* table;
        int level;
        const char* wallet;
        int row; // in the player panel (0..2) or the staff panel (3..5)
        const char* shown;
        bool green;
        bool hand;
        bool buyable;
    };
    const Case cases[] = {
        {"exactly the price", &speed, 0, "20", 0, "20", true, false, true},
        {"one short", &speed, 0, "19", 0, "20", false, false, true},
        // Numeric on digit strings: "99" is not at least "100", "1000" is.
        {"fewer digits", &profit, 0, "99", 2, "100", false, false, true},
        {"more digits", &profit, 0, "1000", 2, "100", true, false, true},
        {"a free level", &hire, 0, "0", 3, "Free", true, true, true},
        {"every level bought", &speed, 2, "5000", 0, "Max", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.table->current_Data.currentUpgrade = c.level;
        // The wallet and the level are set before the panel opens, because the rows are worked out
        // when it is shown.
        salon->setWallet(c.wallet);
        Panel& p = c.row < 3 ? playerPanel : staffPanel;
        open(p);
        // Rows 3 to 5 are the staff panel's 0 to 2, so row 3 becomes 3 % 3 = 0, the hiring row.
        const Row& r = p.rows[c.row % 3];
        EXPECT_EQ(r.amount->text, c.shown);
        EXPECT_EQ(r.showsGreen(), c.green);
        EXPECT_EQ(r.showsGrey(), !c.green);
        EXPECT_EQ(r.hand->activeSelf(), c.hand);
        EXPECT_EQ(r.buy->interactable, c.buyable);
        // No video is ready: the video button never takes a press.
        EXPECT_FALSE(r.video->interactable);
        // Hiding the panel lets the next case show it afresh, and the level goes back to 0 because
        // the cases share the tables.
        p.root->setActive(false);
        c.table->current_Data.currentUpgrade = 0;
    }
}

TEST_F(UpgradeRows, AWalletChangeWhileThePanelIsOpenDoesNotRecolourTheRows) {
    salon->setWallet("10");
    open(playerPanel);
    ASSERT_TRUE(speedRow().showsGrey());
    salon->setWallet("500");
    // Five frames give a late refresh the chance to happen, so the row staying grey is a rule and
    // not a matter of timing.
    salon->frames(5);
    EXPECT_TRUE(speedRow().showsGrey());
    // Showing the panel again refreshes it.
    playerPanel.root->setActive(false);
    open(playerPanel);
    EXPECT_TRUE(speedRow().showsGreen());
}

using BuyingWithCoins = UpgradeCounterFixture;

// Follows one press through its whole effect: 20 - 20 leaves 0, the level's value 5 replaces the
// speed in the store and on the live player, and the level becomes 1. The row then shows 60, which
// a wallet of 0 can't pay, so it turns grey without the panel being reopened.
TEST_F(BuyingWithCoins, AWalletOfExactlyThePriceBuysTheLevelAndLeavesZero) {
    salon->setWallet("20");
    open(playerPanel);
    ASSERT_TRUE(speedRow().showsGreen());

    ASSERT_TRUE(speedRow().buy->click());

    EXPECT_EQ(salon->storedWallet(), "0");
    EXPECT_EQ(store.getInt("0PlayerSpeed"), 5) << "the level's value is the new setting";
    EXPECT_EQ(salon->movement->Speed, 5);
    EXPECT_TRUE(effects->Speed_Ups_Particles->activeSelf());
    EXPECT_EQ(speed.current_Data.currentUpgrade, 1);
    // The row is refreshed by the reward: next price, now out of reach.
    EXPECT_EQ(speedRow().amount->text, "60");
    EXPECT_TRUE(speedRow().showsGrey());
    EXPECT_FALSE(playerPanel.notice->activeSelf());
    // The documents are saved with the new level.
    Current_Data saved;
    // The document is read back through the parser, so this checks the saved level without
    // depending on the exact text.
    std::string error;
    ASSERT_TRUE(upgrade_documents::fromDocument(store.getString("0Player_Employ_UpData10"), saved, error))
        << error;
    EXPECT_EQ(saved.currentUpgrade, 1);

    auto e = lastEvent("PurchasedWithCoins");
    ASSERT_TRUE(e);
    // The level reported is the one after the purchase, 1 and not 0.
    EXPECT_EQ(params(*e), "UpgradeType=PlayerUpgrade Mode=Speed Level=1 ");
}

TEST_F(BuyingWithCoins, NotEnoughCashShowsTheNoticeBuysNothingAndStillReports) {
    salon->setWallet("49");
    open(staffPanel);
    ASSERT_TRUE(staffSpeedRow().buy->click());

    EXPECT_EQ(salon->storedWallet(), "49");
    EXPECT_EQ(staffSpeed.current_Data.currentUpgrade, 0);
    // The key is absent altogether, so a refused purchase must not write even an unchanged
    // setting.
    EXPECT_FALSE(store.hasKey("0EmploySpeed"));
    EXPECT_TRUE(staffPanel.notice->activeSelf());
    EXPECT_FALSE(playerPanel.notice->activeSelf()) << "the staff row shows the staff manager's notice";
    auto e = lastEvent("PurchasedWithCoins");
    ASSERT_TRUE(e);
    // A refused press sends the same event with the level unchanged, so a count of these events is
    // not a count of purchases.
    EXPECT_EQ(params(*e), "UpgradeType=HrRoom Mode=Employ_Speed Level=0 ");

    // The notice stays until the panel is shown again.
    salon->frames(30);
    EXPECT_TRUE(staffPanel.notice->activeSelf());
    staffPanel.root->setActive(false);
    open(staffPanel);
    EXPECT_FALSE(staffPanel.notice->activeSelf());
}

// From level 1 the price is 60, so 100 - 60 leaves 40 and the level becomes 2, the size of the
// table. That is the Max state: indices 0 and 1 are used up and no price is left to show.
TEST_F(BuyingWithCoins, BuyingTheLastLevelTurnsTheRowToMaxAndAFurtherPressChangesNothing) {
    speed.current_Data.currentUpgrade = 1;
    salon->setWallet("100");
    open(playerPanel);
    ASSERT_TRUE(speedRow().buy->click());

    EXPECT_EQ(salon->storedWallet(), "40");
    EXPECT_EQ(speed.current_Data.currentUpgrade, 2);
    EXPECT_EQ(speedRow().amount->text, "Max");
    EXPECT_FALSE(speedRow().buy->interactable);
    EXPECT_FALSE(speedRow().video->interactable);
    EXPECT_TRUE(speedRow().showsGrey());
    EXPECT_FALSE(speedRow().buy->click()) << "an inactive button takes no press";

    // Called anyway (a stale press): only the display changes, and nothing is reported.
    const int events = eventCount("PurchasedWithCoins");
    // The text is spoiled first, so finding Max again proves that Buy redrew the row.
    speedRow().amount->text = "stale";
    // Calls the row directly, going past the inactive button that would have swallowed the press.
    speedRow().button->Buy();
    EXPECT_EQ(speedRow().amount->text, "Max");
    EXPECT_EQ(salon->storedWallet(), "40");
    EXPECT_EQ(speed.current_Data.currentUpgrade, 2);
    EXPECT_EQ(eventCount("PurchasedWithCoins"), events);

    // A reward with no level left (nothing in the game calls one) reads no level past the table's end.
    presentationtest::LogCapture log;
    // Goes below the row's own check, straight to the table. Index 2 does not exist in a table of
    // two rows, so Reward has to log and leave both the level and the stored value 6 as they are.
    speed.Reward(*salon->gm);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 2);
    EXPECT_EQ(store.getInt("0PlayerSpeed"), 6);
    EXPECT_TRUE(log.mentions("no level 2 to grant"));
}

// Even an empty wallet must do for a price of 0. The reward stores a staff total of 1, which
// brings out the first employee alone, and the row moves on to the next level at 150, where the
// hand no longer belongs.
TEST_F(BuyingWithCoins, AFreeLevelIsBoughtWithoutTouchingTheWallet) {
    salon->setWallet("0");
    open(staffPanel);
    ASSERT_EQ(hireRow().amount->text, "Free");
    ASSERT_TRUE(hireRow().buy->click());
    EXPECT_EQ(salon->storedWallet(), "0");
    EXPECT_EQ(store.getInt("0TotalEmploys"), 1);
    EXPECT_TRUE(staff[0]->gameObject().activeSelf());
    EXPECT_FALSE(staff[1]->gameObject().activeSelf());
    EXPECT_EQ(hireRow().amount->text, "150");
    EXPECT_FALSE(hireRow().hand->activeSelf());
}

using RewardedVideo = UpgradeCounterFixture;

TEST_F(RewardedVideo, WithoutAVideoServiceNothingIsGrantedButTheRequestIsReported) {
    presentationtest::LogCapture log;
    salon->setWallet("0");
    open(playerPanel);
    // Called directly, because without a ready video the button takes no press.
    capacityRow().button->WatchRewardedAd();

    EXPECT_EQ(capacity.current_Data.currentUpgrade, 0);
    EXPECT_FALSE(store.hasKey("0Maximum_CapacityTo_Hold_Pizza"));
    // The placement name joins the kind, the word Level_ and the current level, so it changes with
    // each level gained.
    EXPECT_TRUE(log.mentions("Capacity_to_CarryLevel_0")) << "the placement the video was asked for";
    auto e = lastEvent("RewardedAd");
    ASSERT_TRUE(e);
    EXPECT_EQ(params(*e), "UpgradeType=PlayerUpgrade Mode=Capacity_to_Carry Level=0 ");
}

// The request and the grant are separate steps. Asking shows the video and reports the event, but
// the level waits for the video's outcome: false leaves it at 0, true raises it to 1.
TEST_F(RewardedVideo, AReadyVideoTakesThePressAndOnlyOneWatchedToItsRewardGrantsTheLevel) {
    salon->setWallet("0");
    videoReady();
    open(playerPanel);
    ASSERT_TRUE(capacityRow().video->interactable);

    capacityRow().button->WatchRewardedAd();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Capacity_to_CarryLevel_0"}));
    EXPECT_TRUE(lastEvent("RewardedAd")) << "reported at the request, before the video ends";
    EXPECT_EQ(capacity.current_Data.currentUpgrade, 0) << "nothing while the video plays";
    finishVideo(false);
    EXPECT_EQ(capacity.current_Data.currentUpgrade, 0) << "closed before its reward";

    videoReady();
    capacityRow().button->WatchRewardedAd();
    finishVideo(true);
    EXPECT_EQ(capacity.current_Data.currentUpgrade, 1);
    EXPECT_EQ(salon->storedWallet(), "0") << "granted without payment";
}

// The video's answer can arrive after the row that asked for it is gone. The outcome here is a
// full watch, so the missing row alone is what stops the grant.
TEST_F(RewardedVideo, ARowGoneBeforeItsVideoClosesIsGrantedNothing) {
    salon->setWallet("0");
    videoReady();
    open(playerPanel);
    capacityRow().button->WatchRewardedAd();
    ASSERT_EQ(shown().size(), 1u);
    salon->world.destroy(capacityRow().button->gameObject());
    // A frame passes so that the row is really gone before the video ends.
    salon->frames(1);
    finishVideo(true);
    EXPECT_EQ(capacity.current_Data.currentUpgrade, 0);
    EXPECT_FALSE(store.hasKey("0Maximum_CapacityTo_Hold_Pizza"));
}

// Calls the step that follows a watched video directly. The wallet of 3 is far below the price of
// 100, so a hidden charge or a price check would show. The profit table has a single level, so the
// first call already reaches Max and the second must stop before reading index 1.
TEST_F(RewardedVideo, AWatchedVideoGrantsTheLevelWithoutPaymentAndAtMaxOnlyShowsMax) {
    salon->setWallet("3");
    open(playerPanel);
    profitRow().button->RewardToGiven();
    EXPECT_EQ(salon->storedWallet(), "3");
    EXPECT_EQ(profit.current_Data.currentUpgrade, 1);
    EXPECT_EQ(store.getInt("0profitMultiplair"), 2);
    EXPECT_EQ(salon->env0->profitMultiplair, 2);
    EXPECT_TRUE(effects->Profit_Ups_Particles->activeSelf());
    EXPECT_EQ(profitRow().amount->text, "Max");

    profitRow().button->RewardToGiven();
    EXPECT_EQ(profit.current_Data.currentUpgrade, 1) << "no level past the last";
    EXPECT_EQ(profitRow().amount->text, "Max");
}

using PlayerRewards = UpgradeCounterFixture;

// The reward replaces the live value with the new level and puts the running bonus back on top.
// For speed, 4 + 5 = 9 becomes 5 + 5 = 10; for capacity, 2 + 10 = 12 becomes 3 + 10 = 13. The
// stored values stay 5 and 3, because a saved bonus would outlive its power-up.
TEST_F(PlayerRewards, ARunningPowerUpKeepsItsBonusOverTheNewLevel) {
    struct Case {
        bool speedPowerUp;
        bool capacityPowerUp;
        int speed;
        int capacity;
    };
    const Case cases[] = {
        {false, false, 5, 3}, {true, false, 10, 3}, {false, true, 5, 13}, {true, true, 10, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speedPowerUp) + " " + std::to_string(c.capacityPowerUp));
        // Each case grants the first level again, so both tables go back to level 0.
        speed.current_Data.currentUpgrade = 0;
        capacity.current_Data.currentUpgrade = 0;
        salon->env0->Speed_Powerup_Used = c.speedPowerUp;
        salon->env0->Capacity_Powerup_Used = c.capacityPowerUp;
        // The bonus is on the live values before the upgrade.
        salon->movement->Speed = 4 + (c.speedPowerUp ? 5 : 0);
        stack->Maximum_CapacityTo_Hold_Pizza = 2 + (c.capacityPowerUp ? 10 : 0);

        speed.Reward(*salon->gm);
        capacity.Reward(*salon->gm);

        EXPECT_EQ(salon->movement->Speed, c.speed);
        EXPECT_EQ(stack->Maximum_CapacityTo_Hold_Pizza, c.capacity);
        EXPECT_EQ(store.getInt("0PlayerSpeed"), 5) << "the stored setting has no bonus";
        EXPECT_EQ(store.getInt("0Maximum_CapacityTo_Hold_Pizza"), 3);
        // When the power-up ends, its bonus comes off the live value: the new level remains.
        if (c.capacityPowerUp) EXPECT_EQ(stack->Maximum_CapacityTo_Hold_Pizza - 10, 3);
    }
}

using StaffRewards = UpgradeCounterFixture;

// AddEmploy takes the new total and not a number to add: the stored count drops from 3 to 1.
// Employees who are already out stay out all the same, so the stored total and the active staff
// can differ.
TEST_F(StaffRewards, HiringFewerThanAreActiveSendsNoOneAway) {
    salon->prefs->Set_Employ_Number(3);
    roster->ActiveEmploy();
    ASSERT_TRUE(staff[2]->gameObject().activeSelf());
    // A place away from the spawn point, so that anyone sent back there would be noticed.
    staff[1]->transform().setPosition({-3.0f, 0.0f, 1.0f});

    staffManager->AddEmploy(1);

    EXPECT_EQ(store.getInt("0TotalEmploys"), 1);
    for (EmployAi_Assigning_Work* e : staff)
        EXPECT_TRUE(e->gameObject().activeSelf()) << e->gameObject().name();
    EXPECT_FLOAT_EQ(staff[1]->transform().position().x, -3.0f) << "nobody is moved to the spawn point";
}

// The stored total goes from 1 to 3, so employees 1 and 2 come out at the spawn point at x = 4,
// while employee 0 keeps working at x = -3. The particles play on the whole roster, including the
// one who was already there.
TEST_F(StaffRewards, HiringBringsOutTheNewOnesAndShowsOneOfThem) {
    salon->prefs->Set_Employ_Number(1);
    roster->ActiveEmploy();
    staff[0]->transform().setPosition({-3.0f, 0.0f, 1.0f});
    hire.current_Data.currentUpgrade = 2; // the level of 3 employees

    hire.Reward(*salon->gm);

    EXPECT_EQ(store.getInt("0TotalEmploys"), 3);
    EXPECT_FLOAT_EQ(staff[0]->transform().position().x, -3.0f);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(staff[i]->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(staff[i]->transform().position().x, 4.0f) << "at the spawn point";
    }
    for (EmployAi_Assigning_Work* e : staff)
        EXPECT_TRUE(e->employ_Upgrades_Particles->activeSelf());
    // The camera looks at a roster entry for a second, then back at the player.
    salon->frames(1);
    // The test accepts whichever employee the camera picks, so it collects a match over the roster
    // instead of naming one.
    bool onEmployee = false;
    for (EmployAi_Assigning_Work* e : staff)
        onEmployee |= salon->camera->target == &e->transform();
    EXPECT_TRUE(onEmployee);
    // Just over the second the camera stays on the employee.
    salon->seconds(1.1);
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
    EXPECT_EQ(hire.current_Data.currentUpgrade, 3);
}

// The new values must reach employees who are already working, not just the store: speed goes to
// the navigation agent and capacity to the collector. Two are active here, and the loop checks
// those two.
TEST_F(StaffRewards, SpeedAndCapacityReachEveryActiveEmployee) {
    salon->prefs->Set_Employ_Number(2);
    roster->ActiveEmploy();
    staffSpeed.Reward(*salon->gm);
    staffCapacity.Reward(*salon->gm);
    EXPECT_EQ(store.getInt("0EmploySpeed"), 3);
    EXPECT_EQ(store.getInt("0Maximum_Employ_CapacityTo_Hold_Pizza"), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(agents[i]->speed, 3.0f);
        EXPECT_EQ(staff[i]->pizzaCollector->Maximum_CapacityTo_Hold_Pizza, 2);
    }
}

struct UpgradeCounters : UpgradeCounterFixture {
    // The object is built hidden and switched on last, so the relay, the close button and the side
    // are in place when the component starts and its listening delay begins.
    Player_Upgrade_Counter* counter(const std::string& name, bool isPlayer, Panel& p) {
        engine::GameObject& o = salon->hidden(name);
        auto* c = &o.addComponent<Player_Upgrade_Counter>();
        c->isPlayerPanel = isPlayer;
        c->trigger_Stay = &o.addComponent<CustomCollider::Generic_Trigger_Enter>();
        c->closeButton = p.close;
        o.setActive(true);
        return c;
    }
    // Raises the relay's event by hand, so these tests control the moment of entry without moving
    // a body through the physics.
    void enter(Player_Upgrade_Counter& c, engine::GameObject& who) {
        c.trigger_Stay->TriggerEnterEvent.raise(who);
    }
};

// The listening delay is 0.7 s. An entry at 0.6 s is dropped and not remembered, as the panel is
// still closed at 0.8 s; an entry made then opens it.
TEST_F(UpgradeCounters, EnteringOpensThePanelOnlyAfterTheSubscriptionDelayAndLeavingClosesIt) {
    for (bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player counter" : "staff counter");
        Panel& p = isPlayer ? playerPanel : staffPanel;
        Panel& other = isPlayer ? staffPanel : playerPanel;
        Player_Upgrade_Counter* c = counter(isPlayer ? "PlayerCounter" : "StaffCounter", isPlayer, p);

        salon->seconds(0.6);
        enter(*c, *salon->player);
        EXPECT_FALSE(p.root->activeSelf()) << "not listening yet";

        salon->seconds(0.2);
        // The tag is what sets this visitor apart, and an object tagged Employ must not open the
        // panel.
        engine::GameObject& employee = salon->hidden("Someone");
        employee.setTag("Employ");
        enter(*c, employee);
        EXPECT_FALSE(p.root->activeSelf()) << "only the player opens it";
        enter(*c, *salon->player);
        EXPECT_TRUE(p.root->activeSelf());
        EXPECT_FALSE(other.root->activeSelf());

        // The notice is switched on by hand to show that leaving hides it together with the panel.
        p.notice->setActive(true);
        // Leaving is handled by the counter itself and takes the player's collider, whereas
        // entering comes through the relay's event.
        c->onTriggerExit(*playerBody);
        EXPECT_FALSE(p.root->activeSelf());
        EXPECT_FALSE(p.notice->activeSelf());

        // The close button does the same while the panel is open.
        enter(*c, *salon->player);
        salon->frames(1);
        ASSERT_TRUE(p.close->click());
        EXPECT_FALSE(p.root->activeSelf());
    }
}

// Switching the counter off drops its subscription and restarts the delay. After the second
// activation an entry at 0.3 s does nothing, and one at 0.3 + 0.5 = 0.8 s opens the panel. The
// time the first activation had served does not carry over.
TEST_F(UpgradeCounters, EachActivationWaitsAgainAndAnInactiveCounterDoesNotListen) {
    Player_Upgrade_Counter* c = counter("PlayerCounter", true, playerPanel);
    salon->seconds(0.8);
    c->gameObject().setActive(false);
    enter(*c, *salon->player);
    EXPECT_FALSE(playerPanel.root->activeSelf());

    c->gameObject().setActive(true);
    salon->seconds(0.3);
    enter(*c, *salon->player);
    EXPECT_FALSE(playerPanel.root->activeSelf()) << "the delay runs again after each activation";
    salon->seconds(0.5);
    enter(*c, *salon->player);
    EXPECT_TRUE(playerPanel.root->activeSelf());
    // Subscribed once: one raise opens it once, a second activation does not add a second handler.
    EXPECT_EQ(c->trigger_Stay->TriggerEnterEvent.size(), 1u);
}

// Only the player manager's object is switched off, yet the staff panel and its notice must go
// too. Otherwise a panel of the salon just left would stay on screen.
TEST_F(UpgradeCounters, LeavingTheSalonClosesItsOpenPanels) {
    open(playerPanel);
    open(staffPanel);
    staffPanel.notice->setActive(true);
    playerManager->gameObject().setActive(false);
    EXPECT_FALSE(playerPanel.root->activeSelf());
    EXPECT_FALSE(staffPanel.root->activeSelf());
    EXPECT_FALSE(staffPanel.notice->activeSelf());
}

// Opening the area shows the counter and its panel together. The panel is up after 0.35 s, sooner
// than the 0.7 s a counter needs before it listens, so it can't have come from a zone entry.
TEST_F(UpgradeCounters, OpeningACounterAreaOpensItsPanelAtOnce) {
    struct Case {
        LokerType kind;
        bool player;
    };
    for (const Case& k :
         {Case{LokerType::PlayerUpgradeCounter, true}, Case{LokerType::HRUpgradeCounter, false}}) {
        SCOPED_TRACE(k.player ? "player counter" : "staff counter");
        Panel& p = k.player ? playerPanel : staffPanel;
        salon->setWallet("0");
        Lock_Area& a = salon->area(k.player ? "PlayerArea" : "StaffArea", k.kind, 1, 0);
        salon->frames(1);
        salon->stay(a);
        salon->seconds(0.35);
        ASSERT_FALSE(a.gameObject().activeSelf()) << "the area opened";
        EXPECT_TRUE(a.Item_Prefab->activeSelf());
        EXPECT_TRUE(p.root->activeSelf());
        // Shown means refreshed: the rows carry their tables' prices.
        EXPECT_EQ(p.rows[0].amount->text, k.player ? "20" : "Free");
        // Closed so that the next kind of area starts without an open panel.
        p.root->setActive(false);
    }
}

} // namespace
} // namespace countertest
