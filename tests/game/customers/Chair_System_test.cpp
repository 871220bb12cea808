/*
 * Tests a chair from activation through service, supplies, trash and tutorial steps to its reset.
 * The fixture's helpers drive it: addChair builds and activates a chair, dropItem stocks it,
 * seatCustomer seats a customer, and stepping time lets the service run. The results are read
 * where they end up: on the work desk's queues, the employee roster, the tip pile, the save store
 * and the icons. Many tests go on from the state of their earlier steps, so the order of those
 * steps matters.
 */
#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairSetup;
using chairtest::Character;

struct ChairSystemTest : chairtest::ChairFixture {};

TEST_F(ChairSystemTest, ActivationAnnouncesTheChair) {
    const struct {
        const char* name;
        bool automatic;
        bool listedToFill;
    } cases[] = {{"manual", false, true}, {"automatic", true, false}};
    for (const auto& c : cases) {
        // Both cases add their chair to the same world, so the raises are compared as a difference
        // and the kind is read from the end of the list.
        const int raisesBefore = chairFreeRaises;
        auto& p = addChair({.kind = 4, .automatic = c.automatic, .seats = 2});
        EXPECT_EQ(chairFreeRaises, raisesBefore + 1) << c.name << ": waiting customers try again";
        EXPECT_EQ(registry->UnlockIds.back(), 4) << c.name;
        EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), c.listedToFill ? 1 : 0) << c.name;
        if (p.store) {
            EXPECT_EQ(p.store->sys, p.chair) << c.name;
        }
    }
}

TEST_F(ChairSystemTest, ActivationCopiesTrashThrowingToEverySeat) {
    auto& p = addChair({.seats = 3});
    // The copy is made on activation, so changing the flag on a chair that stays active would not
    // show what is tested here.
    p.chair->gameObject().setActive(false);
    p.chair->Garbage_Throw = false;
    p.chair->gameObject().setActive(true);
    for (Chair_Positions* seat : p.seats)
        EXPECT_FALSE(seat->Garbage_Throw);
}

// Coming back to the salon activates every chair again.
TEST_F(ChairSystemTest, ReactivationNeitherDoublesNorListsAStockedChairToFill) {
    auto& p = addChair();
    p.chair->gameObject().setActive(false);
    p.chair->gameObject().setActive(true);
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 1) << "still empty: listed once";

    // Stocking the chair takes it off the list; the second round then shows that activation looks
    // at the stock before it lists the chair again.
    dropItem(p);
    ASSERT_EQ(listed(desk->Chairs_To_Fill, p.chair), 0);
    p.chair->gameObject().setActive(false);
    p.chair->gameObject().setActive(true);
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 0) << "a stocked chair does not wait for supplies";
}

TEST_F(ChairSystemTest, AutomaticChairServesByItselfInItsServiceTime) {
    auto& p = addChair({.automatic = true, .timeOfCutting = 5.0f, .tip = 15});
    seatCustomer(p);
    // The two waits end at 4.9 and 5.1 seconds, on either side of the service time of 5.
    seconds(4.9);
    EXPECT_TRUE(p.chair->isCustomer_Sitted);
    seconds(0.2);
    EXPECT_FALSE(p.chair->isCustomer_Sitted);
    EXPECT_EQ(p.pile->amount, "15") << "the tip lands on the chair's pile";
    EXPECT_TRUE(p.seats[0]->isUsed) << "the customer got up and left trash";
    EXPECT_FALSE(p.itemIcon->gameObject().activeSelf()) << "an automatic chair needs no supplies";
}

TEST_F(ChairSystemTest, ManualChairShowsTheItemIconOnlyWhenItsStoreIsEmpty) {
    auto& empty = addChair();
    auto& stocked = addChair();
    // Only this chair gets an item, so stock is the one difference between the two when their
    // customers sit down.
    dropItem(stocked);
    seatCustomer(empty);
    seatCustomer(stocked);
    EXPECT_TRUE(empty.itemIcon->gameObject().activeSelf());
    EXPECT_FALSE(stocked.itemIcon->gameObject().activeSelf());
    EXPECT_TRUE(empty.chair->isCustomer_Sitted);

    // The customer is already seated, so the icon has to react to the arriving item and not just
    // to the next customer.
    dropItem(empty);
    EXPECT_FALSE(empty.itemIcon->gameObject().activeSelf()) << "supplies arrived";
}

