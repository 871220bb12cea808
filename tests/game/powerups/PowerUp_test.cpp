// The power-up pads: the offer, each power with its countdown display and its
// end, the comeback countdown, the permanent speed grant against a timed speed
// power in every order, an upgrade in between, a restart and a salon switch
// while a power runs, and an end moment that cannot be believed.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/save/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/Tags.h"
#include "game/powerups/PowerUp.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/Powerup_Button_Data.h"
#include "game/powerups/Timer_for_Powerups.h"
#include "tests/game/support/salon_builder.h"

namespace {

// Plain pointers into one pad's objects. The salon's world owns them, so they are good only until
// teardown.
struct Pad {
    PowerUp* pad = nullptr;
    engine::GameObject* body = nullptr;
    engine::Collider* zone = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* gear = nullptr;
};

// A salon with the three pads, the countdown displays and the player.
struct PadSalon {
    // Declared before the salon, which is built with a reference to it. Members are destroyed in
    // reverse order, so the store also outlives the salon.
    engine::MemoryStore store;
    gametest::SalonBuilder salon{store};
    engine::GameWallClock clock;
    engine::PlatformServices services;
    gametest::PlayerParts player;
    engine::Collider* playerBody = nullptr;
    gametest::CarrierParts carrier;
    PowerupManager* manager = nullptr;
    Pad speed, capacity, cash;
    engine::GameObject* speedDisplay = nullptr;
    engine::GameObject* capacityDisplay = nullptr;
    engine::Text* speedText = nullptr;
    engine::Text* capacityText = nullptr;

    PadSalon() {
        // A copy of the local platform's services in which only the wall clock is replaced. The
        // world is given the address of this copy, so it has to stay a member.
        services = salon.localPlatform.services();
        services.wallClock = &clock;
        // The wall clock follows game time, so salon.seconds(60) moves the frames and the stored
        // end moments by the same amount. The lambda holds this, so a PadSalon must not be copied
        // or moved.
        clock.follow([this] { return salon.world.time().time; });
        salon.world.setPlatform(&services);
        salon.addWallet();
        player = salon.addPlayer();
        playerBody = &player.object->addComponent<engine::BoxCollider>();
        carrier = salon.addCarrier("PlayerStack", true);
        // Both salons share the one player stack, while Environment points each at its own object.
        for (Environment_Manager* env : {salon.env0, salon.env1}) {
            env->PizzaCollector = carrier.owner;
            env->Environment = &env->gameObject();
        }
        // Switched on only after both environments know the stack's owner.
        carrier.object->setActive(true);

        // The pads hang under the first salon's object, so hiding that object also takes the pads
        // out of the active scene. The salon switch test depends on this.
        engine::GameObject& pads = salon.world.createObject("Powerups", &salon.env0->gameObject());
        manager = &pads.addComponent<PowerupManager>();
        speed = makePad(pads, "Speed", Power_Up_Type::speed);
        capacity = makePad(pads, "Capacity", Power_Up_Type::capacity);
        cash = makePad(pads, "Cash", Power_Up_Type::cash);
        cash.pad->CashToGiven = "100";
        manager->Powerups = {speed.pad, capacity.pad, cash.pad};
        salon.env0->powerupManager = manager;
        salon.env0->speedpowerup = speed.pad;
        speedDisplay = &display("SpeedTimer", speedText);
        capacityDisplay = &display("CapacityTimer", capacityText);
        // Both salons share the same two countdown displays. A power that ended without hiding its
        // display would leave it showing in the other salon.
        for (Environment_Manager* env : {salon.env0, salon.env1}) {
            env->Speed_Powerup_Timer = speedDisplay;
            env->Speed_Powerup_Timer_Text = speedText;
            env->Capacity_Powerup_Timer = capacityDisplay;
            env->Capacity_Powerup_Timer_Text = capacityText;
        }
    }

    // The destructor body runs before any member is destroyed. The clock and services are declared
    // after the salon and would go first, so the world is taken down here while they still exist.
    ~PadSalon() { salon.teardown(); }

