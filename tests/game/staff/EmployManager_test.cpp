/*
 * Checks how the roster turns stored staff numbers into active employees and how it puts them away
 * again. The fixture fills the roster with four inactive employees. Hiring tests store the number
 * first, then activate the roster object and let simulated time pass so that it can act. Results
 * are read through pointers kept in roster order. Further steps call ActiveEmploy, ResetData or
 * Show_Ups directly to cover a later hire, leaving the salon and the camera show.
 */
#include <glm/vec3.hpp>

#include "engine/navigation/nav_agent.h"
#include "game/core/CameraFollow.h"
#include "game/supplies/PizzaCollector.h"
#include "tests/game/staff/staff_fixture.h"

namespace stafftest {
namespace {

// Index i means the same employee in staff, agents and stacks, and the same place in the roster's
// own list. The tests rely on that order, since hiring runs from the front of the list.
struct Roster : StaffFixture {
    static constexpr int kRoster = 4;
    EmployAi_Assigning_Work* staff[kRoster] = {};
    engine::NavAgent* agents[kRoster] = {};
    PizzaCollector* stacks[kRoster] = {};
    engine::Transform* spawn = nullptr;

    void SetUp() override {
        StaffFixture::SetUp();
        spawn = &world.createObject("Spawn").transform();
        spawn->setPosition({5.0f, 0.0f, -3.0f});
        roster->EmploySpawnPoint = spawn;
        for (int i = 0; i < kRoster; ++i) {
            EmployAi_Assigning_Work* e = employee("Employ" + std::to_string(i), true, true, true);
            engine::GameObject& o = e->gameObject();
            agents[i] = &o.addComponent<engine::NavAgent>();
            agents[i]->speed = 1.5f; // configured in the scene
            stacks[i] = &o.addComponent<PizzaCollector>();
            e->agent = agents[i];
            e->pizzaCollector = stacks[i];
            // employee() has already set this pointer to the roster, so it is cleared here;
            // otherwise the check that the roster claims its entries would pass without the roster
            // doing anything.
            e->employManager = nullptr; // the roster claims its entries
            roster->employAi_Assigning_Work.push_back(e);
            staff[i] = e;
        }
    }

    // The salon becomes active; its roster acts half a second later.
    void activateSalon() {
        roster->gameObject().setActive(true);
        // 0.6 s leaves a margin of 0.1 s over the half-second wait, so hiring is done when this
        // returns.
        seconds(0.6);
    }