TEST_F(ChairSystemTest, ServiceDoneFinishesTheCustomerOnceAndUsesOneItem) {
    auto& p = addChair({.tip = 8});
    dropItem(p);
    // The second item makes a double finish visible. If both ServiceDone calls counted, the store
    // would hold 0 items and the pile 16, instead of 1 and 8.
    dropItem(p);
    seatCustomer(p);
    p.chair->ServiceDone();
    p.chair->ServiceDone();
    frames(2);
    EXPECT_EQ(p.store->TotalProductsAdded, 1);
    EXPECT_EQ(p.pile->amount, "8") << "one tip";
    EXPECT_TRUE(p.seats[0]->isUsed);
}

TEST_F(ChairSystemTest, TutorialHooksFireOnceAndOnlyDuringTheTutorial) {
    auto& p = addChair({.automatic = true, .timeOfCutting = 1.0f});
    // Starting from 3, sitting down moves the step to 4 and the end of the service moves it to 5.
    // Any hook that fired again would push it past 5.
    store.setInt(Tags::CurrentTutorial_No, 3);

    seatCustomer(p);
    EXPECT_EQ(store.getInt(Tags::Cutting_For_1st_Time), 1);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 4) << "one checkpoint";
    seconds(1.1);
    EXPECT_EQ(store.getInt(Tags::Cutting_Done_For_1st_Time), 1);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 5);

    // A second customer passes neither checkpoint again.
    p.seats[0]->isUsed = false;
    seatCustomer(p);
    seconds(1.1);
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 5);

    // With the tutorial over, a hook whose key is still 0 stays quiet too.
    store.deleteKey(Tags::Cutting_For_1st_Time);
    // The deleted key reads as 0 again, so TutorialDone is all that can hold the hook back. The
    // check with hasKey is stricter than reading a 0, as it shows that nothing was written at all.
    store.setInt(Tags::TutorialDone, 1);
    p.seats[0]->isUsed = false;
    seatCustomer(p);
    EXPECT_FALSE(store.hasKey(Tags::Cutting_For_1st_Time));
    EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 5);

    // Each named with the step reached by its checkpoint.
    EXPECT_EQ(designEvents(),
              (std::vector<std::string>{"T_Customer_Sitted_for_1st_Time4", "T_Cutting_Done_for_1st_Time5"}));
}

TEST_F(ChairSystemTest, ResetForgetsTheSeatedCustomerAndTheWorkOnTheChair) {
    auto& p = addChair({.seats = 2});
    frames(1);
    // Taken before seat 1 is used and turns away, as this is the rotation that the reset has to
    // bring back.
    const glm::quat facing = p.frames[1]->localRotation();
    dropItem(p);
    seatCustomer(p);
    // Seat 0 holds a customer and seat 1 holds trash, so a single reset has to clear both kinds of
    // occupied seat.
    p.seats[1]->Chair_Used();
    seconds(0.3);
    p.chair->IsServing = true;
    p.chair->IsAssigned_For_Serving = true;
    p.chair->IsAssigned_For_Filling = true;
    // Queued by hand together with the three flags above, so that each check after the reset has
    // something to clear.
    desk->Service_Needed.push_back(p.chair);

    p.chair->ResetData();
    for (Chair_Positions* seat : p.seats) {
        EXPECT_FALSE(seat->isEquiped);
        EXPECT_FALSE(seat->isUsed);
    }
    EXPECT_FALSE(p.trashIcon->gameObject().activeSelf());
    EXPECT_LT(chairtest::degreesBetween(p.frames[1]->localRotation(), facing), 0.01f)
        << "the freed seat's chair faces the room";
    EXPECT_FALSE(p.trash->isused) << "no phantom trash to pick up";
    EXPECT_FALSE(p.chair->isCustomer_Sitted);
    EXPECT_FALSE(p.chair->IsServing);
    EXPECT_FALSE(p.chair->IsAssigned_For_Serving);
    EXPECT_FALSE(p.chair->IsAssigned_For_Filling);
    EXPECT_EQ(listed(desk->Service_Needed, p.chair), 0);

    // A server finishing later has nobody to serve: no tip, no item used.
    p.chair->ServiceDone();
    frames(2);
    EXPECT_EQ(p.pile->amount, "0");
    // This is the item dropped at the start: the reset keeps the chair's stock, and the late
    // ServiceDone takes nothing from it.
    EXPECT_EQ(p.store->TotalProductsAdded, 1);
}