    // Builds a complete pad under the given parent: trigger zone, timer, body, label, a hidden
    // offer panel with its two buttons, and hidden gear under the player. The timer is added
    // before the PowerUp that is then pointed at it.
    Pad makePad(engine::GameObject& parent, const std::string& name, Power_Up_Type type) {
        Pad p;
        engine::GameObject& o = salon.world.createObject(name, &parent);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        p.zone = &box;
        auto& timer = o.addComponent<Timer_for_Powerups>();
        p.pad = &o.addComponent<PowerUp>();
        p.pad->power_Up_Type = type;
        p.pad->Timer_For_Powerups = &timer;
        p.body = &salon.world.createObject("Body", &o);
        p.pad->childto_Deavtive = p.body;
        p.pad->canvas = &salon.world.createObject("Label", &o);
        // The panel is made apart from the pad and starts hidden, so hiding the pad's body does
        // not close it by itself.
        p.panel = &salon.hidden(name + "Panel");
        auto& data = p.panel->addComponent<Powerup_Button_Data>();
        data.VideoButton = &salon.world.createObject("Video", p.panel).addComponent<engine::Button>();
        data.CloseButton = &salon.world.createObject("Close", p.panel).addComponent<engine::Button>();
        p.pad->Pannel = p.panel;
        p.gear = &salon.hidden(name + "Gear", player.object);
        // The gear lists each hold one empty slot, last for the shoes and first for the gloves, so
        // putting gear on has to cope with a null on either side.
        if (type == Power_Up_Type::speed) p.pad->PlayerShoes = {p.gear, nullptr};
        if (type == Power_Up_Type::capacity) p.pad->PlayerGloves = {nullptr, p.gear};
        return p;
    }

    // Makes a hidden display with a text child. The text comes back through the reference
    // parameter because the return value is the object that is shown and hidden.
    engine::GameObject& display(const std::string& name, engine::Text*& text) {
        engine::GameObject& o = salon.hidden(name);
        text = &salon.world.createObject("Seconds", &o).addComponent<engine::Text>();
        return o;
    }

