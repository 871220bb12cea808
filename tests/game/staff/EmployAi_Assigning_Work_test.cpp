/*
 * These tests check how an employee finds, keeps and gives up work. Each one puts chairs in the
 * desk's queues, then either activates the employee and steps frames to let its timers run, or
 * calls its methods directly to play the part of a zone. The result is read from isMoving,
 * isserving, isFilling and Current_system.
 */
#include "tests/game/staff/staff_fixture.h"

namespace stafftest {
namespace {

struct TaskLoop : StaffFixture {
    EmployAi_Assigning_Work* e = nullptr;

    void SetUp() override {
        StaffFixture::SetUp();
        e = employee("Employ", true, true, true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
};

TEST_F(TaskLoop, AnActivatedEmployeeAsksForWorkTwoSecondsLater) {
    Chair waiting = chair("Waiting");
    stock(waiting, 1);
    // The chair is queued before activation, so only the delay can hold the employee back: nothing
    // at 1.9 s, serving by 2.1 s.
    desk->Service_Needed.push_back(waiting.system);

    e->gameObject().setActive(true);
    seconds(1.9);
    EXPECT_FALSE(e->isMoving);
    seconds(0.2);
    EXPECT_TRUE(e->isserving);
    EXPECT_EQ(e->Current_system, waiting.system);
}

// A free employee asks again once its idle counter passes 150 frames.
TEST_F(TaskLoop, AFreeEmployeeLeftStandingAsksAgainAfterItsIdleCount) {
    e->gameObject().setActive(true);
    seconds(2.1); // its first ask finds nothing
    // Zeroing the counter gives a known start: 140 frames stay below the limit of 150, and 20 more
    // make 160 and pass it. The chair is queued after the first ask, so only the repeated ask can
    // find it.
    e->standingTime = 0.0f;
    Chair waiting = chair("Waiting");
    stock(waiting, 1);
    desk->Service_Needed.push_back(waiting.system);

    frames(140);
    EXPECT_FALSE(e->isMoving);
    frames(20);
    EXPECT_TRUE(e->isserving);
    EXPECT_TRUE(e->isMoving);
}

struct WatchdogCase {
    bool seated;
    int stocked;
    bool keepsServing;
};

struct ServingWatchdog : TaskLoop, ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(ServingWatchdog, GivesUpOnlyWithoutACustomerOrSupplies) {
    const WatchdogCase wc = GetParam();
    Chair c = chair("Chair");
    c.system->isCustomer_Sitted = wc.seated;
    stock(c, wc.stocked);
    e->gameObject().setActive(true);
    // The first ask, due at two seconds, is let through before the serving state is set by hand,
    // so it cannot disturb that state.
    seconds(2.1);
    e->isserving = true;
    e->Current_system = c.system;
    e->serving_timr_dummy = 0.0f;

    frames(260);

    EXPECT_EQ(e->isserving, wc.keepsServing);
    // The counter must be below 250 in every case, so after 260 frames it has to have started over
    // even for an employee who keeps serving.
    EXPECT_LT(e->serving_timr_dummy, 250.0f);
}

// Serving goes on only with both a seated customer and stock; the other two cases take away one of
// them each.
INSTANTIATE_TEST_SUITE_P(Chairs, ServingWatchdog,
                         ::testing::Values(WatchdogCase{true, 1, true}, WatchdogCase{false, 1, false},
                                           WatchdogCase{true, 0, false}));

TEST_F(TaskLoop, AWalkingEmployeeCountsNothing) {
    e->gameObject().setActive(true);
    seconds(2.1);
    e->isMoving = true;
    e->isserving = true;
    const float idle = e->standingTime;
    // 300 frames are more than both the idle limit of 150 and the serving limit of 250, so a
    // counter that ran while walking would show.
    frames(300);
    EXPECT_FLOAT_EQ(e->standingTime, idle);
    EXPECT_FLOAT_EQ(e->serving_timr_dummy, 0.0f);
    EXPECT_TRUE(e->isserving);
}

TEST_F(TaskLoop, TheHandBackStopsTheEmployeeAndTakesTheNextTask) {
    Chair a = chair("A");
    Chair b = chair("B");
    stock(a, 1);
    stock(b, 1);
    desk->Service_Needed = {a.system, b.system};
    e->Ask_For_Work();
    ASSERT_EQ(e->Current_system, a.system);

    // Served at A: the chair leaves the queue and the zone hands the employee back.
    desk->Service_Needed.erase(desk->Service_Needed.begin());
    e->stopEmploy();
    e->isserving = false;
    // No frame is stepped after this call, so the next task must be taken within it.
    e->delay_In_Check();

    EXPECT_TRUE(e->isMoving);
    EXPECT_EQ(e->Current_system, b.system);
}

TEST_F(TaskLoop, TheRackZoneSendsTheFullStackToTheChairsDropSpot) {
    rack("Kits", 0);
    Chair empty = chair("Empty");
    desk->Chairs_To_Fill.push_back(empty.system);
    // With service not allowed and an empty chair listed, the ask has to end in a filling task.
    e->Can_Give_Service = false;
    e->Ask_For_Work();
    ASSERT_TRUE(e->isFilling);
    e->stopEmploy();

    // This starts the second leg, from rack to chair. isFilling must stay true through it, as the
    // task is not done until the stack is dropped.
    e->setDropPoint();

    EXPECT_TRUE(e->isMoving);
    EXPECT_TRUE(e->isFilling);
    EXPECT_EQ(e->Current_system, empty.system);
}

} // namespace
} // namespace stafftest
