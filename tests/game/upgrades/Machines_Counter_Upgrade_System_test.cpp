/*
 * Drives an upgrade pad through payment, grant and display, mostly by calling its stay and exit
 * handlers directly, and once through real physics. A stay report from a still player moves coins
 * from the wallet into the current level's remaining price. When that price is zero, the next
 * report grants the level, and the pad then waits for an exit before it deals with another. The
 * pad and the station saver must hold the same asset, since the pad changes the record that the
 * saver writes. A salon is therefore opened first, then the pad, and both are closed before any
 * asset local to a test disappears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/customers/Table_Counter.h"
#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/upgrades/Counter_Upgrade_Scriptable.h"
#include "game/upgrades/Drive_Thru_Table_Upgrade_Scriptable.h"
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Packaging_Table_Upgrade_Scriptable.h"
#include "game/upgrades/Pizza_Machine_Upgrade_Scriptable.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::Player;
using salontest::RecordingStore;
using salontest::Salon;
using Type = Machines_Counterupgrade_Type;
using Levels = std::vector<Machines_Counter_Upgrade_Data_Container>;

// Fills both records, because the first run writes the design to the store while the pad works on
// the run-time record. In each level the numbers are the full price, the amount still to pay and
// the reward value.
void design(Machines_Counter_Upgrades_Base& asset, Type type, Levels levels) {
    asset.default_data_To_SAVE.upgrade_Type = type;
    asset.default_data_To_SAVE.Machines_Counter_upgrade_Data_Containers = std::move(levels);
    // As the asset files hold it: the run-time record starts as the design.
    asset.data_To_SAVE = asset.default_data_To_SAVE;
    asset.Icon_Sprites = {"level1", "level2", "level3"};
}

// The widget pointers refer to children of the pad opened last and dangle once its salon is
// closed.
struct PadTest : ::testing::Test {
    RecordingStore store;
    engine::LocalPlatform platform;
    Counter_Upgrade_Scriptable counter;
    std::unique_ptr<Salon> salon;
    std::unique_ptr<Player> player;
    Machine_Upgrade_DataSaver_Json* saver = nullptr;

    // What a pad shows.
    engine::Image* fill = nullptr;
    engine::Text* remaining = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* maxImage = nullptr;
    engine::GameObject* particles = nullptr;

    PadTest() { design(counter, Type::Counter, {{30, 30, 3}, {100, 100, 2}, {300, 300, 1}}); }

    // The player is built on the salon, so it goes first. Tests that open several salons in a loop
    // repeat this order at the end of each round, before openSalon replaces the salon.
    void TearDown() override {
        player.reset();
        salon.reset();
    }

    // A salon whose station saver lists `assets` and has made its first run.
    void openSalon(std::vector<Machines_Counter_Upgrades_Base*> assets, int environment = 0) {
        salon = std::make_unique<Salon>(store, platform.services());
        // The salon number is set before the first frame, so the keys written by the first run
        // already carry it.
        salon->use(environment);
        Environment_Manager* env = environment == 0 ? salon->env0 : salon->env1;
        auto& o = salon->staged("Station");
        saver = &o.addComponent<Machine_Upgrade_DataSaver_Json>();
        for (auto* a : assets)
            saver->Machine_Counter_Scriptables.emplace_back(a);
        env->machine_Json_Saver = saver;
        env->Machine_Counter_Upgrade_Manager = &o.addComponent<Machine_Counter_Upgrade_Manager>();
        salon->place(o);
        player = std::make_unique<Player>(*salon);
        salon->frames(1);
    }

    // Builds the pad with its display as children and places it last, because placing it already
    // shows the current level's price and icon and decides whether the pad stays active. Fields
    // set after this call are therefore too late for that first display.
    Machines_Counter_Upgrade_System& openPad(Machines_Counter_Upgrades_Base& asset, bool isCounter,
                                             engine::GameObject* station = nullptr) {
        auto& o = salon->staged("Pad");
        auto& pad = o.addComponent<Machines_Counter_Upgrade_System>();
        // The fixture or the test keeps ownership of the asset, and the saver's list names the
        // same object.
        pad.machines_Counter_Upgrades.reset(&asset);
        pad.isCounter = isCounter;
        pad.ObjToUpgrade = station;
        fill = &salon->world.createObject("Fill", &o).addComponent<engine::Image>();
        fill->fillAmount = 0.0f;
        remaining = &salon->world.createObject("Remaining", &o).addComponent<engine::Text>();
        icon = &salon->world.createObject("Icon", &o).addComponent<engine::Image>();
        maxImage = &salon->world.createObject("Max", &o);
        // Hidden to begin with, like the particles below, so that a test can tell when the pad
        // turns them on.
        maxImage->setActive(false);
        particles = &salon->world.createObject("Particles", &o);
        particles->setActive(false);
        pad.FillImage = fill;
        pad.currency_Text = remaining;
        pad.iconImage = icon;
        pad.Max_Image = maxImage;
        pad.particles = particles;
        salon->place(o);
        return pad;
    }

    // PricePaid counts down: it starts at the full price and reaches 0 when the level is paid. The
    // index is not checked, so this must not be called once the last level is granted, when
    // currentUpgrade equals the number of levels.
    int& remainingOf(Machines_Counter_Upgrades_Base& asset) {
        Data_To_SAVE& r = asset.data_To_SAVE;
        return r.Machines_Counter_upgrade_Data_Containers[r.currentUpgrade].PricePaid;
    }
};

// A remaining price above 20 is paid 10 coins at a time, and from 20 down it is paid singly. So 21
// takes one step of ten and eleven of one, while 20 takes twenty single steps. The granting report
// pays nothing, which is why it is not counted among the steps.
TEST_F(PadTest, PaymentStepsAreTenAboveTwentyThenOneUntilTheGrantOnTheNextReport) {
    struct Case {
        int remaining;
        const char* wallet;
        int tens, ones;
        bool granted;
        const char* walletAfter;
    } const cases[] = {
        {25, "100", 1, 15, true, "75"}, // 25 -> 15 in one step, then coin by coin
        {21, "100", 1, 11, true, "79"}, {20, "100", 0, 20, true, "80"},
        {30, "9", 0, 0, false, "9"}, // a 10-coin step needs 10
        {15, "5", 0, 5, false, "0"}, // pays what it can, then waits
        {1, "1", 0, 1, true, "0"},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        store.setString("Currency", c.wallet);
        design(counter, Type::Counter, {{30, c.remaining, 3}, {100, 100, 2}});
        openSalon({&counter});
        auto& pad = openPad(counter, true);
        int tens = 0, ones = 0;
        // The longest case needs 21 reports, twenty payments and the grant, so 100 is only a stop
        // for a pad that never finishes.
        for (int report = 0; report < 100 && !pad.isupgraded; ++report) {
            const int before = remainingOf(counter);
            pad.TriggerStay(*player->object);
            // A grant moves currentUpgrade on, so remainingOf would now read the next level's
            // price. The step would come out as 0 - 100 instead of a payment.
            if (pad.isupgraded) break;
            const int step = before - remainingOf(counter);
            // No change means the wallet cannot cover the next step, and further reports would not
            // alter that.
            if (step == 0) break;
            (step == 10 ? tens : ones) += 1;
            ASSERT_TRUE(step == 10 || step == 1) << c.remaining << ": step of " << step;
        }
        EXPECT_EQ(tens, c.tens) << c.remaining << " / " << c.wallet;
        EXPECT_EQ(ones, c.ones) << c.remaining << " / " << c.wallet;
        EXPECT_EQ(pad.isupgraded, c.granted) << c.remaining << " / " << c.wallet;
        EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, c.granted ? 1 : 0) << c.remaining;
        EXPECT_EQ(store.getString("Currency"), c.walletAfter) << c.remaining << " / " << c.wallet;
        player.reset();
        salon.reset();
    }
}

TEST_F(PadTest, EachStepCommitsWalletAndRemainingPriceTogetherAndShowsThem) {
    store.setString("Currency", "500");
    openSalon({&counter});
    auto& pad = openPad(counter, true);
    EXPECT_EQ(remaining->text, "30");
    EXPECT_EQ(icon->sprite, "level1");
    // Drops the commits made while the salon and the pad were opened, so the first entry is the
    // payment itself.
    store.commits.clear();

    pad.TriggerStay(*player->object);
    ASSERT_EQ(store.commits.size(), 1u);
    // Both keys have to land in one commit. Split in two, a stop between them could take the coins
    // without lowering the price, or lower the price for free.
    EXPECT_EQ(store.commits[0], (std::vector<std::string>{"0UpData11", "Currency"}));
    EXPECT_EQ(store.getString("Currency"), "490");
    EXPECT_NE(store.getString("0UpData11").find("\"PricePaid\":20"), std::string::npos);
    EXPECT_EQ(remaining->text, "20");
    // The bar shows the paid share of the full price: 30 - 20 = 10 coins out of 30.
    EXPECT_FLOAT_EQ(fill->fillAmount, 10.0f / 30.0f);
}

TEST_F(PadTest, OnlyAStillPlayerPaysButAPaidLevelIsGrantedToWhoeverStands) {
    store.setString("Currency", "500");
    openSalon({&counter});
    auto& pad = openPad(counter, true);
    auto& employee = salon->world.createObject("Employee");
    employee.setTag(Tags::Employ);

    // The same player and wallet would pay at once when standing, so the walking flag alone holds
    // the payment back here.
    player->movement->move = true;
    pad.TriggerStay(*player->object);
    pad.TriggerStay(employee);
    EXPECT_EQ(remainingOf(counter), 30) << "walking or not the player: nothing is paid";
    EXPECT_EQ(store.getString("Currency"), "500");

    // Stands in for a level paid in full earlier. The grant itself takes no coins, so an employee
    // may trigger it.
    remainingOf(counter) = 0;
    pad.TriggerStay(employee);
    EXPECT_TRUE(pad.isupgraded);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 1);
}

TEST_F(PadTest, FirstCounterUpgradeHiresTheCashierAndCompletesTheTutorialStep) {
    openSalon({&counter});
    // The counter the pad upgrades, with its cashier.
    auto& station = salon->inactive("Counter");
    auto& cashier = salon->inactive("Cashier", &station);
    auto& table = station.addComponent<Table_Counter>();
    table.CounterMan = &cashier;
    // The pad and the counter point at each other: the pad gets the station it upgrades, and the
    // table below gets the pad.
    auto& pad = openPad(counter, true, &station);
    table.upgradeSystem = &pad;
    // The tutorial that the hire completes, and the design-event component.
    auto& tutorialObject = salon->staged("Tutorial");
    auto& tutorial = tutorialObject.addComponent<FTUETutorial>();
    tutorial.tutorialData.resize(3);
    salon->env0->fTUETutorial = &tutorial;
    salon->place(tutorialObject);
    salon->world.createObject("Analytics").addComponent<CustomAnaltyics>();

    // With the price already at zero, the next stay goes straight to the grant. The wallet is
    // untouched, which is why Currency is not among the keys committed below.
    remainingOf(counter) = 0;
    store.commits.clear();
    pad.TriggerStay(*player->object);

    // If these keys were saved separately, an interrupted run could keep the new level without the
    // hired cashier or without the tutorial step.
    EXPECT_EQ(store.commits, (std::vector<std::vector<std::string>>{{"0Counter_Upgraded_for_1st_Time",
                                                                     "0TableUpgrade_1stTime", "0UpData11",
                                                                     "Counter1", "CurrentTutorial_No"}}))
        << "the whole grant lands in one commit";
    // The reward value of the first level, 3, is stored and also becomes the table's delay. The
    // fallback of -1 tells a missing key from a stored number.
    EXPECT_EQ(store.getInt("Counter1", -1), 3) << "the counter's level key holds the new selling time";
    EXPECT_EQ(store.getInt("0TableUpgrade_1stTime"), 1);
    EXPECT_TRUE(table.isCounterManActivated);
    EXPECT_TRUE(cashier.activeSelf()) << "the cashier is hired";
    EXPECT_FLOAT_EQ(table.Delay_Time_To_Give_Customer_1_Pizza, 3.0f);
    EXPECT_EQ(store.getInt("0Counter_Upgraded_for_1st_Time"), 1);
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 1);
    EXPECT_EQ(remaining->text, "100") << "the next level is shown";
    EXPECT_EQ(icon->sprite, "level2");
    EXPECT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_NE(store.getString("0UpData11").find("\"currentUpgrade\":1"), std::string::npos);

    // One level per stay: the next is paid only after the player leaves and returns.
    auto& feet = player->object->addComponent<engine::SphereCollider>();
    // The second level is now fully paid, yet the next stay leaves currentUpgrade at 1, because
    // isupgraded stays set until the exit.
    remainingOf(counter) = 0;
    pad.TriggerStay(*player->object);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 1);
    pad.onTriggerExit(feet);
    EXPECT_FALSE(pad.isupgraded);
    pad.TriggerStay(*player->object);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 2);
    EXPECT_EQ(store.getInt("Counter1"), 2);

    // Progression events are left out, so the comparison sees just the remaining names. Two levels
    // were granted by now, but the hiring event may appear only once.
    std::vector<std::string> design;
    for (const std::string& name : platform.analytics.names())
        if (name != "progression") design.push_back(name);
    EXPECT_EQ(design, (std::vector<std::string>{"T_Cashier_hired1"}))
        << "sent once, with the step after the checkpoint";
    EXPECT_EQ(store.getInt("CurrentTutorial_No"), 1) << "the second upgrade is no checkpoint";
}

TEST_F(PadTest, StationLevelKeysOfTheSecondSalonTakeTheNextMemberName) {
    // In the second salon the level key uses the name that follows the station's own type:
    // PizzaMachine, type 0, saves under Counter1, whose type is 1. Drive_thru_Table is type 3 and
    // has no later name here, so its key begins with the number 4. These keys carry no salon
    // prefix, unlike the marker keys, so the shift is what separates the two salons' levels for
    // one type.
    struct Case {
        int environment;
        Type type;
        const char* levelKey;
        const char* markerKey; // "" when the station has none
    } const cases[] = {
        {0, Type::Counter, "Counter1", "0TableUpgrade_1stTime"},
        {1, Type::Counter, "PackingTable1", "1TableUpgrade_1stTime"},
        {0, Type::PizzaMachine, "PizzaMachine1", ""},
        {1, Type::PizzaMachine, "Counter1", ""},
        {0, Type::PackingTable, "PackingTable1", "0Packaging_Table_Upgrade_1stTime"},
        {1, Type::PackingTable, "Drive_thru_Table1", "1Packaging_Table_Upgrade_1stTime"},
        {0, Type::Drive_thru_Table, "Drive_thru_Table1", "0Packaging_Table_Upgrade_1stTime"},
        {1, Type::Drive_thru_Table, "41", "1Packaging_Table_Upgrade_1stTime"},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        // Pads opened with isCounter false stay active only when the tutorial is done. It also
        // keeps the first-counter-upgrade key from being written.
        store.setInt("TutorialDone", 1);
        Counter_Upgrade_Scriptable counterAsset;
        Pizza_Machine_Upgrade_Scriptable machineAsset;
        Packaging_Table_Upgrade_Scriptable packingAsset;
        Drive_Thru_Table_Upgrade_Scriptable driveAsset;
        // Indexed by the numeric value of the type, so the order must follow the enum: pizza
        // machine 0, counter 1, packing table 2, drive-through table 3.
        Machines_Counter_Upgrades_Base* byType[] = {&machineAsset, &counterAsset, &packingAsset, &driveAsset};
        Machines_Counter_Upgrades_Base* asset = byType[static_cast<int>(c.type)];
        // The first level has nothing left to pay, so a single stay grants it and stores its
        // reward, 2.
        design(*asset, c.type, {{200, 0, 2}, {800, 800, 1}});
        openSalon({asset}, c.environment);
        auto& pad = openPad(*asset, false);
        pad.TriggerStay(*player->object);
        EXPECT_EQ(store.getInt(c.levelKey, -1), 2) << c.levelKey;
        if (*c.markerKey) EXPECT_EQ(store.getInt(c.markerKey), 1) << c.markerKey;
        EXPECT_EQ(asset->data_To_SAVE.currentUpgrade, 1) << c.levelKey;
        EXPECT_FALSE(store.hasKey(std::to_string(c.environment) + "Counter_Upgraded_for_1st_Time"))
            << c.levelKey << ": only a counter upgrade during the tutorial marks it";
        // The four assets live for one round of the loop, so the salon that refers to them must be
        // closed before the round ends.
        player.reset();
        salon.reset();
    }
}

// With two levels, the first grant sets currentUpgrade to 1, the last valid index, and the image
// appears while that level is still for sale. The second grant sets it to 2, equal to the number
// of levels, and the pad switches itself off.
TEST_F(PadTest, MaxImageShowsOnTheLastLevelAndThePadGoesAfterIt) {
    store.setString("Currency", "1000");
    design(counter, Type::Counter, {{30, 0, 3}, {100, 0, 2}});
    openSalon({&counter});
    auto& pad = openPad(counter, true);
    auto& feet = player->object->addComponent<engine::SphereCollider>();
    EXPECT_FALSE(maxImage->activeSelf());
    pad.TriggerStay(*player->object);
    EXPECT_TRUE(maxImage->activeSelf()) << "the last level is being paid";
    EXPECT_TRUE(pad.gameObject().activeSelf());
    pad.onTriggerExit(feet);
    pad.TriggerStay(*player->object);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 2);
    EXPECT_FALSE(pad.gameObject().activeSelf()) << "no level left";
    // The handler is called directly, so it runs although the pad is inactive. It must leave the
    // record alone, as there is no level at index 2.
    pad.TriggerStay(*player->object);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 2);
}

TEST_F(PadTest, BeforeTheTutorialEndsOnlyTheCounterPadStays) {
    struct Case {
        int tutorialDone;
        bool isCounter;
        bool stays;
    } const cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {1, true, true}};
    // Each case starts from an empty store and a new pad, because the choice is made once, on
    // first activation. Only the pad that is not a counter, with TutorialDone at 0, is switched
    // off.
    for (const Case& c : cases) {
        store.deleteAll();
        store.setInt("TutorialDone", c.tutorialDone);
        openSalon({&counter});
        auto& pad = openPad(counter, c.isCounter);
        EXPECT_EQ(pad.gameObject().activeSelf(), c.stays) << c.tutorialDone << c.isCounter;
        // Only the first activation of the run decides.
        pad.gameObject().setActive(true);
        EXPECT_TRUE(pad.gameObject().activeSelf());
        player.reset();
        salon.reset();
    }
}

TEST_F(PadTest, StandingOnThePadPaysEachPhysicsStepAndLeavingAllowsTheNextLevel) {
    store.setString("Currency", "1000");
    openSalon({&counter});
    auto& pad = openPad(counter, true);
    pad.gameObject().addComponent<engine::BoxCollider>().isTrigger = true;
    // Starts well away from the pad, so the two do not touch until the test moves the player onto
    // it.
    player->object->transform().setPosition({10, 0, 0});
    player->object->addComponent<engine::Rigidbody>();
    player->object->addComponent<engine::SphereCollider>().radius = 0.3f;
    salon->frames(2);

    player->object->transform().setPosition({0, 0, 0});
    // Thirty coins go as one step of 10 down to 20, then twenty single coins. The grant needs one
    // more report, and the rest of the second must pay nothing towards the next level.
    salon->seconds(1.0);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 1) << "30 coins take 21 steps, then the grant";
    EXPECT_TRUE(pad.isupgraded);
    EXPECT_EQ(store.getString("Currency"), "970");
    EXPECT_GT(pad.transform().localScale().x, 1.0f) << "the pad swells under the player";

    // Here the exit comes from the physics world rather than a direct call. It has to clear
    // isupgraded and bring the pad back to its normal size.
    player->object->transform().setPosition({10, 0, 0});
    salon->seconds(0.5);
    EXPECT_FALSE(pad.isupgraded);
    EXPECT_FLOAT_EQ(pad.transform().localScale().x, 1.0f);

    player->object->transform().setPosition({0, 0, 0});
    salon->seconds(0.5);
    EXPECT_LT(remainingOf(counter), 100) << "the next level is being paid";
}

// Counts the sounds started on it.
struct CountingOutput final : engine::AudioOutput {
    int started = 0;
    // The count goes up before it is returned, so the ids run from 1 and no two sounds share one.
    engine::VoiceId start(const engine::AudioClip&, float, bool, engine::AudioChannel) override {
        return static_cast<engine::VoiceId>(++started);
    }
    // Stopping a sound does not lower the count, so a test sees how many were ever started.
    void stop(engine::VoiceId) override {}
};

TEST_F(PadTest, APadTellsAWalkingPlayerToStandStillAndRefusesAShortWalletOncePerVisit) {
    // One stay report and what the pad must show after it. The refusal count is a running total
    // for the whole case, not the number for this step.
    struct Step {
        const char* what;
        bool moving;
        bool leave; // the player steps off, then back on, before this stay
        // After the stay:
        bool hint, red;
        int refusals; // fail sounds so far
    };
    struct Case {
        const char* name;
        int remaining;
        const char* wallet;
        std::vector<Step> steps;
    };
    // In the second case 30 is above 20, so a step costs 10 and the 9 coins are refused. Standing
    // on or walking adds no second sound, and the price stays red. Stepping off ends the visit, so
    // the next stay refuses again and the total becomes 2. In the third case the last coin is paid
    // first and the level is granted on the following stay, after which walking brings up no hint.
    const Case cases[] = {
        {"walking on it, then stopping to pay",
         30,
         "100",
         {{"walks", true, false, true, false, 0}, {"stops and pays 10", false, false, false, false, 0}}},
        {"9 coins are short of a 10-coin step: one refusal per visit",
         30,
         "9",
         {{"stands", false, false, false, true, 1},
          {"stands on", false, false, false, true, 1},
          {"walks", true, false, true, true, 1},
          {"steps off and back", false, true, false, true, 2}}},
        {"a granted level asks nothing until the player leaves",
         1,
         "1",
         {{"pays the last coin", false, false, false, false, 0},
          {"granted", false, false, false, false, 0},
          {"walks on the granted pad", true, false, false, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        store.setString("Currency", c.wallet);
        design(counter, Type::Counter, {{30, c.remaining, 3}, {100, 100, 2}});
        openSalon({&counter});
        auto& pad = openPad(counter, true);
        engine::AudioClip clip{"fail", 0.35f, 8000, {}};
        CountingOutput output;
        auto& fail = pad.gameObject().addComponent<engine::AudioSource>();
        fail.clip.reset(&clip);
        fail.setOutput(&output);
        // The hint is a child of the look object, which in turn is a child of the pad, so both go
        // away with the salon.
        auto& look = salon->world.createObject("Look", &pad.gameObject());
        auto& hint = salon->world.createObject("Hint", &look);
        hint.setActive(false);
        pad.standStillHint = &hint;
        pad.failSound = &fail;
        pad.ringLook = &look;
        auto& feet = player->object->addComponent<engine::SphereCollider>();
        // Read before the first stay, so any later difference means the pad has recoloured the
        // price.
        const glm::vec4 colour = remaining->color;

        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            // The exit comes before the stay, so the stay counts as the start of a new visit.
            if (s.leave) pad.onTriggerExit(feet);
            player->movement->move = s.moving;
            pad.TriggerStay(*player->object);
            EXPECT_EQ(hint.activeSelf(), s.hint);
            EXPECT_EQ(remaining->color != colour, s.red);
            EXPECT_EQ(output.started, s.refusals);
        }
        // The second case is still red at this point and the exit has to restore the colour. The
        // hint must be off whichever way the case ended.
        pad.onTriggerExit(feet);
        EXPECT_FALSE(hint.activeSelf());
        EXPECT_EQ(remaining->color, colour) << "leaving puts the price's colour back";
        player.reset();
        // The clip and the output are local to this round and the audio source points at both, so
        // the salon is closed while they still exist.
        salon.reset();
    }
}

} // namespace