    // Counts each employee's own active flag, so the result does not depend on whether a parent
    // object is active.
    int activeCount() const {
        int n = 0;
        for (auto* e : staff)
            n += e->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

// expectedActive is the smaller of the stored number and kRoster: 2 stays 2, while 9 becomes 4.
struct HiredCase {
    int stored;
    int expectedActive;
};

struct RosterHiring : Roster, ::testing::WithParamInterface<HiredCase> {};

TEST_P(RosterHiring, TheStoredNumberFromTheStartIsActiveWithTheStoredSpeedAndCapacity) {
    const HiredCase hc = GetParam();
    prefs->Set_Employ_Number(hc.stored);
    prefs->Set_Employ_Speed(4);
    prefs->Set_Employ_Capacity(3);

    activateSalon();

    EXPECT_EQ(activeCount(), hc.expectedActive);
    for (int i = 0; i < kRoster; ++i) {
        // Claiming covers the whole roster, including entries that stay inactive because they are
        // not hired.
        EXPECT_EQ(staff[i]->employManager, roster);
        const bool hired = i < hc.expectedActive;
        EXPECT_EQ(staff[i]->gameObject().activeSelf(), hired) << "entry " << i;
        // 1.5 from the fixture differs from the stored 4, so an unhired agent that was given the
        // stored speed would show up here.
        EXPECT_FLOAT_EQ(agents[i]->speed, hired ? 4.0f : 1.5f) << "entry " << i;
        if (hired) {
            EXPECT_EQ(stacks[i]->Maximum_CapacityTo_Hold_Pizza, 3) << "entry " << i;
            EXPECT_FLOAT_EQ(staff[i]->transform().position().x, 5.0f);
            EXPECT_FLOAT_EQ(staff[i]->transform().position().z, -3.0f);
        }
    }
}

// A stored number above the roster's length hires the whole roster.
INSTANTIATE_TEST_SUITE_P(StoredNumbers, RosterHiring,
                         ::testing::Values(HiredCase{0, 0}, HiredCase{2, 2}, HiredCase{4, 4},
                                           HiredCase{9, 4}));

TEST_F(Roster, AHireActivatesOnlyTheNewEntryAndLeavesTheOthersWhereTheyAre) {
    prefs->Set_Employ_Number(2);
    activateSalon();
    // Both hires start at the spawn point with x = 5. Moving them to x = 1 and x = 2 reveals
    // whether the second ActiveEmploy call places them again.
    staff[0]->transform().setPosition({1.0f, 0.0f, 1.0f});
    staff[1]->transform().setPosition({2.0f, 0.0f, 2.0f});

    prefs->Set_Employ_Number(3);
    roster->ActiveEmploy();

    EXPECT_EQ(activeCount(), 3);
    EXPECT_FLOAT_EQ(staff[0]->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(staff[1]->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(staff[2]->transform().position().x, 5.0f);
    EXPECT_FALSE(staff[3]->gameObject().activeSelf());
}

TEST_F(Roster, LeavingTheSalonForgetsTheTrashAndSendsEveryoneHome) {
    prefs->Set_Employ_Number(2);
    activateSalon();
    // The seat has to be in the trash queue before the reset, or the check for an empty queue
    // would prove nothing. The counters and flags below are set to non-zero values for the same
    // reason.
    Chair dirty = chair("Dirty");
    leaveTrash(dirty);
    roster->TotalEmploy_On_Trash_Collect = 2;
    roster->Current_Employ_used_For_Trash_Collect = 1;
    EmployAi_Assigning_Work* e = staff[0];
    e->isMoving = true;
    e->isGarbageAvailable = true;
    e->maximumChairGarbageCollection = 3;
    e->isserving = true;
    e->Current_system = dirty.system;
    e->TotalActivated_Garbage = 2;
    stacks[0]->Pizza_StackValue = 0.4f;
    stacks[0]->Current_Holding_Pizza = 2;

    roster->ResetData();

    EXPECT_TRUE(roster->Trash_chairPositions.empty());
    EXPECT_EQ(roster->TotalEmploy_On_Trash_Collect, 0);
    EXPECT_EQ(roster->Current_Employ_used_For_Trash_Collect, 0);
    EXPECT_EQ(activeCount(), 0);
    EXPECT_FALSE(e->isMoving);
    EXPECT_FALSE(e->isGarbageAvailable);
    EXPECT_EQ(e->maximumChairGarbageCollection, 0);
    EXPECT_EQ(e->TotalActivated_Garbage, 0);
    EXPECT_FLOAT_EQ(stacks[0]->Pizza_StackValue, 0.0f);
    EXPECT_EQ(stacks[0]->Current_Holding_Pizza, 0);
    // The task it had stays with it until its next task.
    EXPECT_TRUE(e->isserving);
    EXPECT_EQ(e->Current_system, dirty.system);
}

// The show may pick an entry that is not hired yet; the camera still goes back
// to the player after a second.
TEST_F(Roster, TheCameraShowLooksAtARosterEntryForOneSecond) {
    auto* camera = &inactiveObject("Camera").addComponent<CameraFollow>();
    env0->cameraFollow = camera;
    engine::Transform* player = &world.createObject("Player").transform();
    env0->CharacterTransform = player;
    // No time passes between this and Show_Ups, so the roster's delayed hiring has not run and the
    // show has to work with inactive entries.
    roster->gameObject().setActive(true);

    roster->Show_Ups();
    bool onEntry = false;
    // Which entry is shown is left open; the target only has to be the transform of one of the
    // four.
    for (auto* e : staff)
        onEntry = onEntry || camera->target == &e->transform();
    EXPECT_TRUE(onEntry);
    seconds(1.1);
    EXPECT_EQ(camera->target, player);
}

} // namespace
} // namespace stafftest
