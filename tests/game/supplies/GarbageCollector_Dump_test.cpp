/*
 * Follows trash from a used seat into a character's hands and on to the trash box. Seats are
 * marked used by hand, and stay and leave reports then stand in for a character entering, standing
 * in or leaving a zone. The first stay at a chair cleans its seats and shows one piece, while the
 * other pieces, and later the dump steps, come over time, so the tests advance frames between a
 * report and its checks. Hands, chair, employee and saved tutorial flags each keep their own
 * state, and the tests check that these stay in agreement.
 */
#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairParts;
using chairtest::ChairSetup;
using chairtest::Character;

struct TrashTest : chairtest::ChairFixture {
    // A chair whose seat a served customer has just left.
    ChairParts& usedChair(int seats = 1) {
        // Callers keep this reference while they add further chairs, so it has to stay valid
        // across later addChair calls.
        auto& p = addChair({.seats = seats});
        for (Chair_Positions* seat : p.seats)
            seat->Chair_Used();
        return p;
    }
    // Counts the slots actually visible, apart from TotalActivated_Garbage, because the two differ
    // while a dump is running.
    int shownPieces(const Character& c) const {
        int n = 0;
        for (engine::GameObject* piece : c.handPieces)
            n += piece->activeSelf() ? 1 : 0;
        return n;
    }
    // This is a running total for the whole test, so a check on one phase has to subtract a count
    // taken before it.
    size_t vibrations() const { return platform.haptics.played().size(); }
};

TEST_F(TrashTest, EmptyHandedPlayerCleansTheSeatAndTakesThreePieces) {
    auto& p = usedChair(2);
    frames(1);
    Character player = makePlayer();
    const int raisesBefore = chairFreeRaises;

    // One report cleans both seats; no frame passes before the checks below, so everything up to
    // the first piece happens inside this call.
    stay(player, *p.trashZone);
    for (Chair_Positions* seat : p.seats) {
        EXPECT_FALSE(seat->isUsed);
        EXPECT_FALSE(seat->Garbage[0]->activeSelf());
    }
    EXPECT_FALSE(p.trash->isused);
    EXPECT_TRUE(roster->Trash_chairPositions.empty());
    EXPECT_FALSE(p.trashIcon->gameObject().activeSelf());
    EXPECT_EQ(chairFreeRaises, raisesBefore + 2) << "one raise per cleaned seat";
    EXPECT_TRUE(player.ik->ikActive);
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 1) << "the first piece at once";

    // At 60 frames a second, 8 frames are about 0.133 s, which is past the pieces due at 0.05 and
    // 0.1 s.
    frames(8); // two more, 0.05 s apart
    // Two seats still give three pieces, the same number that a single seat gives in the tests
    // below.
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 3);
    EXPECT_EQ(shownPieces(player), 3);
    EXPECT_EQ(vibrations(), 3u);
    registry->check_Available_Sit_Point(0);
    EXPECT_EQ(registry->current_Transform, p.seats[0]) << "free again";
}

TEST_F(TrashTest, OnePickupPerVisitOfATrashZone) {
    auto& a = usedChair();
    auto& b = usedChair();
    Character player = makePlayer();
    stay(player, *a.trashZone);
    // Lets the whole pickup finish, so that a later change in the count could only come from a
    // second one.
    seconds(0.2);
    // The seat is used again while no leave has been reported, so the visit is still the same one.
    a.seats[0]->Chair_Used(); // the next customer already left trash again
    stay(player, *a.trashZone);
    seconds(0.2);
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 3) << "staying on does nothing more";
    EXPECT_TRUE(a.seats[0]->isUsed);

    // Leaving ends the visit and makes the next pickup possible: 3 pieces from the first chair
    // plus 3 from the second give 6.
    leave(player, *a.trashZone);
    stay(player, *b.trashZone);
    seconds(0.2);
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 6);
}

