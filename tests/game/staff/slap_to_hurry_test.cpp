// The player's slap and the employee's burst of speed.
#include <string>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/core/Tags.h"
#include "game/staff/PlayerSlapAnimationHandler.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/staff/staff_fixture.h"

namespace stafftest {
namespace {

// Sets up a player with a trigger zone of radius 1 and an employee with all the parts a burst
// touches: agent, animator, trail and two crying faces. The burst is run by the handler on the
// player, so it goes on while the employee object is inactive. Its timeline is 0.25 s of
// flinching, 0.5 s of standing still and 4 s of running, 4.75 s in all. The waits in the tests are
// chosen around those limits.
struct Slap : StaffFixture {
    engine::GameObject* player = nullptr;
    engine::Animator* playerAnim = nullptr;
    PlayerSlapAnimationHandler* handler = nullptr;

    EmployAi_Assigning_Work* e = nullptr;
    engine::Animator* anim = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::CapsuleCollider* body = nullptr;
    engine::GameObject* trail = nullptr;
    engine::GameObject* cry[2] = {nullptr, nullptr};

    void SetUp() override {
        StaffFixture::SetUp();
        player = &world.createObject("Player");
        player->setTag(Tags::Player);
        playerAnim = &player->addComponent<engine::Animator>();
        auto& zone = player->addComponent<engine::SphereCollider>();
        zone.isTrigger = true;
        zone.radius = 1.0f;
        handler = &player->addComponent<PlayerSlapAnimationHandler>();

        // Plain data until a test walks it into the zone.
        e = employee("Employ", true, true, true);
        engine::GameObject& o = e->gameObject();
        o.setTag(Tags::Employ);
        // At x = 20 the employee is far outside the zone, so activating it does not start a slap
        // by accident.
        o.transform().setPosition({20, 0, 0});
        agent = &o.addComponent<engine::NavAgent>();
        anim = &o.addComponent<engine::Animator>();
        o.addComponent<engine::Rigidbody>().isKinematic = true;
        body = &o.addComponent<engine::CapsuleCollider>();
        body->isTrigger = true;
        e->agent = agent;
        e->animator = anim;
        trail = &inactiveObject("Trail");
        e->fastMovementTrail = trail;
        for (int i = 0; i < 2; ++i) {
            cry[i] = &inactiveObject("Cry" + std::to_string(i));
            e->cryEmojis.push_back(cry[i]);
        }
        world.step(); // the handler starts and finds its animator
    }

    // Calls the trigger callback directly, without physics. Distance and the employee's active
    // state play no part, and the burst starts at a known moment.
    void slap() { handler->onTriggerEnter(*body); }
    // Either face counts, so the tests do not depend on which one the handler picks.
    bool crying() const { return cry[0]->activeSelf() || cry[1]->activeSelf(); }
};

// Takes the real path through physics: the employee is activated out of reach, then moved to 0.5,
// inside the radius of 1, and the engine itself has to report the contact.
TEST_F(Slap, RunningIntoAnEmployeePunchesAndStartsItsBurst) {
    e->gameObject().setActive(true);
    world.step();
    EXPECT_FALSE(e->IsSlapSpeeding) << "out of reach";
    e->gameObject().transform().setPosition({0.5f, 0, 0});
    seconds(0.1);
    EXPECT_TRUE(playerAnim->isTriggerSet("Punch"));
    EXPECT_TRUE(e->IsSlapSpeeding);
    EXPECT_TRUE(anim->isTriggerSet("GetHit"));
}

TEST_F(Slap, OnlyEmployeesAreSlapped) {
    // The object keeps its employee component and only the tag changes, which shows that the tag
    // decides who is slapped.
    e->gameObject().setTag("Customer");
    slap();
    EXPECT_FALSE(e->IsSlapSpeeding);
    EXPECT_FALSE(playerAnim->isTriggerSet("Punch"));
}

// Stored speed 2: flinch, stand still crying, 6 for four seconds, then 2.
TEST_F(Slap, TheBurstFlinchesStopsThenRunsFourFasterForFourSeconds) {
    // Capturing starts before the slap so that the speed messages can be counted: one when the run
    // begins, one when it ends.
    presentationtest::LogCapture log;
    // 3.5 differs from the stored 2 on purpose. It tells apart a burst built on the stored speed
    // (2 + 4 = 6) and one built on the current speed (3.5 + 4 = 7.5).
    agent->speed = 3.5f;
    anim->speed = 1.0f;
    slap();
    EXPECT_FALSE(anim->getBool("Move"));
    EXPECT_EQ(agent->speed, 3.5f) << "the flinch keeps the walk for 0.25 s";

    seconds(0.3);
    EXPECT_EQ(agent->speed, 0.0f);
    EXPECT_EQ(e->orignalSpeed, 3.5f);
    EXPECT_TRUE(crying());
    EXPECT_FALSE(trail->activeSelf());

    // Now 0.8 s in, just past the 0.75 s at which the run starts.
    seconds(0.5);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_EQ(anim->speed, 2.0f);
    EXPECT_TRUE(anim->getBool("Move"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].message, "Agent speed is 6");

    // This reaches 4.7 s, just before the end at 4.75 s; the next 0.2 s crosses it.
    seconds(3.9);
    EXPECT_TRUE(e->IsSlapSpeeding);
    EXPECT_EQ(agent->speed, 6.0f);
    seconds(0.2);
    EXPECT_FALSE(e->IsSlapSpeeding);
    EXPECT_EQ(agent->speed, 2.0f) << "the stored speed, not the 3.5 before the slap";
    EXPECT_EQ(anim->speed, 1.0f);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_FALSE(crying());
    EXPECT_TRUE(anim->getBool("Move")) << "left on, even for an employee that was standing";
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].message, "Agent speed is 2");
}

