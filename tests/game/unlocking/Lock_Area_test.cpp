/*
 * Tests buying an area by standing on it. Each paying stay moves one step of money from the wallet
 * to the area's remaining price; once that is zero, a further stay starts the opening, which hides
 * the area, shows its item, stores its state and lets AreasHandler reveal the next one. The tests
 * create areas by kind, id and price, run a frame so they start, then mostly call stay() directly
 * to count single steps. They compare the area's fields with the stored keys, built from salon
 * number, kind and id. Stores outlive their sessions, which lets a test restart the game.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/platform_services.h"
#include "engine/save/memory_store.h"
#include "game/core/Static_Events.h"
#include "game/services/CustomAnaltyics.h"
#include "game/tutorial/FTUETutorial.h"
#include "game/unlocking/AreasHandler.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

// Remembers which keys each transaction wrote.
class CommitLog final : public engine::SaveStore {
public:
    std::vector<std::set<std::string>> commits;

protected:
    // Reporting success lets the store treat the write as done. Keeping the keys in a set makes
    // the comparison independent of the order they were written in.
    bool persist(const Pending& pending, std::string&) override {
        commits.emplace_back(pending.keys.begin(), pending.keys.end());
        return true;
    }
};

// The store is declared first because the session is built on it and has to be destroyed before
// it.
struct LockAreaTest : ::testing::Test {
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon = std::make_unique<SalonSession>(store);

    void SetUp() override {
        // Areas are revealed once the tutorial is done, so that is the default here; a test about
        // the tutorial sets the key back to 0.
        store.setInt("TutorialDone", 1);
        salon->startWithoutEnvironment();
    }
    // Reads the saved price, for comparison with the area's own priceCount.
    int remainingStored(const Lock_Area& a) { return salon->prefs->Get_Remaining_Price_Locker(a); }
};

TEST_F(LockAreaTest, PaysInStepsOfOneUpToTwentyAndOfFiveAbove) {
    struct Case {
        int price;
        int fives, ones;
    };
    // The step depends on what remains before it. 21 pays one 5 and lands on 16, which goes in
    // ones; 100 pays sixteen fives down to 20, then twenty ones.
    const Case cases[] = {{15, 0, 15}, {20, 0, 20}, {21, 1, 16}, {22, 1, 17}, {100, 16, 20}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price));
        salon->setWallet("100000");
        // The session is shared by all cases, so the note counter starts again from 0 for each
        // price.
        salon->collector->currentX = 0;
        Lock_Area& a = salon->area("Area" + std::to_string(id), LokerType::CuttingChairs, id, c.price);
        ++id;
        salon->frames(1); // start: stores the full price as the remaining one
        ASSERT_EQ(remainingStored(a), c.price);

        std::vector<int> steps;
        int wallet = 100000;
        // The limit of 200 ends the loop if the price ever stops falling; the longest case needs
        // 36 steps.
        while (a.priceCount > 0 && steps.size() < 200) {
            const int before = a.priceCount;
            salon->stay(a);
            const int now = std::stoi(salon->storedWallet());
            ASSERT_EQ(wallet - now, before - a.priceCount) << "the wallet pays exactly the step";
            ASSERT_EQ(remainingStored(a), a.priceCount) << "every step is stored";
            steps.push_back(before - a.priceCount);
            wallet = now;
        }
        std::vector<int> expected(static_cast<std::size_t>(c.fives), 5);
        expected.insert(expected.end(), static_cast<std::size_t>(c.ones), 1);
        EXPECT_EQ(steps, expected);
        // Three notes thrown in turn, one per step.
        EXPECT_EQ(salon->collector->currentX, (static_cast<int>(steps.size()) - 1) % 3 + 1);
        EXPECT_FLOAT_EQ(a.FillImage->fillAmount, 1.0f);
        EXPECT_EQ(a.currency_Text->text, "0");
    }
}

TEST_F(LockAreaTest, NoStepWhileTheWalletHoldsLessThanTheStep) {
    struct Case {
        const char* wallet;
        int remaining;
        bool pays;
    };
    // A wallet of 4 cannot pay towards 21, where the step is 5, although 1 is enough towards 5.
    // The 30-digit wallet is larger than any built-in integer, so it must be compared and reduced
    // without being converted to one.
    const Case cases[] = {{"3", 30, false}, {"4", 21, false}, {"5", 30, true},
                          {"0", 5, false},  {"1", 5, true},   {"123456789012345678901234567890", 30, true}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("wallet ") + c.wallet + ", remaining " + std::to_string(c.remaining));
        salon->setWallet(c.wallet);
        Lock_Area& a = salon->area("Area" + std::to_string(id), LokerType::WashChairs, id, c.remaining);
        ++id;
        salon->frames(1);
        // Started by hand so that a refusal has a sound to stop; a paying step leaves it playing.
        salon->sounds->cashDropsource->play();
        salon->stay(a);
        EXPECT_EQ(a.priceCount < c.remaining, c.pays);
        EXPECT_EQ(remainingStored(a), a.priceCount);
        // Compared as text, which also works for the wallet that fits no integer.
        EXPECT_EQ(salon->storedWallet() == c.wallet, !c.pays);
        EXPECT_EQ(salon->sounds->cashDropsource->isPlaying(), c.pays)
            << "a refused step stops the cash sound";
    }
}

TEST_F(LockAreaTest, OnlyThePlayerStandingStillPays) {
    salon->setWallet("100");
    Lock_Area& a = salon->area("Area", LokerType::counter, 1, 20);
    salon->frames(1);

    salon->movement->move = true;
    salon->sounds->cashDropsource->play();
    salon->stay(a);
    EXPECT_EQ(a.priceCount, 20) << "walking over the area pays nothing";
    EXPECT_FALSE(salon->sounds->cashDropsource->isPlaying());

    // An employee, and a tagged player without a connector, pay nothing either.
    engine::GameObject& employee = salon->world.createObject("Employee");
    employee.setTag(Tags::Employ);
    // The employee's connector leads to the player's own movement, which stands still below, so
    // the tag is what keeps it from paying.
    employee.addComponent<Character::Scripts::Character_Connector>().CharacterMovement = salon->movement;
    engine::GameObject& bare = salon->world.createObject("Bare");
    bare.setTag(Tags::Player);
    // Standing still rules out movement as the reason why the next two stays pay nothing.
    salon->movement->move = false;
    salon->stay(a, employee);
    salon->stay(a, bare);
    EXPECT_EQ(a.priceCount, 20);

    // The same area now takes 1 from the real player, so the earlier stays failed because of who
    // stood there.
    salon->stay(a);
    EXPECT_EQ(a.priceCount, 19);
    EXPECT_TRUE(salon->sounds->cashDropsource->isPlaying());
    EXPECT_EQ(a.character_Connector, salon->connector);
    EXPECT_EQ(salon->storedWallet(), "99");

    // Leaving stops the sound at once.
    a.trigger_Stay->TriggerExitEvent.raise(*salon->player);
    EXPECT_FALSE(salon->sounds->cashDropsource->isPlaying());
}

// Counts the sounds started on it.
struct CountingOutput final : engine::AudioOutput {
    int started = 0;
    engine::VoiceId start(const engine::AudioClip&, float, bool, engine::AudioChannel) override {
        // Ids begin at 1, and the latest id equals the number of sounds started.
        return static_cast<engine::VoiceId>(++started);
    }
    void stop(engine::VoiceId) override {}
};

// An area with what a ring tells the player on it: the hint, the fail sound
// and the drawing that shakes.
struct RingFeedbackTest : LockAreaTest {
    CountingOutput output;
    engine::GameObject* hint = nullptr;
    engine::GameObject* look = nullptr;

    // The salon goes first: its fail sounds still play into the output.
    void TearDown() override { salon.reset(); }

    // Creates the area inactive, attaches the hint, fail sound and drawing, and only then
    // activates it, so they are in place when the area starts. The hint hangs under the drawing
    // and the drawing under the area: a shake moves the first two and leaves the zone where it is.
    Lock_Area& ring(int price) {
        Lock_Area& a = salon->area("Ring", LokerType::CuttingChairs, 1, price, false);
        look = &salon->world.createObject("Look", &a.gameObject());
        look->transform().setLocalPosition({0, 0.05f, 0});
        hint = &salon->world.createObject("Hint", look);
        hint->setActive(false);
        auto& fail = a.gameObject().addComponent<engine::AudioSource>();
        fail.clip.reset(&salon->sound);
        fail.setOutput(&output);
        // White is the resting colour that red() compares with, so it has to be set before the
        // area starts.
        a.currency_Text->color = {1, 1, 1, 1};
        a.standStillHint = hint;
        a.failSound = &fail;
        a.ringLook = look;
        a.gameObject().setActive(true);
        salon->frames(1);
        return a;
    }
    // Any colour other than the resting white counts as red.
    bool red(const Lock_Area& a) const { return a.currency_Text->color != glm::vec4(1, 1, 1, 1); }
    bool shaking() { return salon->tweens.isTweening(look->transform()); }
};

TEST_F(RingFeedbackTest, WalkingShowsTheHintAndAShortWalletRefusesOncePerVisit) {
    // One stay and the state expected after it. The steps of a case share one area, so a row
    // builds on the ones before it.
    struct Step {
        const char* what;
        bool moving;
        const char* wallet; // nullptr: as it is
        bool leave;         // the player steps off, then back on, before this stay
        // After the stay:
        bool hint, red;
        int refusals; // fail sounds and shakes so far
    };
    struct Case {
        const char* name;
        int price;
        std::vector<Step> steps;
    };
    // With a price of 10 and a wallet of 2, two stays pay 1 each and the third is refused with 8
    // still owed. Hint and red are independent: walking on after a refusal shows the hint while
    // the price stays red. A refusal is counted once until the player leaves, even if a payment
    // came in between.
    const Case cases[] = {
        {"walking on it, then stopping to pay",
         10,
         {{"walks", true, "100", false, true, false, 0},
          {"still walking", true, nullptr, false, true, false, 0},
          {"stops and pays", false, nullptr, false, false, false, 0}}},
        {"an empty wallet refuses once, and again after stepping back on",
         10,
         {{"stands", false, "0", false, false, true, 1},
          {"stands on", false, nullptr, false, false, true, 1},
          {"stands on", false, nullptr, false, false, true, 1},
          {"steps off and back", false, nullptr, true, false, true, 2}}},
        {"pays what it can, then refuses",
         10,
         {{"pays 1", false, "2", false, false, false, 0},
          {"pays 1", false, nullptr, false, false, false, 0},
          {"short", false, nullptr, false, false, true, 1},
          {"short", false, nullptr, false, false, true, 1}}},
        {"above 20 the step is 5, so 3 is short", 30, {{"short of 5", false, "3", false, false, true, 1}}},
        {"walking while short shows the hint; stopping refuses",
         10,
         {{"walks", true, "0", false, true, false, 0},
          {"stops", false, nullptr, false, false, true, 1},
          {"walks again", true, nullptr, false, true, true, 1},
          {"stops again", false, nullptr, false, false, true, 1}}},
        {"money again: the price turns back to its colour",
         10,
         {{"short", false, "0", false, false, true, 1},
          {"pays", false, "5", false, false, false, 1},
          {"short again, no second refusal", false, "0", false, false, true, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old session must go before its store is wiped, and the new one must find
        // TutorialDone already set.
        salon.reset();
        store.deleteAll();
        store.setInt("TutorialDone", 1);
        salon = std::make_unique<SalonSession>(store);
        salon->startWithoutEnvironment();
        // The output belongs to the fixture and outlives the session, so its count is cleared for
        // each case.
        output.started = 0;
        Lock_Area& a = ring(c.price);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            if (s.wallet) salon->setWallet(s.wallet);
            // Leaving ends the visit, which allows the next short stay to refuse again.
            if (s.leave) a.trigger_Stay->TriggerExitEvent.raise(*salon->player);
            salon->movement->move = s.moving;
            const int before = a.priceCount;
            salon->stay(a);
            EXPECT_EQ(hint->activeSelf(), s.hint);
            EXPECT_EQ(red(a), s.red);
            EXPECT_EQ(output.started, s.refusals) << "one fail sound per refusal";
            if (s.red) EXPECT_EQ(a.priceCount, before) << "a refusal takes nothing";
        }
        // Leaving puts everything back.
        a.trigger_Stay->TriggerExitEvent.raise(*salon->player);
        EXPECT_FALSE(hint->activeSelf());
        EXPECT_FALSE(red(a));
    }
}

TEST_F(RingFeedbackTest, ARefusalShakesTheDrawingOnceAndItComesBackToRest) {
    salon->setWallet("0");
    Lock_Area& a = ring(10);
    // The exact local position is kept, because the shake must end on it and not merely near it.
    const glm::vec3 rest = look->transform().localPosition();
    const glm::vec3 zone = a.transform().position();
    salon->stay(a);
    EXPECT_TRUE(shaking());
    salon->frames(6); // within the shake
    EXPECT_NE(look->transform().localPosition(), rest);
    EXPECT_EQ(a.transform().position(), zone) << "the zone itself never moves";
    // Still the same visit: this stay is refused too but must not start a second shake. Half a
    // second is enough for the first to finish.
    salon->stay(a);
    salon->seconds(0.5);
    EXPECT_FALSE(shaking()) << "one shake per visit";
    EXPECT_EQ(look->transform().localPosition(), rest);

    // Stepping off mid-shake puts the drawing back at once.
    a.trigger_Stay->TriggerExitEvent.raise(*salon->player);
    // The exit above began a new visit, so with the wallet still empty this stay refuses and
    // shakes again.
    salon->stay(a);
    salon->frames(3);
    a.trigger_Stay->TriggerExitEvent.raise(*salon->player);
    EXPECT_FALSE(shaking());
    EXPECT_EQ(look->transform().localPosition(), rest);

    // An area that goes away (bought, or the salon left) drops its hint and red.
    salon->movement->move = true;
    salon->stay(a);
    ASSERT_TRUE(hint->activeSelf());
    // No exit event is raised here; deactivation alone has to clear the feedback.
    a.gameObject().setActive(false);
    EXPECT_FALSE(hint->activeSelf());
}

TEST(LockAreaStore, WalletAndRemainingPriceOfOneStepCommitTogether) {
    CommitLog store;
    store.setInt("TutorialDone", 1);
    SalonSession salon(store);
    salon.startWithoutEnvironment();
    salon.setWallet("50");
    Lock_Area& a = salon.area("Area", LokerType::CuttingChairs, 2, 25);
    salon.frames(1);
    // The key holding DefaultPrice is a marker that a remaining price exists. Storing both at once
    // means the marker cannot be found without its price.
    EXPECT_EQ(store.commits.back(),
              (std::set<std::string>{"0DefaultPriceCuttingChairs2", "0Remaining_PriceCuttingChairs2"}))
        << "the marker and the first remaining price are stored together";

    for (int step = 0; step < 3; ++step) {
        const std::size_t before = store.commits.size();
        salon.stay(a);
        // Were wallet and price stored separately, a stop between the two could take the money
        // without lowering the price, or the reverse.
        ASSERT_EQ(store.commits.size(), before + 1) << "one transaction per step";
        EXPECT_EQ(store.commits.back(),
                  (std::set<std::string>{"Currency", "0Remaining_PriceCuttingChairs2"}));
    }
    // 25 pays 5 and reaches 20, then 1 and 1, leaving 18; the wallet goes from 50 to 43.
    EXPECT_EQ(a.priceCount, 25 - 5 - 1 - 1);
    EXPECT_EQ(store.getString("Currency"), "43");
}

TEST(LockAreaStore, AHalfPaidAreaResumesAfterARestart) {
    engine::MemoryStore store;
    store.setInt("TutorialDone", 1);
    {
        // This session ends with the block, before the store is reopened as after a restart.
        SalonSession salon(store);
        salon.startWithoutEnvironment();
        salon.setWallet("40");
        Lock_Area& a = salon.area("Area", LokerType::CuttingChairs, 2, 30);
        salon.frames(1);
        for (int i = 0; i < 4; ++i)
            salon.stay(a); // 5, 5, then 1, 1: 12 paid
        ASSERT_EQ(a.priceCount, 18);
    }
    // From here on the test uses the store handed back by reopen(), not the one the first session
    // wrote to.
    std::unique_ptr<engine::MemoryStore> disk = store.reopen();
    EXPECT_EQ(disk->getInt("0DefaultPriceCuttingChairs2"), 1) << "the marker never holds a price";
    EXPECT_EQ(disk->getInt("0Remaining_PriceCuttingChairs2"), 18);
    EXPECT_EQ(disk->getString("Currency"), "28");

    SalonSession again(*disk);
    again.startWithoutEnvironment();
    // The same kind and id lead to the same keys, which is how the area finds its earlier
    // payments.
    Lock_Area& a = again.area("Area", LokerType::CuttingChairs, 2, 30);
    EXPECT_EQ(a.priceCount, 30) << "not read before it starts";
    again.frames(1);
    EXPECT_EQ(a.priceCount, 18);
    EXPECT_EQ(a.currency_Text->text, "18");
    // The bar shows the paid share: 30 - 18 = 12 of 30, or 0.4.
    EXPECT_FLOAT_EQ(a.FillImage->fillAmount, 12.0f / 30.0f);
    EXPECT_EQ(again.wallet->currentCurrency, "28");
    again.stay(a);
    EXPECT_EQ(a.priceCount, 17) << "18 is at most 20: steps of 1 from here";
}

// A stored remaining price is anybody's number: it is read held within the
// area's price. At 0 or below the area is paid and opens; above the price it
// is paid from the full price.
TEST_F(LockAreaTest, AStoredRemainingPriceIsReadWithinTheAreasPrice) {
    struct Case {
        int stored;
        int remaining;
        const char* shown;
        float fill;
    };
    // The fill follows the clamped value: 12 left of 30 gives 18 / 30 = 0.6, while 31 and INT_MAX
    // are held at 30 and give 0. The rows with INT_MIN and INT_MAX check the ends of the int
    // range.
    const Case cases[] = {{INT_MIN, 0, "0", 1.0f},  {-1, 0, "0", 1.0f},   {0, 0, "0", 1.0f},
                          {12, 12, "12", 0.6f},     {30, 30, "30", 0.0f}, {31, 30, "30", 0.0f},
                          {INT_MAX, 30, "30", 0.0f}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Created inactive, because the stored price must be in place before the area starts and
        // reads it.
        Lock_Area& a = salon->area("Door" + std::to_string(id), LokerType::environment, id, 30, false);
        // The key under which an opened area is recorded: salon 0, the kind's name and the id.
        const std::string state = "0environment" + std::to_string(id);
        ++id;
        // Without the marker the area would count as new and store its full price over the value
        // under test.
        salon->prefs->set_Default_Price_Locker(a, 1);
        salon->prefs->set_Remaining_Price_Locker(a, c.stored);
        a.gameObject().setActive(true);
        salon->frames(1);
        EXPECT_EQ(a.priceCount, c.remaining);
        EXPECT_EQ(a.currency_Text->text, c.shown);
        EXPECT_FLOAT_EQ(a.FillImage->fillAmount, c.fill);

        salon->setWallet("100");
        salon->stay(a);
        // Just over the 0.3 seconds that an opening waits.
        salon->seconds(0.35);
        if (c.remaining == 0) {
            EXPECT_EQ(store.getInt(state), 1) << "a paid area opens";
            EXPECT_EQ(salon->storedWallet(), "100") << "and costs nothing more";
        } else {
            // 30 is above 20 and pays 5, leaving 95 in the wallet; 12 pays 1 and leaves 99.
            const int step = c.remaining > 20 ? 5 : 1;
            EXPECT_EQ(a.priceCount, c.remaining - step);
            EXPECT_EQ(remainingStored(a), c.remaining - step);
            EXPECT_EQ(salon->storedWallet(), std::to_string(100 - step));
            EXPECT_EQ(store.getInt(state), 0);
        }
    }
}

TEST_F(LockAreaTest, OpeningShowsTheItemStoresTheStateAndRevealsTheNextArea) {
    Lock_Area& a = salon->area("A", LokerType::counter, 1, 10);
    // A price of 2 takes two stays of 1, which brings the wallet of 10 down to 8.
    Lock_Area& b = salon->area("B", LokerType::CuttingChairs, 1, 2);
    Lock_Area& c = salon->area("C", LokerType::StorageRoom, 1, 15, false);
    // Marks A as already bought before the handler makes its check.
    salon->prefs->SetTableAvailable(a, 1);
    engine::GameObject& handlerObject = salon->hidden("Areas");
    AreasHandler& handler = handlerObject.addComponent<AreasHandler>();
    // The list order is the order of revealing: the handler passes the bought A and stops at B.
    // The list is filled before the object is activated, since activation starts the wait for the
    // check.
    handler.lockAreas = {&a, &b, &c};
    handlerObject.setActive(true);

    salon->seconds(0.4);
    EXPECT_TRUE(a.gameObject().activeSelf()) << "the check waits half a second";
    salon->seconds(0.2);
    EXPECT_FALSE(a.gameObject().activeSelf()) << "bought: the area hides";
    EXPECT_TRUE(a.Item_Prefab->activeSelf()) << "and what it guards shows";
    EXPECT_TRUE(b.gameObject().activeSelf());
    EXPECT_FALSE(b.Item_Prefab->activeSelf());
    EXPECT_FALSE(c.gameObject().activeSelf()) << "only the first unbought area is revealed";
    EXPECT_EQ(b.areasHandler, &handler);

    int chairFree = 0;
    // The counter's address identifies the listener, and the same address removes it at the end.
    // It must be removed while the local variable is still alive.
    salon->world.game.events.ChairFree.add(&chairFree, [&chairFree] { ++chairFree; });
    salon->setWallet("10");
    salon->stay(b);
    salon->stay(b);
    ASSERT_EQ(b.priceCount, 0);
    salon->stay(b); // paid: the opening starts
    salon->stay(b); // and is not started twice
    // 0.25 and then 0.1 seconds put one look on each side of the 0.3 second wait.
    salon->seconds(0.25);
    EXPECT_TRUE(b.gameObject().activeSelf()) << "the opening waits 0.3 s";
    salon->seconds(0.1);
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_TRUE(b.Item_Prefab->activeSelf());
    EXPECT_EQ(store.getInt("0CuttingChairs1"), 1);
    EXPECT_EQ(chairFree, 1) << "a chair area opening wakes waiting customers once";
    EXPECT_TRUE(c.gameObject().activeSelf()) << "opening B reveals C";
    EXPECT_TRUE(salon->sounds->UnlockAudiosource->isPlaying());
    EXPECT_EQ(salon->storedWallet(), "8");
    salon->world.game.events.ChairFree.remove(&chairFree);

    // The same kind and id are another area in the other salon.
    salon->gm->current_Environment_Manager = salon->env1;
    EXPECT_FALSE(salon->prefs->check_Table_Availability(b));
}

TEST_F(LockAreaTest, LeavingTheSalonWithinHalfASecondSkipsTheCheck) {
    Lock_Area& a = salon->area("A", LokerType::counter, 1, 10);
    Lock_Area& b = salon->area("B", LokerType::counter, 2, 10, false);
    salon->prefs->SetTableAvailable(a, 1);
    engine::GameObject& handlerObject = salon->hidden("Areas");
    handlerObject.addComponent<AreasHandler>().lockAreas = {&a, &b};
    handlerObject.setActive(true);
    // Well short of the half second, so the check is still pending when the salon is left.
    salon->seconds(0.2);
    // The salon is left: its objects go inactive and the other salon is current.
    handlerObject.setActive(false);
    salon->gm->current_Environment_Manager = salon->env1;
    // Ample time for the check to run if deactivating the handler had not cancelled it.
    salon->seconds(1.0);
    EXPECT_TRUE(a.gameObject().activeSelf()) << "not judged by the other salon's keys";
    EXPECT_FALSE(a.Item_Prefab->activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(LockAreaTest, BeforeTheTutorialEndsNoAreaIsRevealed) {
    // Replaces the value from SetUp before the handler is activated.
    store.setInt("TutorialDone", 0);
    Lock_Area& a = salon->area("A", LokerType::counter, 1, 10, false);
    engine::GameObject& handlerObject = salon->hidden("Areas");
    handlerObject.addComponent<AreasHandler>().lockAreas = {&a};
    handlerObject.setActive(true);
    salon->seconds(1.0);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(a.Item_Prefab->activeSelf());
}

TEST_F(LockAreaTest, AnyoneOnAPaidAreaOpensItAndTheEntranceMarksTheFirstEntry) {
    Lock_Area& door = salon->area("Door", LokerType::environment, 1, 10, false);
    salon->prefs->set_Default_Price_Locker(door, 1);
    salon->prefs->set_Remaining_Price_Locker(door, 0); // the game closed during the opening wait
    door.gameObject().setActive(true);
    salon->frames(1);
    ASSERT_EQ(door.priceCount, 0);

    engine::GameObject& employee = salon->world.createObject("Employee");
    employee.setTag(Tags::Employ);
    // This employee has no connector and the area asks for no money, so opening a paid area needs
    // neither the player nor a wallet.
    salon->stay(door, employee);
    salon->seconds(0.35);
    EXPECT_FALSE(door.gameObject().activeSelf());
    EXPECT_EQ(store.getInt("0environment1"), 1);
    // Opening an environment area also records the first entry, and under the number of its own
    // salon alone.
    EXPECT_EQ(store.getInt("0Entered_1stTime"), 1);
    EXPECT_FALSE(store.hasKey("1Entered_1stTime"));
}

TEST(LockAreaTutorial, OpeningsReportTheirDesignEventAndAdvanceTheTutorialUntilItIsDone) {
    struct Case {
        LokerType type;
        int tutorialDone;
        std::vector<std::string> events;
    };
    // The number at the end of an event is the step before the checkpoint: the event says 3 while
    // the counter moves on to 4. The steamer and storage rows send no event yet still advance the
    // tutorial. Once the tutorial is done, the environment area goes on reporting and the other
    // kinds tried fall silent.
    const Case cases[] = {
        {LokerType::environment, 0, {"T_Door_Unlocked3"}},
        {LokerType::PlayerUpgradeCounter, 0, {"T_Player_Upgrade_Counter_Unlocked3"}},
        {LokerType::HRUpgradeCounter, 0, {"T_HR_Upgrade_Counter_Unlocked3"}},
        {LokerType::counter, 0, {"T_Reception_Counter_Unlocked3"}},
        {LokerType::CuttingChairs, 0, {"T_Cutting_Chair Unlocked3"}},
        {LokerType::WashChairs, 0, {"T_WashChairs Unlocked3"}},
        {LokerType::MassageChairs, 0, {"T_MassageChairs Unlocked3"}},
        {LokerType::SteamerChairs, 0, {}},
        {LokerType::StorageRoom, 0, {}},
        {LokerType::environment, 1, {"T_Door_Unlocked3"}},
        {LokerType::counter, 1, {}},
        {LokerType::WashChairs, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumNames<LokerType>::names[static_cast<int>(c.type)]) +
                     ", TutorialDone " + std::to_string(c.tutorialDone));
        // A new store, platform and session for each row, so neither events nor the step number
        // carry over.
        engine::MemoryStore store;
        store.setInt("TutorialDone", c.tutorialDone);
        store.setInt("CurrentTutorial_No", 3);
        engine::LocalPlatform platform;
        SalonSession salon(store);
        salon.world.setPlatform(&platform.services());
        salon.startWithoutEnvironment();
        salon.world.createObject("DesignEvents").addComponent<CustomAnaltyics>();
        engine::GameObject& tutorialObject = salon.hidden("Tutorial");
        FTUETutorial& tutorial = tutorialObject.addComponent<FTUETutorial>();
        // Ten steps keep the move from 3 to 4 clear of the last one, so the checkpoint does not
        // end the tutorial.
        tutorial.tutorialData.resize(10);
        salon.env0->fTUETutorial = &tutorial;
        tutorialObject.setActive(true);

        // A price of 0 lets a single stay open the area without any money.
        Lock_Area& a = salon.area("Area", c.type, 1, 0);
        salon.frames(1);
        salon.stay(a);
        salon.seconds(0.35);
        ASSERT_FALSE(a.gameObject().activeSelf());

        std::vector<std::string> events;
        // Other analytics share this record; the names under test are those that start with T_.
        for (const engine::AnalyticsEvent& e : platform.analytics.events())
            if (e.name.rfind("T_", 0) == 0) events.push_back(e.name);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(store.getInt("CurrentTutorial_No"), c.tutorialDone ? 3 : 4) << "the tutorial's checkpoint";
    }
}

TEST_F(LockAreaTest, IconFollowsTheKind) {
    struct Case {
        LokerType type;
        const char* icon;
    };
    // The environment and both upgrade counters share the Lock icon; the other kinds have one of
    // their own.
    const Case cases[] = {{LokerType::counter, "Reception"},         {LokerType::environment, "Lock"},
                          {LokerType::PlayerUpgradeCounter, "Lock"}, {LokerType::HRUpgradeCounter, "Lock"},
                          {LokerType::CuttingChairs, "Barber"},      {LokerType::WashChairs, "Hairwash"},
                          {LokerType::MassageChairs, "Massage"},     {LokerType::SteamerChairs, "Steamer"},
                          {LokerType::StorageRoom, "Storageroom"}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // Kept inactive until all seven icons are attached, as the area picks its icon when it
        // starts.
        Lock_Area& a = salon->area("Area" + std::to_string(id), c.type, id, 10, false);
        ++id;
        engine::GameObject* o = &a.gameObject();
        auto icon = [&](const char* name) { return &salon->world.createObject(name, o); };
        a.HairwashArea = icon("Hairwash");
        a.StorageroomArea = icon("Storageroom");
        a.BarberArea = icon("Barber");
        a.MassageArea = icon("Massage");
        a.ReceptionArea = icon("Reception");
        a.SteamerArea = icon("Steamer");
        a.Lock = icon("Lock");
        o->setActive(true);
        std::vector<std::string> shown;
        // Collecting whatever is visible and comparing the whole list proves that the right icon
        // shows and the other six are hidden.
        for (engine::GameObject* i : {a.HairwashArea, a.StorageroomArea, a.BarberArea, a.MassageArea,
                                      a.ReceptionArea, a.SteamerArea, a.Lock})
            if (i->activeSelf()) shown.push_back(i->name());
        EXPECT_EQ(shown, std::vector<std::string>{c.icon});
    }
}

TEST_F(LockAreaTest, AFreeAreaShowsAsPaidAndOpens) {
    Lock_Area& a = salon->area("Free", LokerType::StorageRoom, 1, 0);
    salon->frames(1);
    EXPECT_FLOAT_EQ(a.FillImage->fillAmount, 1.0f) << "no division by a zero price";
    // Nothing is owed, so the first stay already starts the opening.
    salon->stay(a);
    salon->seconds(0.35);
    EXPECT_EQ(store.getInt("0StorageRoom1"), 1);
}

TEST_F(LockAreaTest, RevealingAnAreaShowsItToTheCameraForASecond) {
    salon->camera->target = &salon->player->transform();
    Lock_Area& a = salon->area("A", LokerType::counter, 1, 10);
    // The looks at 0.9 and 1.1 seconds bracket the moment, one second after the area appears, when
    // the camera turns to it. The look at 2.1 finds it back on the player.
    salon->seconds(0.9);
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
    salon->seconds(0.2);
    EXPECT_EQ(salon->camera->target, &a.transform());
    salon->seconds(1.0);
    EXPECT_EQ(salon->camera->target, &salon->player->transform());

    // Hidden while the camera looks at it: the camera goes back to the player.
    a.gameObject().setActive(false);
    // Activating the area again starts the one-second wait anew.
    a.gameObject().setActive(true);
    salon->seconds(1.1);
    ASSERT_EQ(salon->camera->target, &a.transform());
    // The camera must return at once, since a hidden area can no longer end the look by itself.
    a.gameObject().setActive(false);
    EXPECT_EQ(salon->camera->target, &salon->player->transform());
}

// The whole path through the engine: zones, stays once per physics step, the
// swell on entering and the shrink on leaving.
TEST_F(LockAreaTest, StandingOnTheZonePaysEachPhysicsStepAndTheAreaSwells) {
    salon->setWallet("1000");
    Lock_Area& a = salon->area("Zone", LokerType::counter, 1, 100, false);
    auto& box = a.gameObject().addComponent<engine::BoxCollider>();
    // A trigger reports contact without pushing the player off the zone.
    box.isTrigger = true;
    a.gameObject().setActive(true);
    // Far outside the zone, so the price is still whole when the area and the colliders have
    // started.
    salon->player->transform().setPosition({20, 0, 0});
    salon->player->addComponent<engine::Rigidbody>();
    salon->player->addComponent<engine::SphereCollider>().radius = 0.4f;
    salon->frames(2);
    ASSERT_EQ(a.priceCount, 100);

    salon->player->transform().setPosition({0, 0, 0});
    // The full price takes 36 steps, sixteen of 5 and twenty of 1, so after half a second the
    // payment should be under way but not finished.
    salon->seconds(0.5);
    EXPECT_LT(a.priceCount, 100);
    EXPECT_GT(a.priceCount, 0);
    EXPECT_NEAR(a.transform().localScale().x, 1.25f, 1e-4f);

    salon->player->transform().setPosition({20, 0, 0});
    // A few frames let the physics notice the exit before the price is noted as final.
    salon->frames(3);
    const int left = a.priceCount;
    salon->seconds(0.5);
    EXPECT_EQ(a.priceCount, left) << "paying stops when the player leaves";
    // Leaving shrinks the area from 1.25 back to its normal size.
    EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(remainingStored(a), left);
}

} // namespace
