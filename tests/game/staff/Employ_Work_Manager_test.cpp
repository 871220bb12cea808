/*
 * Checks which task the work desk hands to an employee that asks for work. Each test fills the
 * queues by hand: trash seats on the roster, chairs to serve or to fill on the desk. It then calls
 * Ask_For_Work and reads the answer from flags on the employee and the chair. Those chair flags
 * are the reservations that keep two employees off the same chair. Nothing here waits for time to
 * pass: employees stay inactive, and arrivals are played by direct calls.
 */
#include <vector>

#include "tests/game/staff/staff_fixture.h"

namespace stafftest {
namespace {

enum class Task { None, Trash, Service, Supplies };

// isMoving is tested first because a task flag can outlast the walk: an employee standing at a
// chair may still have isserving set, and that counts as None here. The other flags are read in
// the desk's own order of priority.
Task taskOf(const EmployAi_Assigning_Work& e) {
    if (!e.isMoving) return Task::None;
    if (e.isGarbageAvailable) return Task::Trash;
    if (e.isserving) return Task::Service;
    if (e.isFilling) return Task::Supplies;
    return Task::None;
}

struct RoleCase {
    bool serve, fill, trash;
    Task expected;
};

struct WorkDeskChoice : StaffFixture, ::testing::WithParamInterface<RoleCase> {};

// With work waiting in all three queues, the roles decide; trash comes first,
// then service, then supplies.
TEST_P(WorkDeskChoice, TrashThenServiceThenSupplies) {
    const RoleCase rc = GetParam();
    Chair dirty = chair("Dirty");
    leaveTrash(dirty);
    Chair waiting = chair("Waiting");
    // One item in the store makes this a real service. With an empty store, the same queue entry
    // would send a server to fetch supplies instead.
    stock(waiting, 1);
    desk->Service_Needed.push_back(waiting.system);
    // The chair's supply kind, 2, has to match the rack added below, as the desk looks for a rack
    // of the chair's own kind.
    Chair empty = chair("Empty", 2);
    desk->Chairs_To_Fill.push_back(empty.system);
    Storage_Racks* bottles = rack("Bottles", 2);

    EmployAi_Assigning_Work* e = employee("E", rc.serve, rc.fill, rc.trash);
    e->Ask_For_Work();

    EXPECT_EQ(taskOf(*e), rc.expected);
    switch (rc.expected) {
    case Task::Trash:
        EXPECT_EQ(e->Current_system, dirty.system);
        EXPECT_TRUE(dirty.seat->isAssignedto_Employ_to_Clean);
        // The count already includes the chair the employee is walking to, so the first assignment
        // gives 1, not 0.
        EXPECT_EQ(e->maximumChairGarbageCollection, 1);
        break;
    case Task::Service:
        EXPECT_EQ(e->Current_system, waiting.system);
        EXPECT_TRUE(waiting.system->IsServing);
        EXPECT_TRUE(waiting.system->IsAssigned_For_Serving);
        break;
    case Task::Supplies:
        EXPECT_EQ(e->Current_system, empty.system);
        EXPECT_EQ(e->Current_racks, bottles);
        EXPECT_TRUE(empty.system->IsAssigned_For_Filling);
        break;
    case Task::None:
        // All three queues hold work, so an empty Current_system shows that the missing roles
        // alone kept the employee idle.
        EXPECT_EQ(e->Current_system, nullptr);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, WorkDeskChoice,
                         ::testing::Values(RoleCase{true, true, true, Task::Trash},
                                           RoleCase{true, true, false, Task::Service},
                                           RoleCase{false, true, true, Task::Trash},
                                           RoleCase{false, true, false, Task::Supplies},
                                           RoleCase{true, false, false, Task::Service},
                                           RoleCase{false, false, false, Task::None}));

using WorkDesk = StaffFixture;

// Only the first unassigned entry of a queue is looked at: a chair in front
// that cannot be taken blocks the ones behind it.
TEST_F(WorkDesk, OnlyTheFirstUnassignedEntryOfEachQueueIsLookedAt) {
    // The rack matches the default supply kind 0 of both chairs, so a missing rack cannot be why
    // the filler stays idle.
    rack("Kits", 0);
    Chair stocked = chair("Stocked");
    stock(stocked, 1);
    Chair behind = chair("Behind");
    desk->Chairs_To_Fill = {stocked.system, behind.system};
    EmployAi_Assigning_Work* filler = employee("Filler", false, true, false);

    filler->Ask_For_Work();
    EXPECT_FALSE(filler->isMoving) << "the stocked chair in front blocks the supply queue";

    // An assigned entry is skipped, unlike one that merely cannot be taken. Setting this flag
    // therefore moves the search on to the chair behind.
    stocked.system->IsAssigned_For_Filling = true;
    filler->Ask_For_Work();
    EXPECT_TRUE(filler->isFilling);
    EXPECT_EQ(filler->Current_system, behind.system);

    // A chair being served (but not by an assigned employee) blocks the service queue.
    Chair busy = chair("Busy");
    stock(busy, 1);
    // Only IsServing is set, as when the player serves. IsAssigned_For_Serving stays false, so the
    // desk stops at this chair rather than skipping it.
    busy.system->IsServing = true;
    Chair next = chair("Next");
    stock(next, 1);
    desk->Service_Needed = {busy.system, next.system};
    EmployAi_Assigning_Work* server = employee("Server", true, false, false);
    server->Ask_For_Work();
    EXPECT_FALSE(server->isMoving);

    // No rack of the chair's supply type: nothing, and nothing further down.
    Chair towels = chair("Towels", 1);
    desk->Service_Needed = {towels.system, next.system};
    server->Ask_For_Work();
    EXPECT_FALSE(server->isMoving);
    EXPECT_FALSE(towels.system->IsAssigned_For_Filling);
}

// The service queue can lead to a supply run even though Can_Fill_Chairs is false here. The chair
// is then reserved for filling, not for serving, so IsServing stays false.
TEST_F(WorkDesk, AServerFetchesSuppliesForAnEmptyChairWhateverItsFillingRole) {
    Storage_Racks* kits = rack("Kits", 0);
    Chair empty = chair("Empty");
    desk->Service_Needed.push_back(empty.system);
    EmployAi_Assigning_Work* server = employee("Server", true, false, false);

    server->Ask_For_Work();

    EXPECT_TRUE(server->isFilling);
    EXPECT_FALSE(server->isserving);
    EXPECT_EQ(server->Current_racks, kits);
    EXPECT_TRUE(empty.system->IsAssigned_For_Filling);
    EXPECT_FALSE(empty.system->IsServing);
}

TEST_F(WorkDesk, TwoEmployeesAskingInTurnGetDifferentChairs) {
    Chair a = chair("A");
    Chair b = chair("B");
    stock(a, 1);
    stock(b, 1);
    desk->Service_Needed = {a.system, b.system};
    Chair dirtyA = chair("DirtyA");
    Chair dirtyB = chair("DirtyB");
    leaveTrash(dirtyA);
    leaveTrash(dirtyB);

    EmployAi_Assigning_Work* s1 = employee("S1", true, false, false);
    EmployAi_Assigning_Work* s2 = employee("S2", true, false, false);
    EmployAi_Assigning_Work* t1 = employee("T1", false, false, true);
    EmployAi_Assigning_Work* t2 = employee("T2", false, false, true);
    // The four ask one after another with no world step between them, so each reservation must
    // take effect within the call. If it came later, S2 would be given chair A as well.
    for (auto* e : {s1, s2, t1, t2})
        e->Ask_For_Work();

    EXPECT_EQ(s1->Current_system, a.system);
    EXPECT_EQ(s2->Current_system, b.system);
    EXPECT_EQ(t1->Current_system, dirtyA.system);
    EXPECT_EQ(t2->Current_system, dirtyB.system);
}

// Seven chairs with trash and one collector: five chairs, the box, the other
// two, the box again. The zones are played by hand: a chair's trash is taken
// where the employee was sent, carried trash is dumped at the box.
TEST_F(WorkDesk, ATrashRunVisitsAtMostFiveChairsBeforeTheBox) {
    std::vector<Chair> chairs;
    for (int i = 0; i < 7; ++i) {
        chairs.push_back(chair("Chair" + std::to_string(i)));
        leaveTrash(chairs.back());
    }
    EmployAi_Assigning_Work* e = employee("Cleaner", false, false, true);
    e->Ask_For_Work();

    std::vector<int> visits; // chair index, or -1 for the trash box
    // The expected run has nine stops, so a guard of 20 leaves room and still ends the loop if the
    // employee keeps moving forever.
    for (int guard = 0; guard < 20 && e->isMoving; ++guard) {
        if (e->Is_Going_to_Trash_Box) {
            visits.push_back(-1);
            // Emptying the load resets the count, which opens the next batch of five. The flags
            // are cleared before delay_In_Check, so that the search for work starts from an
            // employee with nothing in hand.
            e->maximumChairGarbageCollection = 0;
            e->Is_Going_to_Trash_Box = false;
            e->isGarbageAvailable = false;
            e->delay_In_Check();
            continue;
        }
        int at = -1;
        for (int i = 0; i < 7; ++i)
            if (chairs[static_cast<std::size_t>(i)].system == e->Current_system) at = i;
        // Stops the test if the employee was sent to none of the seven chairs; -1 cast to size_t
        // would index far outside the vector.
        ASSERT_GE(at, 0);
        visits.push_back(at);
        e->stopEmploy();
        // CleanChairs takes the roster because the seat's entry in the trash queue has to go too;
        // the queue is checked to be empty at the end.
        chairs[static_cast<std::size_t>(at)].trash->CleanChairs(roster);
        e->delay_In_Check();
    }

    // The first five chairs fill the batch and force a trip to the box. The second batch ends
    // after chairs 5 and 6 because the queue is empty, so a load of two is also taken there.
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 3, 4, -1, 5, 6, -1}));
    EXPECT_FALSE(e->isMoving);
    EXPECT_TRUE(roster->Trash_chairPositions.empty());
}

TEST_F(WorkDesk, AQueuedSeatWhoseTrashIsGoneDoesNotLoopForever) {
    Chair stale = chair("Stale");
    // The seat is pushed directly because leaveTrash would also set isused, the mark that trash is
    // there.
    roster->Trash_chairPositions.push_back(stale.seat); // queued, but no trash
    EmployAi_Assigning_Work* e = employee("Cleaner", false, false, true);

    e->Ask_For_Work();

    // Getting here is half the test, as an endless search would never return. The count must also
    // be 0, so the stale seat does not use up a place in the next batch.
    EXPECT_FALSE(e->isMoving);
    EXPECT_EQ(e->maximumChairGarbageCollection, 0);
}

} // namespace
} // namespace stafftest