TEST_F(Slap, ASpeedUpgradeDuringTheBurstIsTheSpeedItEndsAt) {
    slap();
    seconds(1.0);
    EXPECT_EQ(agent->speed, 6.0f);
    // The burst keeps the 6 it took from the old stored speed, 2 + 4. The store is read again when
    // the burst ends, which is why the agent finishes at 3.
    prefs->Set_Employ_Speed(3);
    EXPECT_EQ(agent->speed, 6.0f) << "the agent is not touched by the store";
    seconds(4.0);
    EXPECT_FALSE(e->IsSlapSpeeding);
    EXPECT_EQ(agent->speed, 3.0f);
}

TEST_F(Slap, NoSecondSlapUntilTheBurstEnds) {
    slap();
    // The trigger stays set from the first slap, so it is cleared to let the loop see whether a
    // later slap sets it again.
    playerAnim->resetTrigger("Punch");
    // The waits add up, so the slaps land at 0.1, 0.6, 2.6 and 4.6 s: once in the flinch, once
    // while standing and twice in the run, all before 4.75 s.
    for (double t : {0.1, 0.5, 2.0, 2.0}) {
        seconds(t);
        slap();
        EXPECT_FALSE(playerAnim->isTriggerSet("Punch")) << "during the 4.75 s";
    }
    // The animation speed doubles from 1 to 2; a second burst on top would have made it 4.
    EXPECT_EQ(anim->speed, 2.0f) << "one doubling only";
    seconds(0.3);
    ASSERT_FALSE(e->IsSlapSpeeding);
    EXPECT_EQ(anim->speed, 1.0f);
    slap();
    EXPECT_TRUE(playerAnim->isTriggerSet("Punch")) << "free to be slapped again";
    EXPECT_TRUE(e->IsSlapSpeeding);
}

TEST_F(Slap, AServingEmployeeKeepsServingThroughTheBurst) {
    Chair c = chair("Chair");
    stock(c, 1);
    c.system->isCustomer_Sitted = true;
    e->IsGoing_For_Services(c.system);
    // At the spot the service stops the agent and the employee.
    agent->isStopped = true;
    // Clears isMoving but leaves isserving and Current_system alone, the state of an employee at
    // work. The burst must not disturb any of it.
    e->stopEmploy();

    slap();
    seconds(5.0);
    EXPECT_TRUE(e->isserving);
    EXPECT_FALSE(e->isMoving);
    EXPECT_EQ(e->Current_system, c.system);
    EXPECT_TRUE(c.system->IsServing);
    EXPECT_TRUE(agent->isStopped) << "only the speed changed";
    EXPECT_TRUE(anim->getBool("Move"));
}

TEST_F(Slap, AnEmployeeWithoutCryingFacesStillHurries) {
    // With an empty list there is no face to pick, and the burst must still go through all its
    // stages.
    e->cryEmojis.clear();
    slap();
    seconds(1.0);
    EXPECT_EQ(agent->speed, 6.0f);
    seconds(4.0);
    EXPECT_FALSE(e->IsSlapSpeeding);
}

TEST_F(Slap, AnEmployeeGoneMidBurstIsLeftAlone) {
    slap();
    // At 0.3 s the employee is standing still, with the run and the return to normal speed yet to
    // come, so the routine still has steps that would use it.
    seconds(0.3);
    world.destroy(e->gameObject());
    // The fixture's anim, agent and body belonged to the same object and are gone too, so slap()
    // must not be called after this.
    e = nullptr;
    seconds(5.0); // the player's routine must not reach the freed employee
    // There is no state left to compare; the test passes by getting through the rest of the
    // burst's time without a crash.
    SUCCEED();
}

} // namespace
} // namespace stafftest