    // The game runs with the player awake (its speed read from the store).
    void begin() {
        // Tests read their base speed and capacity after this call, since the speed is settled
        // only once the player has woken and the two frames have run.
        salon.start();
        player.movement->setEnabled(true);
        salon.frames(2);
    }
    int playerSpeed() const { return player.movement->Speed; }
    int playerCapacity() const { return carrier.owner->Maximum_CapacityTo_Hold_Pizza; }
    // Shown means both the body is active and the zone is enabled. A false result therefore says
    // only that at least one of them is off.
    bool padShown(const Pad& p) const { return p.body->activeSelf() && p.zone->enabled(); }
    // The completion of a watched video.
    void watch(Pad& p, const char* placement) {
        // Stands in for the ad callback: the placement is set first, then the reward is called
        // directly, with no button press or video.
        p.pad->rewardedPlacement = placement;
        p.pad->Power_Reward();
    }
    // Speed +5 from the pad exactly while the salon's flag says so.
    void expectSpeedBonus(int stored, bool on, const char* when) {
        // The speed and the salon's flag are checked together, so a bonus that is added without
        // the flag, or left behind after it clears, fails here. The stored argument is the speed
        // without any bonus.
        SCOPED_TRACE(when);
        EXPECT_EQ(playerSpeed(), stored + (on ? PowerUp::kSpeedBonus : 0));
        EXPECT_EQ(salon.env0->Speed_Powerup_Used, on);
    }
};

// Each TEST_F gets a newly built salon with its own store, so no power or key carries over between
// these tests.
class PowerUps : public ::testing::Test, public PadSalon {};

// Follows one power of 60 s. The display drops the fraction: at 0.5 s there are 59.5 s left and it
// reads 59, at 30.5 s it reads 29, and at 59.5 s it reads 00 although the power still runs.
TEST_F(PowerUps, CapacityForOneMinuteWithItsSecondsShownThenThePadComesBack) {
    begin();
    const int stored = playerCapacity();
    watch(capacity, "PowerUp_Capacity");
    EXPECT_EQ(playerCapacity(), stored + 10);
    EXPECT_TRUE(salon.env0->Capacity_Powerup_Used);
    EXPECT_TRUE(capacity.gear->activeSelf()) << "gloves on";
    EXPECT_FALSE(padShown(capacity));
    // The digit at the end of the key is the salon's index, so each salon keeps its own end moment
    // and started flag.
    EXPECT_TRUE(store.hasKey("Time_For_Powerups0"));
    EXPECT_EQ(store.getInt("Time_For_Powerups_IsStarted0"), 1);

    salon.seconds(0.5);
    EXPECT_TRUE(capacityDisplay->activeSelf());
    EXPECT_EQ(capacityText->text, "59");
    salon.seconds(30.0);
    EXPECT_EQ(capacityText->text, "29");
    salon.seconds(29.0);
    EXPECT_EQ(capacityText->text, "00");
    // Now 60.5 s in, just past the end. The bonus, flag, display, gloves and stored key must all
    // be gone, while the pad itself stays hidden for its comeback wait.
    salon.seconds(1.0);
    EXPECT_EQ(playerCapacity(), stored);
    EXPECT_FALSE(salon.env0->Capacity_Powerup_Used);
    EXPECT_FALSE(capacityDisplay->activeSelf());
    EXPECT_FALSE(capacity.gear->activeSelf());
    EXPECT_FALSE(store.hasKey("Time_For_Powerups0"));
    EXPECT_FALSE(padShown(capacity));
    // The power ended at about 60 s, so the pad is due at about 70 s. This check falls at 69.5 s
    // and the next one at 71 s.
    salon.seconds(9.0);
    EXPECT_FALSE(padShown(capacity)) << "back 10 s after the end";
    salon.seconds(1.5);
    EXPECT_TRUE(padShown(capacity));
}

TEST_F(PowerUps, TheOfferPanelOpensForThePlayerAndClosesWhenItLeaves) {
    begin();
    // The trigger methods are called by hand with the player's collider, so no physics step is
    // needed.
    capacity.pad->onTriggerEnter(*playerBody);
    EXPECT_TRUE(capacity.panel->activeSelf());
    // Opening the panel also hands it the pad that made the offer, which is how its buttons can
    // reach the right power.
    EXPECT_EQ(capacity.panel->getComponent<Powerup_Button_Data>()->powerUp.get(), capacity.pad);
    capacity.pad->onTriggerExit(*playerBody);
    EXPECT_FALSE(capacity.panel->activeSelf());
    // The same collider is used again with only its tag changed, so the tag alone decides who gets
    // the offer.
    playerBody->gameObject().setTag(Tags::Employ);
    capacity.pad->onTriggerEnter(*playerBody);
    EXPECT_FALSE(capacity.panel->activeSelf()) << "only the player is offered a video";
}

// Cash has no running time, so the payment is complete as soon as the reward is called. Its
// comeback is tied to the manager's StartCountdown instead of the end of a power.
TEST_F(PowerUps, CashPaysAtOnceAndComesBackOnlyWithTheFirstServiceOfTheRun) {
    begin();
    watch(cash, "PowerUp_Cash");
    EXPECT_EQ(salon.wallet->currentCurrency.str(), "100");
    EXPECT_FALSE(cash.pad->istimeRunning);
    // Three times the usual 10 s wait, to show that time alone does not bring this pad back.
    salon.seconds(30.0);
    EXPECT_FALSE(padShown(cash)) << "hidden until the first service";
    manager->StartCountdown();
    salon.seconds(10.5);
    EXPECT_TRUE(padShown(cash));
    // The second payment uses up the comeback: 100 and 100 make 200, and a further 60 s leaves the
    // pad hidden.
    watch(cash, "PowerUp_Cash");
    EXPECT_EQ(salon.wallet->currentCurrency.str(), "200");
    salon.seconds(60.0);
    EXPECT_FALSE(padShown(cash)) << "never again in the run";
}

// StartCountdown hides the pad and puts the shoes on at once, but the bonus and its flag follow a
// second later. The checks on either side of the 1.1 s wait pin down that gap.
TEST_F(PowerUps, TheFirstServiceMakesTheSpeedPadPermanentOneSecondLater) {
    begin();
    const int stored = playerSpeed();
    manager->StartCountdown();
    EXPECT_FALSE(padShown(speed));
    EXPECT_TRUE(speed.gear->activeSelf());
    expectSpeedBonus(stored, false, "not yet");
    salon.seconds(1.1);
    expectSpeedBonus(stored, true, "a second later");
    // The grant may be asked for again. The speed must then stay at one bonus and not become
    // stored + 10.
    manager->StartCountdown();
    salon.seconds(2.0);
    expectSpeedBonus(stored, true, "a second countdown adds nothing");
    salon.seconds(300.0);
    EXPECT_FALSE(padShown(speed)) << "never comes back";
}

// A plain TEST, because every case builds its own salon and a permanent grant from one case would
// spoil the next.
TEST(PowerUpSpeed, OneBonusInEveryOrderOfGrantAndTimedPower) {
    // Timed watches the speed video, Grant calls StartCountdown and Wait does nothing by itself.
    // Every kind then lets its seconds pass before the bonus is checked.
    struct Step {
        enum Kind { Timed, Grant, Wait } kind;
        double seconds;
        bool on; // the +5 after the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The timed speed power lasts 120 s. In the first case the checks fall at 1 s and 119.5 s with
    // the bonus on, at 120.3 s with it off, and at 121.5 s with it on again, since the grant lands
    // a second after the end. The waits of 125 s in the other cases reach past the end of the
    // timed power, where the bonus must survive.
    const Case cases[] = {
        // The end of a timed speed power starts the pad's countdown, which is the grant.
        {"timed power, its end, then the grant it starts",
         {{Step::Timed, 1, true},
          {Step::Wait, 118.5, true},
          {Step::Wait, 0.8, false},
          {Step::Wait, 1.2, true}}},
        {"grant, then a timed power and its end",
         {{Step::Grant, 1.5, true}, {Step::Timed, 1, true}, {Step::Wait, 125, true}}},
        {"timed power, the grant while it runs, then its end",
         {{Step::Timed, 1, true}, {Step::Grant, 1.5, true}, {Step::Wait, 125, true}}},
        {"grant pending when the timed power starts",
         {{Step::Grant, 0.2, false}, {Step::Timed, 2, true}, {Step::Wait, 125, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadSalon s;
        s.begin();
        // Read before any step, so it is the speed with no bonus in it.
        const int stored = s.playerSpeed();
        for (const Step& step : c.steps) {
            if (step.kind == Step::Timed) s.watch(s.speed, "PowerUp_Speed");
            if (step.kind == Step::Grant) s.manager->StartCountdown();
            s.salon.seconds(step.seconds);
            s.expectSpeedBonus(stored, step.on, "after a step");
            EXPECT_LE(s.playerSpeed(), stored + PowerUp::kSpeedBonus);
        }
    }
}

// Protects the rule that ending a power subtracts its bonus and does not restore a value
// remembered from its start. Restoring would undo an upgrade bought in the meantime.
TEST_F(PowerUps, AnUpgradeWhileABonusRunsKeepsIt) {
    begin();
    watch(speed, "PowerUp_Speed");
    watch(capacity, "PowerUp_Capacity");
    // An upgrade resets the live values from the stored settings, then adds a running bonus back.
    store.setInt("0PlayerSpeed", 6);
    // With the capacity setting at 4 and a bonus of 10 running, the live value becomes 14. When
    // the power ends, 14 - 10 gives the new setting of 4.
    store.setInt("0Maximum_CapacityTo_Hold_Pizza", 4);
    player.movement->Speed = 6 + (salon.env0->Speed_Powerup_Used ? PowerUp::kSpeedBonus : 0);
    carrier.owner->Maximum_CapacityTo_Hold_Pizza =
        4 + (salon.env0->Capacity_Powerup_Used ? PowerUp::kCapacityBonus : 0);
    // Past the capacity power's 60 s but well inside the speed power's 120 s, so only one of the
    // two has ended.
    salon.seconds(61.0);
    EXPECT_EQ(playerCapacity(), 4) << "the end takes off what the bonus added, down to the new setting";
    // 119 s in, one second before the speed power ends.
    salon.seconds(58.0);
    expectSpeedBonus(6, true, "the timed speed power still runs");
    // 122 s in: the timed power ended at 120 s and the permanent grant followed at about 121 s, so
    // the speed is 6 + 5 again.
    salon.seconds(3.0);
    expectSpeedBonus(6, true, "its end made the +5 permanent");
}

TEST_F(PowerUps, ARestartForgetsARunningPowerAndASwitchEndsItCleanly) {
    begin();
    const int storedSpeed = playerSpeed();
    const int storedCapacity = playerCapacity();
    watch(speed, "PowerUp_Speed");
    watch(capacity, "PowerUp_Capacity");
    salon.seconds(1.0);
    // Makes sure the displays are in use before the switch, or the later checks that they are
    // hidden would prove nothing.
    ASSERT_TRUE(speedDisplay->activeSelf());

    // The player switches salon while both run.
    salon.env0->gameObject().setActive(false);
    // No frame is run between hiding the salon and these checks, so the cleanup has to happen
    // within the setActive call. Neither salon's key may remain, or a power could carry over.
    EXPECT_FALSE(store.hasKey("Time_For_Powerups0"));
    EXPECT_FALSE(store.hasKey("Time_For_Powerups1"));
    EXPECT_FALSE(speedDisplay->activeSelf());
    EXPECT_FALSE(capacityDisplay->activeSelf());
    EXPECT_FALSE(salon.env0->Speed_Powerup_Used);
    EXPECT_FALSE(salon.env0->Capacity_Powerup_Used);
    // Both values return to exactly what they were before the videos, so each bonus was taken off
    // once.
    EXPECT_EQ(playerSpeed(), storedSpeed);
    EXPECT_EQ(playerCapacity(), storedCapacity);
    EXPECT_FALSE(speed.pad->istimeRunning);

    // A new start deletes whatever end moment was stored.
    store.setString("Time_For_Powerups1", "{\"_DateTimeLimit\":\"-8584000000000000000\"}");
    // A second salon with its own store plays the part of the next start of the game.
    PadSalon next;
    // Written before begin(), so the key is already there when the pads start up and has to be
    // removed by them.
    next.store.setString("Time_For_Powerups0", "{\"_DateTimeLimit\":\"-8584000000000000000\"}");
    next.begin();
    EXPECT_FALSE(next.store.hasKey("Time_For_Powerups0"));
}

TEST_F(PowerUps, AnEndMomentThatCannotBeBelievedEndsThePower) {
    begin();
    const int stored = playerCapacity();
    struct Case {
        const char* name;
        std::string stored;
    };
    // Three ways to be unusable: text that is not JSON, a number without the top bit that date
    // values carry, and a well-formed date five years ahead, far beyond the 60 s of the power.
    const Case cases[] = {
        {"not a record", "not json"},
        {"not a date value", "{\"_DateTimeLimit\":\"12\"}"},
        {"years away", TimeStruct::endingAt(clock.now() + std::chrono::hours(24 * 365 * 5)).toJson()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value under the key when the power starts is taken as its end moment.
        store.setString("Time_For_Powerups0", c.stored);
        watch(capacity, "PowerUp_Capacity");
        salon.frames(2);
        // Fails only if the timer is still running towards an end more than an hour away. An end
        // that cannot be read counts as 1e9 seconds, so a running timer that holds one fails too.
        EXPECT_FALSE(capacity.pad->istimeRunning && capacity.pad->Timer_For_Powerups->_Time &&
                     capacity.pad->Timer_For_Powerups->_Time->remainingSeconds(clock.now()).value_or(1e9) >
                         3600)
            << "never waits years";
        // One second more than a full power. Whether the bad end stopped it at once or was
        // replaced by a normal one, the bonus and the key must be gone by now.
        salon.seconds(61.0);
        EXPECT_EQ(playerCapacity(), stored);
        EXPECT_FALSE(store.hasKey("Time_For_Powerups0"));
        // The cases share one salon, so this outlasts the 10 s comeback and the next case starts
        // with the pad back in place.
        salon.seconds(11.0);
    }
}

} // namespace