TEST_F(TrashTest, HandsHoldOnePieceFewerThanTheirSlots) {
    // Held is the smaller of three pieces per pickup and slots minus one. With 7 slots, two
    // pickups give 6 and a third adds nothing; with 4 slots, one pickup already reaches the limit
    // of 3.
    const struct {
        int slots;
        int pickups;
        int held;
    } cases[] = {{10, 3, 9}, {7, 2, 6}, {7, 3, 6}, {4, 1, 3}, {4, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots, " << c.pickups << " pickups");
        Character player = makePlayer(c.slots);
        for (int i = 0; i < c.pickups; ++i) {
            auto& p = usedChair();
            stay(player, *p.trashZone);
            seconds(0.2);
            // Ends the visit, so that the next chair counts as a new one.
            leave(player, *p.trashZone);
            EXPECT_FALSE(p.seats[0]->isUsed) << "full hands still clean the seat";
        }
        EXPECT_EQ(player.hands->TotalActivated_Garbage, c.held);
        EXPECT_EQ(shownPieces(player), c.held);
        EXPECT_FALSE(player.handPieces.back()->activeSelf()) << "the last slot is never shown";
        // Takes this player out of play before the next case makes its own with empty hands.
        player.object->setActive(false);
    }
}

TEST_F(TrashTest, CarryingAnythingElseKeepsTheTrashWhereItIs) {
    // Supplies and packing goods are kept in separate counts, and either one above zero must block
    // the pickup. Each case raises just one of them, so a refusal can be traced to that count.
    const struct {
        const char* name;
        int supplies;
        int goods;
    } cases[] = {{"one towel", 1, 0}, {"goods for the packing table", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = usedChair();
        Character player = makePlayer();
        carry(player, c.supplies, 1);
        player.carrier->Current_Holding_Pizza = c.goods;
        stay(player, *p.trashZone);
        seconds(0.2);
        EXPECT_TRUE(p.seats[0]->isUsed);
        EXPECT_EQ(player.hands->TotalActivated_Garbage, 0);
        player.object->setActive(false);
    }
}

// Boxes from the packing table fill the hands too, the player's and an employee's alike.
TEST_F(TrashTest, CarryingBoxesKeepsTheTrashWhereItIs) {
    for (bool employee : {false, true}) {
        SCOPED_TRACE(employee ? "employee" : "player");
        auto& p = usedChair();
        Character c = employee ? makeEmployee() : makePlayer();
        c.boxes->current_Holding_Box = 1;
        stay(c, *p.trashZone);
        seconds(0.2);
        EXPECT_TRUE(p.seats[0]->isUsed);
        EXPECT_EQ(c.hands->TotalActivated_Garbage, 0);
        if (!employee) {
            c.boxes->current_Holding_Box = 0;
            // No leave comes before this second report: a visit that was refused does not use up
            // the one pickup a visit allows.
            stay(c, *p.trashZone);
            seconds(0.2);
            EXPECT_FALSE(p.seats[0]->isUsed) << "empty hands take it";
        }
        c.object->setActive(false);
    }
}

TEST_F(TrashTest, SupplyZoneOfTheChairIsNoTrashZone) {
    auto& p = usedChair();
    Character player = makePlayer();
    // Both zones of a chair carry the same tag, so the pickup has to tell them apart by something
    // other than the tag.
    stay(player, *p.supplyZone);
    seconds(0.2);
    EXPECT_TRUE(p.seats[0]->isUsed);
    EXPECT_FALSE(player.hands->collecting);
}

TEST_F(TrashTest, DumpTakesOneStepMoreThanThePiecesAndEndsWithTheSound) {
    auto& p = usedChair();
    Character player = makePlayer();
    frames(130); // the trash sound reaches the hands 2 s after they start
    ASSERT_EQ(player.hands->TrashAudio->clip.get(), &trashClip);
    stay(player, *p.trashZone);
    seconds(0.2);
    ASSERT_EQ(player.hands->TotalActivated_Garbage, 3);
    // Both counts are taken after the pickup, which itself vibrates three times and raises the
    // chair event.
    const size_t before = vibrations();
    const int raisesBefore = chairFreeRaises;

    stay(player, *trashBox);
    stay(player, *trashBox); // staying on starts no second dump
    // Steps at 0.05, 0.1, 0.15 and 0.2 s; each check falls between two steps.
    frames(4);
    EXPECT_EQ(shownPieces(player), 3) << "the first step hides the empty slot above the top piece";
    EXPECT_EQ(vibrations() - before, 1u);
    frames(3);
    EXPECT_EQ(shownPieces(player), 2);
    frames(3);
    EXPECT_EQ(shownPieces(player), 1);
    // The count drops to zero in one go at the end, so hands in the middle of a dump still count
    // as carrying trash.
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 3) << "carried until the last step";
    EXPECT_FALSE(player.hands->TrashAudio->isPlaying());
    frames(3);
    EXPECT_EQ(shownPieces(player), 0);
    EXPECT_EQ(vibrations() - before, 4u) << "four steps for three pieces";
    EXPECT_EQ(player.hands->TotalActivated_Garbage, 0);
    EXPECT_FALSE(player.hands->Disposing);
    EXPECT_FALSE(player.ik->ikActive);
    EXPECT_TRUE(player.hands->TrashAudio->isPlaying());
    EXPECT_EQ(chairFreeRaises, raisesBefore) << "the seat was freed when the trash was picked up";

    stay(player, *trashBox);
    // Six frames are about 0.1 s, long enough for a first step at 0.05 s to show up as a
    // vibration.
    frames(6);
    EXPECT_EQ(vibrations() - before, 4u) << "nothing carried, nothing dumped";
}

TEST_F(TrashTest, FirstPickupAndFirstDumpAdvanceTheTutorialOnce) {
    // Starting from 7, the first pickup moves the tutorial to 8 and the first dump to 9; the
    // second round leaves it at 9 because both flags are already stored.
    store.setInt(Tags::CurrentTutorial_No, 7);
    Character player = makePlayer();
    for (int round = 0; round < 2; ++round) {
        auto& p = usedChair();
        stay(player, *p.trashZone);
        seconds(0.2);
        leave(player, *p.trashZone);
        EXPECT_EQ(store.getInt(Tags::Collect_Trash_For_1st_Time), 1);
        EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), round == 0 ? 8 : 9) << "round " << round;
        stay(player, *trashBox);
        // Covers the four dump steps, the last of which comes at 0.2 s.
        seconds(0.3);
        leave(player, *trashBox);
        EXPECT_EQ(store.getInt(Tags::Dump_Trash_For_1st_Time), 1);
        EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 9) << "round " << round;
    }
    // Each event name ends in the tutorial number after the advance, and two rounds produce just
    // one event of each kind.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"T_Pick_Trash_from_Table_for_1st_Time8",
                                                        "T_Dispose_the_Trash_for_1st_Time9"}));
}

