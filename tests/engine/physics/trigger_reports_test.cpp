/*
 * These tests pin down which trigger calls a physics world makes, to whom, on which fixed step and
 * in what order. The fixture builds static trigger zones and transform-moved bodies whose
 * recorders append to one shared log. Tests usually teleport an object, run fixed steps and
 * compare the calls stamped with a given step number against a literal list. The parameterized
 * suites repeat one scenario over ways of leaving, pair groups and collider field edits. The last
 * two tests stand apart from the fixture and build their own worlds, to compare two identical runs
 * and to count heap allocations.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::GameObject;
using physicstest::addBox;
using physicstest::addSphere;
using physicstest::callsIn;
using physicstest::countCalls;
using physicstest::runFixedSteps;
using physicstest::runFrames;
using physicstest::TriggerCall;
using physicstest::TriggerLog;
using physicstest::TriggerRecorder;
using Calls = std::vector<TriggerCall>;

class Triggers : public ::testing::Test {
protected:
    TriggerLog log; // outlives the world, which reports exits as it tears down
    engine::World world;

    // A static trigger zone: a 2x2 box on the floor, with a recorder.
    GameObject& zone(const std::string& name, glm::vec3 at, glm::vec3 size = {2, 1, 2},
                     GameObject* parent = nullptr) {
        // The zone gets no Rigidbody, which is what makes it static: two such zones on top of each
        // other produce no calls. The position is in world space even when a parent is given, so a
        // zone at x = 3 under a holder at x = 3 sits at x = 3, not 6.
        auto& o = world.createObject(name, parent);
        o.transform().setPosition(at);
        addBox(o, size, true);
        o.addComponent<TriggerRecorder>(log, name);
        return o;
    }
    // A character moved by its transform: Rigidbody and a solid circle of radius 0.5.
    GameObject& walker(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        auto& o = world.createObject(name, parent);
        o.transform().setPosition(at);
        // The body is what lets the solid circle form a pair with a static zone. Tests place
        // walkers with setPosition rather than with velocities, so an overlap starts or ends on a
        // step the test chooses.
        o.addComponent<engine::Rigidbody>();
        addSphere(o, 0.5f, false);
        o.addComponent<TriggerRecorder>(log, name);
        return o;
    }
    // Runs frames until the next fixed step has run; returns that step's number.
    int64_t nextStep() {
        // The number is taken before anything runs because the recorded calls carry the
        // fixedStepCount current during the step. With 7 steps done, the coming one logs as 8, and
        // that is the number to hand to callsIn.
        const int64_t step = world.time().fixedStepCount + 1;
        runFixedSteps(world, 1);
        return step;
    }
    // The result is dereferenced unchecked, so the object must carry a TriggerRecorder. Tests use
    // this mainly to install a hook that runs inside the recorder's own calls.
    TriggerRecorder& recorder(GameObject& o) { return *o.getComponent<TriggerRecorder>(); }
};

// ---------------------------------------------------------------------------
// Enter, stay, exit

TEST_F(Triggers, EnterThenStayOnTheFirstStepOfAnOverlapOnBothSides) {
    // The zone spans x -1 to 1 and the circle starts at 4.5 to 5.5, so ten frames must log
    // nothing. Without that check, a call left over from setup could pass for the enter expected
    // later.
    zone("Zone", {0, 0, 0});
    auto& w = walker("Walker", {5, 0, 0});
    runFrames(world, 10);
    EXPECT_TRUE(log.empty());

    w.transform().setPosition({0.5f, 0, 0});
    const int64_t s = nextStep();
    // Both sides hear enter before either hears stay, and the first stay belongs to the same step
    // as the enter. The zone was created first, so its side comes first within each kind of call.
    EXPECT_EQ(callsIn(log, s), (Calls{{"enter", "Zone", "Walker", s},
                                      {"enter", "Walker", "Zone", s},
                                      {"stay", "Zone", "Walker", s},
                                      {"stay", "Walker", "Zone", s}}));
    // A pair counts once here, although it is reported to both of its sides.
    EXPECT_EQ(world.physics().overlapCount(), 1u);
}

TEST_F(Triggers, StayComesOnEveryFixedStepOfTheOverlapAndEnterOnlyOnce) {
    zone("Zone", {0, 0, 0});
    auto& w = walker("Walker", {5, 0, 0});
    runFrames(world, 3);
    // This jumps straight onto the zone's center, so the overlap holds for every step that
    // follows.
    w.transform().setPosition({0, 0, 0});
    const int64_t first = nextStep();
    runFixedSteps(world, 100);
    const int64_t last = world.time().fixedStepCount;

    // The range includes the first step, so 101 steps are checked one by one. Comparing the
    // complete list of stays for a step catches a missing stay, a doubled one and a swapped order,
    // which a total over the whole run could hide.
    for (int64_t s = first; s <= last; ++s) {
        Calls expected{{"stay", "Zone", "Walker", s}, {"stay", "Walker", "Zone", s}};
        Calls stays;
        for (const auto& c : callsIn(log, s))
            if (c.call == "stay") stays.push_back(c);
        // This is an assertion rather than an expectation so that the loop stops at the first bad
        // step instead of repeating the failure up to 101 times.
        ASSERT_EQ(stays, expected) << "fixed step " << s;
    }
    EXPECT_EQ(countCalls(log, "enter", "Zone", "Walker"), 1);
    EXPECT_EQ(countCalls(log, "enter", "Walker", "Zone"), 1);
    EXPECT_EQ(countCalls(log, "exit", "Zone", "Walker"), 0);
}

TEST_F(Triggers, ExitOnTheStepTheOverlapEndsAndNothingAfter) {
    zone("Zone", {0, 0, 0});
    auto& w = walker("Walker", {0, 0, 0});
    runFixedSteps(world, 5);
    w.transform().setPosition({0, 0, 1.4f}); // zone edge at 1, the circle reaches 0.9: still inside
    runFixedSteps(world, 2);
    EXPECT_EQ(countCalls(log, "exit", "Zone", "Walker"), 0);

    // The circle now starts at 1.6 - 0.5 = 1.1, just past the zone edge at 1, so the pair ends.
    // Together with the 1.4 position above, this brackets the edge from both sides.
    w.transform().setPosition({0, 0, 1.6f});
    const int64_t s = nextStep();
    // Exact equality also shows that the step that ends the overlap brings no last stay.
    EXPECT_EQ(callsIn(log, s), (Calls{{"exit", "Zone", "Walker", s}, {"exit", "Walker", "Zone", s}}));
    const size_t before = log.size();
    runFrames(world, 30);
    EXPECT_EQ(log.size(), before);
    EXPECT_EQ(world.physics().overlapCount(), 0u);
}

// ---------------------------------------------------------------------------
// A side leaving the physics world

struct LeaveCase {
    const char* name;
    // Tells the test which name to expect as the receiver of the exit. The other name must not
    // receive one.
    bool zoneLeaves;
    // Ends the pair; true when the exit comes at once, false when it comes with
    // the end of the frame (destruction).
    std::function<bool(engine::World&, GameObject& zone, GameObject& walker)> leave;
    // GoogleTest finds this friend through the type of its argument and prints the case name in
    // failure messages. The struct holds a std::function, which has no readable form of its own.
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerLeaving : public Triggers, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaving, TheSideStillThereGetsOneExitAndTheLeavingSideNone) {
    const LeaveCase& c = GetParam();
    // The parent exists for the case that deactivates the walker's parent, where the walker has to
    // leave although its own active flag was not touched. The other cases simply ignore it.
    auto& crowd = world.createObject("Crowd");
    auto& z = zone("Zone", {0, 0, 0});
    auto& w = walker("Walker", {0, 0, 0}, &crowd);
    runFixedSteps(world, 3);
    ASSERT_EQ(countCalls(log, "enter", "Zone", "Walker"), 1);
    // Dropping the enters and stays of the setup lets the immediate cases compare the whole log
    // with a single exit.
    log.clear();

    const std::string stays = c.zoneLeaves ? "Walker" : "Zone";
    const std::string leaves = c.zoneLeaves ? "Zone" : "Walker";
    const bool atOnce = c.leave(world, z, w);
    if (atOnce) {
        // No step has run since the change, so the exit carries the number of the last completed
        // step. Comparing the entire log also proves that the leaving side was told nothing.
        EXPECT_EQ(log, (Calls{{"exit", stays, leaves, world.time().fixedStepCount}}));
    } else {
        world.step(); // destruction happens at the end of this frame
        ASSERT_FALSE(log.empty());
        // The frame may run a fixed step before the destruction, and that step may still log stays
        // for the living pair. Therefore only the last entry is compared, not the whole log.
        EXPECT_EQ(log.back(), (TriggerCall{"exit", stays, leaves, world.time().fixedStepCount}));
    }
    runFrames(world, 20);
    EXPECT_EQ(countCalls(log, "exit", stays, leaves), 1);
    EXPECT_EQ(countCalls(log, "exit", leaves, stays), 0);
    // If the broken pair were still processed in the twenty extra frames, a stay or a new enter
    // would follow the exit and become the last entry.
    EXPECT_EQ(log.back().call, "exit");
    EXPECT_EQ(world.physics().overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerLeaving,
    ::testing::Values(LeaveCase{"ZoneDeactivated", true,
                                [](engine::World&, GameObject& z, GameObject&) {
                                    // Deactivating an object takes its collider out of the world
                                    // inside this call, which is why the case returns true.
                                    // Destruction is deferred to the end of the frame, so those
                                    // cases return false.
                                    z.setActive(false);
                                    return true;
                                }},
                      LeaveCase{"ZoneColliderDisabled", true,
                                [](engine::World&, GameObject& z, GameObject&) {
                                    z.getComponent<engine::BoxCollider>()->setEnabled(false);
                                    return true;
                                }},
                      LeaveCase{"ZoneDestroyed", true,
                                [](engine::World& world, GameObject& z, GameObject&) {
                                    world.destroy(z);
                                    return false;
                                }},
                      LeaveCase{"WalkerDeactivated", false,
                                [](engine::World&, GameObject&, GameObject& w) {
                                    w.setActive(false);
                                    return true;
                                }},
                      LeaveCase{"WalkerColliderDisabled", false,
                                [](engine::World&, GameObject&, GameObject& w) {
                                    w.getComponent<engine::SphereCollider>()->setEnabled(false);
                                    return true;
                                }},
                      LeaveCase{"WalkerParentDeactivated", false,
                                [](engine::World&, GameObject&, GameObject& w) {
                                    w.parent()->setActive(false);
                                    return true;
                                }},
                      LeaveCase{"WalkerDestroyed", false,
                                [](engine::World& world, GameObject&, GameObject& w) {
                                    world.destroy(w);
                                    return false;
                                }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(Triggers, AZoneThatComesBackIsEnteredAgain) {
    auto& z = zone("Zone", {0, 0, 0});
    walker("Walker", {0, 0, 0});
    runFixedSteps(world, 3);
    z.setActive(false);
    runFixedSteps(world, 3);
    // Clearing here removes the first enter and the exit caused by the deactivation, so the counts
    // below refer to the second visit alone.
    log.clear();
    z.setActive(true);
    EXPECT_TRUE(log.empty()); // contacts begin in the next step
    const int64_t s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "Zone", "Walker"), 1);
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "Walker", "Zone"), 1);
}

// ---------------------------------------------------------------------------
// Who is told

TEST_F(Triggers, BothSidesAndTheBodysObjectAreToldWithTheOtherColliderDisabledComponentsToo) {
    auto& z = zone("Zone", {0, 0, 0});
    // The second recorder is disabled on purpose. Trigger calls still reach it, in the order in
    // which the components were added to the object.
    z.addComponent<TriggerRecorder>(log, "ZoneDisabledRecorder").setEnabled(false);
    auto& body = world.createObject("Body");
    body.transform().setPosition({5, 0, 0});
    body.addComponent<engine::Rigidbody>();
    body.addComponent<TriggerRecorder>(log, "Body");
    auto& pickup = world.createObject("Pickup", &body);
    pickup.transform().setLocalPosition({0, 0, 1});
    auto& pickupZone = addSphere(pickup, 0.5f, true);
    pickup.addComponent<TriggerRecorder>(log, "Pickup");
    // The pickup object has no Rigidbody of its own, so its collider belongs to the body on its
    // parent. That link is why the parent object also hears about the pickup's contacts.
    EXPECT_EQ(pickupZone.attachedBody(), &body);

    runFrames(world, 3);
    // The pickup sits 1 ahead of the body, so a body at z = -1 puts it at z = 0. Only the body
    // moves: the child collider has to follow through the transform chain.
    body.transform().setPosition({0, 0, -1}); // the pickup zone is now on the origin
    const int64_t s = nextStep();
    // The same step also brings stays, so the enters are filtered out before the order of
    // receivers is compared: the zone's components, then the pickup's, then the body's.
    Calls enters;
    for (const auto& c : callsIn(log, s))
        if (c.call == "enter") enters.push_back(c);
    // The other collider of the Body's call is the zone, the one its pickup met.
    EXPECT_EQ(enters, (Calls{{"enter", "Zone", "Pickup", s},
                             {"enter", "ZoneDisabledRecorder", "Pickup", s},
                             {"enter", "Pickup", "Zone", s},
                             {"enter", "Body", "Zone", s}}));
}

TEST_F(Triggers, APickupZoneMeetsACashPileZoneButNeverItsOwnCharacter) {
    auto& player = world.createObject("Player");
    player.addComponent<engine::CharacterController>();
    player.addComponent<TriggerRecorder>(log, "Player");
    auto& pickup = world.createObject("Pickup", &player);
    // A radius of 1.5 makes the zone surround the controller from the start. The two overlap
    // constantly, and it is the shared body alone that keeps them from being reported.
    addSphere(pickup, 1.5f, true);
    pickup.addComponent<TriggerRecorder>(log, "Pickup");
    zone("Pile", {10, 0, 0}, {1, 1, 1});
    runFrames(world, 10);
    EXPECT_TRUE(log.empty()) << "the pickup zone and the controller share one body";

    // Trigger meets trigger: the pickup reaches the pile, the controller not yet.
    player.transform().setPosition({8.5f, 0, 0});
    int64_t s = nextStep();
    EXPECT_EQ(callsIn(log, s), (Calls{{"enter", "Pickup", "Pile", s},
                                      {"enter", "Player", "Pile", s},
                                      {"enter", "Pile", "Pickup", s},
                                      {"stay", "Pickup", "Pile", s},
                                      {"stay", "Player", "Pile", s},
                                      {"stay", "Pile", "Pickup", s}}));

    // Then the controller itself, a solid collider, enters the trigger pile.
    player.transform().setPosition({10, 0, 0});
    s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "Pile", "Player"), 1);
    // This is the second enter the player hears for the same pile: the first came from the
    // pickup's pair, this one from the controller's own. Enters are counted per collider pair, not
    // per object, hence the two overlaps below.
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "Player", "Pile"), 1);
    EXPECT_EQ(world.physics().overlapCount(), 2u);
}

TEST_F(Triggers, SolidAgainstSolidIsNeverReported) {
    auto& wall = world.createObject("Wall");
    addBox(wall, {2, 1, 2}, false);
    wall.addComponent<TriggerRecorder>(log, "Wall");
    auto& post = world.createObject("Post");
    post.transform().setPosition({4, 0, 0});
    addBox(post, {1, 1, 1}, false);
    zone("Zone", {4, 0, 0}); // a static zone on a static post: two static colliders
    // Both walkers stand inside the wall and 0.3 apart, which is less than the sum of their radii.
    // Wall, A and B all overlap each other, yet each of these pairs is solid against solid.
    walker("A", {0, 0, 0});
    walker("B", {0.3f, 0, 0});
    runFrames(world, 30);
    EXPECT_TRUE(log.empty());

    // The same world does report once a trigger meets a body.
    world.find("A")->transform().setPosition({4, 0, 0});
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Zone", "A"), 1);
    EXPECT_EQ(countCalls(log, "enter", "Wall", "A"), 0);
}

// Each records only the one call its type overrides.
class EnterOnly : public engine::Component {
public:
    // The log is kept by reference, so it must live longer than the component, including the
    // teardown of the world that owns it.
    EnterOnly(TriggerLog& log, std::string label) : log_(log), label_(std::move(label)) {}
    void onTriggerEnter(engine::Collider& other) override {
        log_.push_back({"enter", label_, other.gameObject().name(), world().time().fixedStepCount});
    }

private:
    TriggerLog& log_;
    std::string label_;
};
class StayOnly : public engine::Component {
public:
    StayOnly(TriggerLog& log, std::string label) : log_(log), label_(std::move(label)) {}
    void onTriggerStay(engine::Collider& other) override {
        log_.push_back({"stay", label_, other.gameObject().name(), world().time().fixedStepCount});
    }

private:
    TriggerLog& log_;
    std::string label_;
};
class ExitOnly : public engine::Component {
public:
    ExitOnly(TriggerLog& log, std::string label) : log_(log), label_(std::move(label)) {}
    void onTriggerExit(engine::Collider& other) override {
        log_.push_back({"exit", label_, other.gameObject().name(), world().time().fixedStepCount});
    }

private:
    TriggerLog& log_;
    std::string label_;
};

TEST_F(Triggers, AComponentGetsEachCallItsTypeOverridesAndOnlyThoseAreCounted) {
    auto& z = world.createObject("Zone");
    addBox(z, {2, 1, 2}, true);
    // The handlers are added in the order exit, stay, enter. The enter must still arrive before
    // the stay below, so the kind of call decides before the order of the components does.
    z.addComponent<ExitOnly>(log, "ZoneExit");
    z.addComponent<StayOnly>(log, "ZoneStay");
    z.addComponent<EnterOnly>(log, "ZoneEnter");
    auto& w = world.createObject("Walker");
    w.transform().setPosition({5, 0, 0});
    w.addComponent<engine::Rigidbody>();
    addSphere(w, 0.5f, false);
    w.addComponent<StayOnly>(log, "WalkerStay"); // no enter or exit handler on this side

    using Hook = engine::Component;
    // An object's hooks are the union of those of its components, while a single component reports
    // just the ones its type overrides. The collider contributes none, and so it is not among the
    // three handlers counted below.
    EXPECT_EQ(z.triggerHooks(), Hook::kTriggerEnter | Hook::kTriggerStay | Hook::kTriggerExit);
    EXPECT_EQ(w.triggerHooks(), Hook::kTriggerStay);
    EXPECT_EQ(z.getComponent<StayOnly>()->triggerHooks(), Hook::kTriggerStay);
    EXPECT_EQ(z.getComponent<engine::BoxCollider>()->triggerHooks(), 0);
    EXPECT_EQ(z.triggerHandlers().size(), 3u);

    runFrames(world, 3);
    w.transform().setPosition({0, 0, 0});
    int64_t s = nextStep();
    // The walker has no enter handler, so the enter yields one call rather than two. Its stay is
    // unaffected by that.
    EXPECT_EQ(callsIn(log, s), (Calls{{"enter", "ZoneEnter", "Walker", s},
                                      {"stay", "ZoneStay", "Walker", s},
                                      {"stay", "WalkerStay", "Zone", s}}));
    s = nextStep();
    EXPECT_EQ(callsIn(log, s), (Calls{{"stay", "ZoneStay", "Walker", s}, {"stay", "WalkerStay", "Zone", s}}));
    w.transform().setPosition({5, 0, 0});
    s = nextStep();
    // The walker gets nothing here, as its one component handles stays only. Neither side receives
    // a stay in the step that ends the pair.
    EXPECT_EQ(callsIn(log, s), (Calls{{"exit", "ZoneExit", "Walker", s}}));
}

// Two trigger zones carried by bodies, on top of each other, in the given groups.
struct PairGroupCase {
    int groupA;
    int groupB;
    // The zones meet unless both groups are equal and non-zero. Groups 0 and 0 meet, because zero
    // means no group; 1 and 2 meet; -3 and -3 do not, so negative numbers work as groups too.
    bool meet;
};

class TriggerPairGroups : public Triggers, public ::testing::WithParamInterface<PairGroupCase> {};

TEST_P(TriggerPairGroups, CollidersOfOneNonZeroGroupNeverMeet) {
    const PairGroupCase c = GetParam();
    auto& a = walker("A", {0, 0, 0});
    auto& b = walker("B", {0.2f, 0, 0});
    // Each object now has two colliders on one body: a solid circle of radius 0.5 and a zone of
    // radius 1. With the centers 0.2 apart, every collider of A overlaps every collider of B.
    engine::SphereCollider& zoneA = addSphere(a, 1.0f, true);
    engine::SphereCollider& zoneB = addSphere(b, 1.0f, true);
    // Only the zones get a group; the solid circles are left as they were made. The groups are set
    // before the first step, so no pair forms under the old values.
    zoneA.pairGroup = c.groupA;
    zoneB.pairGroup = c.groupB;
    runFrames(world, 10);
    // The solid circles never meet each other; the zones meet each other and the other's circle.
    EXPECT_EQ(countCalls(log, "enter", "A", "B"), c.meet ? 3 : 2);
    // Of the four possible pairs, solid with solid is never reported. The two pairs of a zone with
    // the other's circle always count, and zone with zone is the third, which depends on the
    // groups.
    EXPECT_EQ(world.physics().overlapCount(), c.meet ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Groups, TriggerPairGroups,
                         ::testing::Values(PairGroupCase{0, 0, true}, PairGroupCase{1, 1, false},
                                           PairGroupCase{1, 2, true}, PairGroupCase{0, 1, true},
                                           PairGroupCase{-3, -3, false}));

TEST_F(Triggers, AGroupChangedWhileInsideEndsOrBeginsThePairOnTheNextStep) {
    auto& a = world.createObject("A");
    a.addComponent<engine::Rigidbody>();
    engine::SphereCollider& zoneA = addSphere(a, 1.0f, true);
    // Both spheres sit at the origin and never move, so every later call has to come from a change
    // of group alone.
    zoneA.pairGroup = 4;
    a.addComponent<TriggerRecorder>(log, "A");
    auto& b = world.createObject("B");
    b.addComponent<engine::Rigidbody>();
    engine::SphereCollider& zoneB = addSphere(b, 1.0f, true);
    zoneB.pairGroup = 4;
    b.addComponent<TriggerRecorder>(log, "B");
    runFrames(world, 10);
    EXPECT_TRUE(log.empty());

    // Groups 4 and 5 differ, so the existing overlap becomes a pair. Setting the other zone to 5
    // as well makes them equal again and ends it.
    zoneB.pairGroup = 5;
    int64_t s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "A", "B"), 1);
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "B", "A"), 1);

    zoneA.pairGroup = 5;
    s = nextStep();
    EXPECT_EQ(callsIn(log, s), (Calls{{"exit", "A", "B", s}, {"exit", "B", "A", s}}));
    runFrames(world, 10);
    EXPECT_EQ(countCalls(log, "enter", "A", "B"), 1);
    EXPECT_EQ(world.physics().overlapCount(), 0u);
}

TEST_F(Triggers, AZoneCarriedIntoACharacterStandingStillIsReported) {
    walker("Resting", {0, 0, 0});
    auto& mover = world.createObject("Mover");
    mover.transform().setPosition({5, 0, 0});
    mover.addComponent<engine::Rigidbody>();
    addSphere(mover, 0.5f, true);
    mover.addComponent<TriggerRecorder>(log, "Mover");
    runFrames(world, 30); // long enough for the resting body to sleep
    // The limit of 60 frames ends the loop if no enter ever comes. At 0.1 per frame the mover
    // would then be at x = -1, well past the resting circle.
    for (int i = 0; i < 60 && countCalls(log, "enter", "Resting", "Mover") == 0; ++i) {
        mover.transform().translate({-0.1f, 0, 0});
        world.step();
    }
    EXPECT_EQ(countCalls(log, "enter", "Resting", "Mover"), 1);
    EXPECT_EQ(countCalls(log, "enter", "Mover", "Resting"), 1);
    // Two radii of 0.5 touch at a distance of 1. The tolerance is slightly more than one stride of
    // 0.1, since the contact is noticed only after a move has crossed it.
    EXPECT_NEAR(mover.transform().position().x, 1.0f, 0.11f);
}

// ---------------------------------------------------------------------------
// Moving zones

TEST_F(Triggers, AZoneCarriedByACharacterMovesAndTurnsWithIt) {
    auto& rack = world.createObject("Rack");
    rack.transform().setPosition({0, 0, -2});
    addBox(rack, {1, 1, 1}, false);
    rack.addComponent<TriggerRecorder>(log, "Rack");
    auto& carrier = world.createObject("Carrier");
    carrier.addComponent<engine::Rigidbody>();
    auto& front = world.createObject("Front", &carrier);
    front.transform().setLocalPosition({0, 0, 2});
    addSphere(front, 0.5f, true);
    runFrames(world, 5);
    EXPECT_TRUE(log.empty());

    // The zone sits 2 ahead at z = 2, and half a turn brings it to z = -2, the center of the rack.
    // The carrier's position stays the same, so the rotation alone has to update the child
    // collider.
    carrier.transform().setEulerAngles({0, 180, 0}); // the zone swings behind, onto the rack
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Rack", "Front"), 1);

    // Walking along +z from far behind: the zone 2 ahead meets the rack
    // (z -2.5 .. -1.5) when the carrier passes z = -5.
    carrier.transform().setEulerAngles({0, 0, 0});
    carrier.transform().setPosition({0, 0, -20});
    runFixedSteps(world, 2);
    ASSERT_EQ(countCalls(log, "exit", "Rack", "Front"), 1);
    // Zero also serves as the failure value: if no second enter arrives, zero is not below -4.9
    // and the last check fails.
    float zAtEnter = 0;
    // The hook refers to locals of this test but touches them only on an enter. Exits reported
    // later, while the fixture's world is torn down, therefore do not reach locals that are
    // already gone.
    recorder(rack).hook = [&](const std::string& call, engine::Collider&) {
        if (call == "enter") zAtEnter = carrier.transform().position().z;
    };
    // The first enter came from the turn, so the loop waits for the second. The bound at z = 0
    // stops the walk if the rack is passed without a call.
    while (countCalls(log, "enter", "Rack", "Front") < 2 && carrier.transform().position().z < 0) {
        carrier.transform().translate({0, 0, 0.05f});
        world.step();
    }
    EXPECT_GE(zAtEnter, -5.0f - 1e-4f);
    // The upper margin of 0.1 is two strides of 0.05, allowing for the distance walked before a
    // fixed step notices the contact. The lower margin only absorbs rounding.
    EXPECT_LT(zAtEnter, -5.0f + 0.1f);
}

TEST_F(Triggers, AStaticZoneMovedOrTurnedByItsTransformStillWorks) {
    walker("Walker", {0, 0, 0});
    auto& z = zone("Zone", {10, 0, 0});
    runFrames(world, 5);
    EXPECT_TRUE(log.empty());

    // The zone now spans x -0.5 to 1.5 and covers the walker, which has not moved. A static
    // collider is thus tracked by its transform as well, not placed once and for all.
    z.transform().setPosition({0.5f, 0, 0});
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Zone", "Walker"), 1);
    z.transform().setPosition({-10, 0, 0});
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "exit", "Zone", "Walker"), 1);

    // A thin zone under a holder: x 2.75..3.25, z -3..3. Turning the holder
    // 90 degrees about its own origin lays it along x, over the walker.
    auto& holder = world.createObject("Holder");
    holder.transform().setPosition({3, 0, 0});
    zone("Strip", {3, 0, 0}, {0.5f, 1, 6}, &holder);
    runFixedSteps(world, 2);
    EXPECT_EQ(countCalls(log, "enter", "Strip", "Walker"), 0);
    // After the turn the strip spans x 0 to 6 and z -0.25 to 0.25, so it overlaps the circle,
    // which reaches x = 0.5. The strip's own local position and rotation are unchanged.
    holder.transform().setEulerAngles({0, 90, 0});
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Strip", "Walker"), 1);
}

TEST_F(Triggers, SiblingZonesEachNoticeTheirOwnMoveTheirParentsAndANewParent) {
    walker("Walker", {0, 0, 0});
    auto& room = world.createObject("Room");
    room.transform().setPosition({20, 0, 0});
    auto& shelf = world.createObject("Shelf", &room);
    // Under the shelf at x = 20, the three zones have local x values of 0, 3 and 6. The steps
    // below bring each of them to the walker by a different kind of change.
    zone("A", {20, 0, 0}, {1, 1, 1}, &shelf);
    auto& b = zone("B", {23, 0, 0}, {1, 1, 1}, &shelf);
    auto& c = zone("C", {26, 0, 0}, {1, 1, 1}, &shelf);
    auto& other = world.createObject("Other");
    other.transform().setPosition({-3, 0, 0});
    runFixedSteps(world, 2);
    EXPECT_TRUE(log.empty());

    // The last sibling alone.
    c.transform().setLocalPosition({-20, 0, 0});
    int64_t s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "C", "Walker"), 1);
    // The middle one to another parent, its local values kept: only the chain says it moved.
    b.transform().setParent(&other.transform(), false);
    s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "B", "Walker"), 1);
    // Their grandparent: the first arrives, the last leaves, the moved one stays.
    room.transform().setPosition({0, 0, 0});
    s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "A", "Walker"), 1);
    EXPECT_EQ(countCalls(callsIn(log, s), "exit", "C", "Walker"), 1);
    EXPECT_EQ(countCalls(callsIn(log, s), "stay", "B", "Walker"), 1);
    // One enter per zone over the whole test shows that no move of a parent or sibling ended a
    // pair and began it again.
    EXPECT_EQ(countCalls(log, "enter", "A", "Walker") + countCalls(log, "enter", "B", "Walker") +
                  countCalls(log, "enter", "C", "Walker"),
              3);
}

TEST_F(Triggers, SizeAndTriggerFlagChangesTakeEffectOnTheNextStep) {
    auto& z = zone("Zone", {3, 0, 0});
    walker("Walker", {0, 0, 0});
    runFixedSteps(world, 2);
    auto& box = *z.getComponent<engine::BoxCollider>();
    // The zone grows from x 2 to 4 into x 0 to 6, while the walker reaches 0.5. The field is
    // written directly, with no call to announce the change, so the world has to pick it up by the
    // next step.
    box.size = {6, 1, 6}; // now reaches x = 0
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Zone", "Walker"), 1);
    box.isTrigger = false; // solid zone, solid walker: the pair is over
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "exit", "Zone", "Walker"), 1);
    EXPECT_EQ(countCalls(log, "exit", "Walker", "Zone"), 1);
}

// A zone 3 units from a walker at rest, and a change to its own fields.
struct FieldChange {
    const char* what;
    // Adds the collider to the given object and returns it as its base type. The change function
    // casts it back to the concrete type, so make and change of one case must agree on the kind.
    std::function<engine::Collider&(GameObject&)> make;
    std::function<void(engine::Collider&)> change;
    bool reaches; // whether the walker is inside afterwards
};

void PrintTo(const FieldChange& c, std::ostream* os) {
    *os << c.what;
}

class TriggerFieldChanges : public Triggers, public ::testing::WithParamInterface<FieldChange> {};

TEST_P(TriggerFieldChanges, AFieldSetAtRestCountsFromTheNextStep) {
    const FieldChange& c = GetParam();
    auto& z = world.createObject("Zone");
    z.transform().setPosition({3, 0, 0});
    engine::Collider& collider = c.make(z);
    // Set here for every kind, because the capsule maker leaves the flag alone.
    collider.isTrigger = true;
    z.addComponent<TriggerRecorder>(log, "Zone");
    walker("Walker", {0, 0, 0});
    runFixedSteps(world, 3);
    // None of the starting shapes reaches the walker's edge at x = 0.5: the unit sphere, for
    // example, ends at x = 2. A failure here means that the case itself is set up wrongly.
    EXPECT_TRUE(log.empty()) << c.what;
    c.change(collider);
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Zone", "Walker"), c.reaches ? 1 : 0) << c.what;
    runFixedSteps(world, 3);
    // Checked again three steps later, so that a changed field neither takes effect late nor makes
    // the pair begin a second time.
    EXPECT_EQ(countCalls(log, "enter", "Zone", "Walker"), c.reaches ? 1 : 0) << c.what;
}

engine::Collider& sphere(GameObject& o) {
    return addSphere(o, 1.0f, true);
}
engine::CapsuleCollider& capsule(GameObject& o) {
    auto& c = o.addComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 2.0f;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerFieldChanges,
    ::testing::Values(
        FieldChange{"sphere radius", sphere,
                    [](engine::Collider& c) { static_cast<engine::SphereCollider&>(c).radius = 3.0f; }, true},
        FieldChange{"capsule radius", capsule,
                    [](engine::Collider& c) { static_cast<engine::CapsuleCollider&>(c).radius = 3.0f; },
                    true},
        FieldChange{"capsule laid along x", capsule,
                    [](engine::Collider& c) {
                        auto& capsule = static_cast<engine::CapsuleCollider&>(c);
                        capsule.height = 6.0f;
                        // Laid along x at height 6, the capsule reaches at least 3 units from its
                        // center at x = 3, which brings it to the walker. Both fields change
                        // between two steps and have to be applied together.
                        capsule.direction = engine::CapsuleCollider::AlongX;
                    },
                    true},
        FieldChange{"box center",
                    [](GameObject& o) -> engine::Collider& {
                        return addBox(o, {1, 1, 1}, true);
                    },
                    [](engine::Collider& c) {
                        // The center is an offset from the object: 3 - 3 = 0 puts the box right on
                        // the walker while the transform stays at x = 3.
                        c.center = {-3, 0, 0};
                    },
                    true},
        FieldChange{"box center height only",
                    [](GameObject& o) -> engine::Collider& {
                        return addBox(o, {1, 1, 1}, true);
                    },
                    [](engine::Collider& c) {
                        // Along x the box still spans 2.5 to 3.5, out of the walker's reach. The
                        // case guards against a changed field being taken for a new contact.
                        c.center = {0, 5, 0};
                    },
                    false}),
    [](const ::testing::TestParamInfo<FieldChange>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in the names of parameterized
        // tests, so the spaces of the readable label are replaced.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(Triggers, ARigidbodyAddedLaterMakesItsCollidersABodyAndRemovingItMakesThemStaticAgain) {
    auto& cart = world.createObject("Cart");
    addSphere(cart, 0.5f, true);
    cart.addComponent<TriggerRecorder>(log, "Cart");
    zone("Dock", {0, 0, 0});
    runFrames(world, 5);
    EXPECT_TRUE(log.empty()) << "two static zones never meet";

    // The cart already overlaps the dock, so gaining a body is the only thing that can start the
    // pair. The collider is attached at once, whereas the enters are expected after the next step.
    auto& body = cart.addComponent<engine::Rigidbody>();
    EXPECT_EQ(cart.getComponent<engine::SphereCollider>()->attachedBody(), &cart);
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "enter", "Dock", "Cart"), 1);
    EXPECT_EQ(countCalls(log, "enter", "Cart", "Dock"), 1);

    // Disabling the body is enough to detach the collider immediately. That leaves two static
    // zones, which may not form a pair, so both sides get an exit although nothing moved.
    body.setEnabled(false);
    EXPECT_EQ(cart.getComponent<engine::SphereCollider>()->attachedBody(), nullptr);
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(log, "exit", "Dock", "Cart"), 1);
    EXPECT_EQ(countCalls(log, "exit", "Cart", "Dock"), 1);
}

// ---------------------------------------------------------------------------
// Handlers that change the world during a report

TEST_F(Triggers, APickupHandlerThatDeactivatesEachPileItEntersGetsTheExitsAtOnce) {
    auto& player = world.createObject("Player");
    player.transform().setPosition({10, 0, 0});
    player.addComponent<engine::Rigidbody>();
    addSphere(player, 1.0f, true);
    auto& rec = player.addComponent<TriggerRecorder>(log, "Player");
    // Deactivating the other object inside the enter ends the pair while the world is still
    // reporting it. The exit therefore arrives nested in the enter handler, and neither side gets
    // a stay.
    rec.hook = [](const std::string& call, engine::Collider& other) {
        if (call == "enter") other.gameObject().setActive(false);
    };
    zone("Pile1", {0, 0, 0.5f}, {1, 1, 1});
    zone("Pile2", {0, 0, -0.5f}, {1, 1, 1});
    runFrames(world, 3);

    // The piles meet at z = 0 and the player's circle of radius 1 overlaps both. Removing the
    // first pile in the middle of the pass must not cause the second pair to be skipped.
    player.transform().setPosition({0, 0, 0});
    const int64_t s = nextStep();
    // The player is the older collider, so its side hears first; the piles
    // leave before they are told anything.
    EXPECT_EQ(callsIn(log, s), (Calls{{"enter", "Player", "Pile1", s},
                                      {"exit", "Player", "Pile1", s},
                                      {"enter", "Player", "Pile2", s},
                                      {"exit", "Player", "Pile2", s}}));
    runFrames(world, 10);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(world.physics().overlapCount(), 0u);
}

TEST_F(Triggers, AStayHandlerThatDeactivatesTheOtherSideEndsThePairMidPass) {
    auto& z = zone("Zone", {0, 0, 0});
    auto& w = walker("Walker", {5, 0, 0});
    int stays = 0;
    recorder(z).hook = [&](const std::string& call, engine::Collider& other) {
        // The counter is only reached when the call is a stay, so the enter does not shift the
        // count and the walker is switched off on the third step of the overlap.
        if (call == "stay" && ++stays == 3) other.gameObject().setActive(false);
    };
    runFrames(world, 3);
    w.transform().setPosition({0, 0, 0});
    const int64_t first = nextStep();
    runFixedSteps(world, 5);
    // Zone: enter, three stays, then the exit from inside its own handler.
    // Walker: enter and two stays; the pair ended before its third.
    Calls expected{{"enter", "Zone", "Walker", first},    {"enter", "Walker", "Zone", first},
                   {"stay", "Zone", "Walker", first},     {"stay", "Walker", "Zone", first},
                   {"stay", "Zone", "Walker", first + 1}, {"stay", "Walker", "Zone", first + 1},
                   {"stay", "Zone", "Walker", first + 2}, {"exit", "Zone", "Walker", first + 2}};
    EXPECT_EQ(log, expected);
}

TEST_F(Triggers, AZoneSwitchedOnByAHandlerIsEnteredOnTheNextStepNotDuringThePass) {
    auto& z = zone("Zone", {0, 0, 0});
    auto& late = zone("Late", {0, 0, 0});
    // Switched off before the first step and lying exactly on the other zone, it overlaps the
    // walker the moment the hook turns it on. Any delay in its enter therefore comes from the
    // reporting and not from the distance.
    late.setActive(false);
    auto& w = walker("Walker", {5, 0, 0});
    recorder(z).hook = [&](const std::string& call, engine::Collider&) {
        if (call == "enter") late.setActive(true);
    };
    runFrames(world, 3);
    w.transform().setPosition({0, 0, 0});
    const int64_t s = nextStep();
    EXPECT_EQ(countCalls(callsIn(log, s), "enter", "Late", "Walker"), 0);
    // This runs step s + 1, the first one to begin after the zone became active.
    runFixedSteps(world, 1);
    EXPECT_EQ(countCalls(callsIn(log, s + 1), "enter", "Late", "Walker"), 1);
}

// ---------------------------------------------------------------------------
// Order

TEST_F(Triggers, PairsAreReportedInTheCreationOrderOfTheirColliders) {
    auto& w = walker("Walker", {20, 0, 0});
    // Objects made A, B, C; their colliders added the other way round.
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");
    // The expected order is still A, B, C, which is the order in which the objects were made.
    // Adding the colliders in reverse tells that order apart from the order in which the
    // components were attached.
    for (GameObject* o : {&c, &b, &a}) {
        addBox(*o, {2, 1, 2}, true);
        o->addComponent<TriggerRecorder>(log, o->name());
    }
    runFrames(world, 3);
    w.transform().setPosition({0, 0, 0});
    const int64_t s = nextStep();
    Calls walkerEnters;
    for (const auto& call : callsIn(log, s))
        if (call.self == "Walker" && call.call == "enter") walkerEnters.push_back(call);
    EXPECT_EQ(walkerEnters,
              (Calls{{"enter", "Walker", "A", s}, {"enter", "Walker", "B", s}, {"enter", "Walker", "C", s}}));
}

TEST_F(Triggers, WithinAStepExitsComeBeforeEntersBeforeStays) {
    auto& w = walker("Walker", {0, 0, 0});
    zone("Far", {0, 0, 10}); // older than Near, so its pair sorts first
    zone("Near", {0, 0, 0});
    runFixedSteps(world, 2);
    // This one jump leaves Near and reaches Far within the same step. Far's pair sorts first, so
    // seeing Near's exit ahead of Far's enter proves that the kind of call outranks the order of
    // the pairs.
    w.transform().setPosition({0, 0, 10});
    const int64_t s = nextStep();
    Calls walkerCalls;
    for (const auto& c : callsIn(log, s))
        if (c.self == "Walker") walkerCalls.push_back(c);
    EXPECT_EQ(
        walkerCalls,
        (Calls{{"exit", "Walker", "Near", s}, {"enter", "Walker", "Far", s}, {"stay", "Walker", "Far", s}}));
}

TEST(TriggerDeterminism, TheSameScriptGivesTheSameCallsInTheSameOrder) {
    auto run = [] {
        TriggerLog log;
        engine::World world;
        for (int i = 0; i < 12; ++i) {
            auto& z = world.createObject("Zone" + std::to_string(i));
            // Four columns and three rows at a spacing of 1.5: zone 5 lands at x 1.5, z 1.5. The
            // boxes are 1.2 wide, which leaves gaps of 0.3 where a walker can leave one zone and
            // enter the next.
            z.transform().setPosition({float(i % 4) * 1.5f, 0, float(i / 4) * 1.5f});
            addBox(z, {1.2f, 1, 1.2f}, true);
            z.addComponent<TriggerRecorder>(log, z.name());
        }
        std::vector<GameObject*> walkers;
        for (int i = 0; i < 4; ++i) {
            auto& w = world.createObject("Walker" + std::to_string(i));
            w.addComponent<engine::Rigidbody>();
            // Walkers 0 and 2 are triggers, 1 and 3 are solid. The log thus mixes zones met by
            // solid bodies, zones met by triggers and walkers meeting each other.
            addSphere(w, 0.4f, i % 2 == 0);
            w.addComponent<TriggerRecorder>(log, w.name());
            walkers.push_back(&w);
        }
        for (int f = 0; f < 240; ++f) {
            for (size_t i = 0; i < walkers.size(); ++i) {
                // The path depends on the frame index and the walker's number, not on a clock, so
                // both runs see identical positions. The curve is centered on the grid at x 2.25,
                // z 1.5 and swings slightly past its outer zones.
                float t = float(f) * 0.03f + float(i);
                walkers[i]->transform().setPosition(
                    {2.25f + 2.5f * std::cos(t), 0, 1.5f + 2.0f * std::sin(t * 1.3f)});
            }
            world.step();
        }
        return log;
    };
    const TriggerLog first = run();
    // Two empty logs would compare equal, so the run first has to prove that it produced plenty of
    // calls.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, run());
}

// ---------------------------------------------------------------------------
// Steady play

class CountingZone : public engine::Component {
public:
    // Plain counters take the place of the recorder's log here, since a growing vector of strings
    // would itself allocate and spoil the measurement.
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(engine::Collider&) override { ++enters; }
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider&) override { ++exits; }
};

class Circler : public engine::Component {
public:
    float phase = 0;
    void update() override {
        phase += world().time().deltaTime * 2.0f * 3.14159265f / 5.0f; // one lap in 5 s
        // Keeps the angle within one turn, so it does not lose float precision as laps add up. A
        // single subtraction is enough as long as one frame advances by less than a lap.
        if (phase > 2.0f * 3.14159265f) phase -= 2.0f * 3.14159265f;
        transform().setPosition({6.0f * std::cos(phase), 0, 6.0f * std::sin(phase)});
    }
};

TEST(TriggerSteadyPlay, CharactersWalkingThroughZonesAllocateNothing) {
    // Without an active counter the test could not detect an allocation, so it is skipped rather
    // than allowed to pass without meaning.
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    engine::World world;
    std::vector<CountingZone*> zones;
    for (int i = 0; i < 24; ++i) {
        auto& z = world.createObject("Zone");
        // The zones stand every 15 degrees on a circle of radius 6, the same radius the walkers
        // follow: zone 6 is at 90 degrees, at x 0, z 6.
        float a = float(i) * 2.0f * 3.14159265f / 24.0f;
        z.transform().setPosition({6.0f * std::cos(a), 0, 6.0f * std::sin(a)});
        addBox(z, {1, 1, 1}, true);
        zones.push_back(&z.addComponent<CountingZone>());
    }
    for (int i = 0; i < 10; ++i) {
        auto& w = world.createObject("Walker");
        w.addComponent<engine::CharacterController>();
        auto& pickup = world.createObject("Pickup", &w);
        addSphere(pickup, 0.8f, true);
        // Starting angles 0.6 radians apart spread the ten walkers from 0 to 5.4 around the ring,
        // so contacts begin and end throughout the lap instead of all at once.
        w.addComponent<Circler>().phase = float(i) * 0.6f;
    }
    runFrames(world, 2 * 300); // two laps: every pair has come and gone
    // The scope opens only after the warm-up, so storage that grew during the first laps is not
    // counted. The 300 frames after it are one more lap over the same ground.
    testsupport::AllocationScope scope;
    runFrames(world, 300);
    EXPECT_EQ(scope.count(), 0u);
    int enters = 0, exits = 0;
    for (auto* z : zones) {
        enters += z->enters;
        exits += z->exits;
    }
    // The counters include the warm-up. Ten walkers passing 24 zones make 240 visits per lap, so
    // more than that over three laps confirms that contacts really happened and that the zero
    // allocations were not measured on an idle world.
    EXPECT_GT(enters, 24 * 10);
    EXPECT_GT(exits, 24 * 10);
}

} // namespace