TEST_F(ChairSystemTest, ServiceDisplayAndEffectsFollowTheService) {
    auto& p = addChair();
    auto& smoke = world.createObject("Smoke");
    smoke.setActive(false);
    p.chair->smokeParticle = &smoke;
    auto& shaking = world.createObject("Shaking", &p.chair->gameObject());
    p.chair->obj_to_shake = &shaking;
    p.chair->CanVinbrate = true;

    p.chair->Green_Color();
    EXPECT_EQ(p.outline->color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(p.chair->image_BG->activeSelf());
    EXPECT_TRUE(p.progress->gameObject().activeSelf());
    p.chair->White_Color();
    EXPECT_EQ(p.outline->color, glm::vec4(1, 1, 1, 1));
    EXPECT_FALSE(p.chair->image_BG->activeSelf());
    EXPECT_FALSE(p.progress->gameObject().activeSelf());

    p.chair->particle_Sound();
    EXPECT_TRUE(smoke.activeSelf());
    p.chair->particle_Sound_Stop();
    EXPECT_FALSE(smoke.activeSelf());

    p.chair->vibrateit(true);
    // The shake must still be running after ten frames. The stop below has to work at once, since
    // no frame passes before it is checked.
    frames(10);
    EXPECT_TRUE(tweens.isTweening(shaking.transform()));
    p.chair->vibrateit(false);
    EXPECT_FALSE(tweens.isTweening(shaking.transform()));
}

// Who puts a chair or seat on the work desk's queues and takes it off, over
// one customer's visit of a manual chair served by the player.
TEST_F(ChairSystemTest, WorkDeskQueuesFollowOneCustomersVisit) {
    auto& p = addChair({.timeOfCutting = 2.0f});
    Character player = makePlayer();
    using Seats = std::vector<Chair_Positions*>;
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 1) << "activated with an empty store";

    dropItem(p);
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 0) << "an item arrived";

    // Added by the test, as no counter takes part here; the entry has to be gone once the customer
    // has been served.
    desk->Service_Needed.push_back(p.chair); // the customer left the counter for this chair
    seatCustomer(p);
    stay(player, *p.spot);
    EXPECT_TRUE(p.chair->IsServing) << "a server started";
    // The player finishes within 1.1 seconds of being seen serving, although timeOfCutting is 2.
    // An automatic chair takes the full value, so the two waits must not be worked out the same
    // way.
    seconds(1.1);
    EXPECT_EQ(listed(desk->Service_Needed, p.chair), 0) << "served";
    EXPECT_FALSE(p.chair->IsServing) << "the service ended";
    // The service used up the single item, so the chair is back on the list it left when that item
    // arrived.
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 1) << "the last item was used";
    EXPECT_EQ(roster->Trash_chairPositions, Seats{p.seats[0]}) << "the customer got up and left trash";

    leave(player, *p.spot);
    stay(player, *p.trashZone);
    EXPECT_TRUE(roster->Trash_chairPositions.empty()) << "the trash was picked up";
}

TEST_F(ChairSystemTest, MissingSceneReferenceSkipsItsStepAndIsReportedOnce) {
    auto& p = addChair({.seats = 2});
    p.chair->Item_Needed_Image = nullptr;
    // Both customers reach the step that needs the missing image, yet one warning is expected: the
    // report is made once and not for each customer.
    seatCustomer(p, 0);
    seatCustomer(p, 1);
    int warnings = 0;
    // Lines are picked by level and by the name of the field, so other messages in the log do not
    // affect the count.
    for (const auto& line : log.lines)
        if (line.level == engine::LogLevel::Warning &&
            line.message.find("Chair_System.Item_Needed_Image") != std::string::npos) {
            ++warnings;
            EXPECT_NE(line.message.find("Chair0"), std::string::npos) << "names the object: " << line.message;
        }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(p.chair->isCustomer_Sitted) << "the rest of the step goes on";
}

} // namespace