TEST_F(TrashTest, EmployeeOnATrashRunCollectsOnlyAtItsChair) {
    auto& sentTo = usedChair();
    auto& other = usedChair();
    Character e = makeEmployee();
    // These three fields together make up a trash run: the task flag, the walking flag and the
    // chair it was sent to.
    e.ai->isGarbageAvailable = true;
    e.ai->isMoving = true;
    e.ai->Current_system = sentTo.chair;
    // The claim on the seat is set by hand here; the pickup has to clear it along with isUsed.
    sentTo.seats[0]->isAssignedto_Employ_to_Clean = true;

    stay(e, *other.trashZone);
    seconds(0.2);
    EXPECT_TRUE(other.seats[0]->isUsed) << "walking past another chair's trash";
    EXPECT_TRUE(e.ai->isMoving);

    stay(e, *sentTo.trashZone);
    EXPECT_FALSE(sentTo.seats[0]->isUsed);
    EXPECT_FALSE(sentTo.seats[0]->isAssignedto_Employ_to_Clean);
    EXPECT_FALSE(e.ai->isMoving) << "stopped here, then asked for its next task";
    EXPECT_TRUE(e.ai->isGarbageAvailable) << "still on its run, now with trash in hand";
    seconds(0.2);
    EXPECT_EQ(e.hands->TotalActivated_Garbage, 3);
}

TEST_F(TrashTest, EmployeeArrivingAtAlreadyCleanedTrashGivesTheTaskUpUnlessItCarriesTrash) {
    const struct {
        const char* name;
        int carried;
        bool stillOnRun;
    } cases[] = {{"empty hands", 0, false}, {"trash in hand", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = usedChair();
        Character player = makePlayer();
        // This single report already cleans the seat, so the employee finds nothing left to take.
        stay(player, *p.trashZone); // the player was first
        player.object->setActive(false);

        Character e = makeEmployee();
        e.ai->isGarbageAvailable = true;
        e.ai->isMoving = true;
        e.ai->Current_system = p.chair;
        // Only the count is set, no pieces are shown; the count is what decides whether the run
        // goes on.
        e.hands->TotalActivated_Garbage = c.carried;
        stay(e, *p.trashZone); // arrives: stopped
        EXPECT_FALSE(e.ai->isMoving);
        // The first report only stopped the walk; the decision comes with a report that finds the
        // employee standing. With 0 pieces the task is dropped, with 3 it is kept so that they can
        // still reach the box.
        stay(e, *p.trashZone); // standing, with nothing to take
        EXPECT_EQ(e.ai->isGarbageAvailable, c.stillOnRun);
        EXPECT_EQ(e.hands->TotalActivated_Garbage, c.carried);
        e.object->setActive(false);
    }
}

TEST_F(TrashTest, EmployeeHeadingForTheTrashBoxEndsItsRunThere) {
    auto& p = usedChair();
    Character e = makeEmployee();
    e.ai->isGarbageAvailable = true;
    e.ai->Current_system = p.chair;
    stay(e, *p.trashZone);
    seconds(0.2);
    e.ai->Is_Going_to_Trash_Box = true;
    e.ai->isMoving = true;
    // A value other than zero, so that the reset at the box can be seen.
    e.ai->maximumChairGarbageCollection = 3;

    stay(e, *trashBox);
    // The run's fields are cleared within the report itself, while the pieces leave the hands over
    // the following 0.2 s.
    EXPECT_EQ(e.ai->maximumChairGarbageCollection, 0);
    EXPECT_FALSE(e.ai->Is_Going_to_Trash_Box);
    EXPECT_FALSE(e.ai->isGarbageAvailable);
    EXPECT_FALSE(e.ai->isMoving);
    seconds(0.3);
    EXPECT_EQ(e.hands->TotalActivated_Garbage, 0);
}

} // namespace
