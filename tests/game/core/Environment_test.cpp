/*
 * Plays whole sessions of a two-salon game over an in-memory store and checks what entering,
 * leaving and re-entering a salon does to the player, the briefcase, the cover, the customers and
 * the saved progress. Most tests seed the store, call build(), start the session and let game time
 * run before they look. The store belongs to the fixture and outlives a session, so what one
 * session saved or a test seeded is what the next one reads. Keys that begin with 0 or 1 belong to
 * the salon of that number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/save/memory_store.h"
#include "engine/ui/button.h"
#include "game/core/EnvironmentSwitcher.h"
#include "game/core/Reset_Data_all.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/LineManager.h"
#include "game/staff/EmployAi_Assigning_Work.h"
#include "game/staff/EmployManager.h"
#include "tests/game/core/salon_session.h"

namespace {

using sessiontest::SalonSession;

// Each environment with its entry points, briefcase and cover; a switcher with
// a button, a panel and one choice per environment.
struct EnvironmentTest : ::testing::Test {
    // Declared before the session so that it is destroyed after it: the session is built on this
    // store and must not outlive it.
    engine::MemoryStore store;
    std::unique_ptr<SalonSession> salon;
    // Points into the session's world, so it is valid from build() until the session is reset or
    // rebuilt.
    EnvironmentSwitcher* switcher = nullptr;

    // Builds the session without starting it. Tests call start() themselves, which leaves room to
    // seed values, turn the player or add objects first.
    void build() {
        salon = std::make_unique<SalonSession>(store);
        for (Environment_Manager* env : {salon->env0, salon->env1}) {
            engine::GameObject* root = env->Environment;
            // Shifts the second salon's entry points by 100, so a position alone tells both the
            // salon and the point: first entries are at (1, 0, 2) and (101, 0, 2), later ones at
            // (5, 0, 6) and (105, 0, 6).
            const float x = env->environment_ID == 0 ? 0.0f : 100.0f;
            engine::Transform& first = salon->world.createObject("First", root).transform();
            first.setLocalPosition({x + 1, 0, 2});
            // A quarter turn here and a half turn at the later point let a test tell from the
            // rotation which of them was applied.
            first.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            engine::Transform& later = salon->world.createObject("Later", root).transform();
            later.setLocalPosition({x + 5, 0, 6});
            later.setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
            env->Player1stTimeTransform = &first;
            env->Player2ndTransform = &later;
            // Starts hidden, so finding it active proves that an entry showed it.
            env->FreeCash = &salon->hidden("FreeCash", root);
            env->FadeOutCanvas = &salon->world.createObject("Cover", root);
        }
        // The switcher's object stays inactive until its button, panel and choices are linked;
        // activating it sooner could run the component with null links.
        engine::GameObject& ui = salon->hidden("SwitchUi");
        switcher = &ui.addComponent<EnvironmentSwitcher>();
        switcher->env_Btn = &salon->world.createObject("EnvButton", &ui).addComponent<engine::Button>();
        switcher->env_Switcher_panel = &salon->hidden("Panel", &ui);
        // The order matters: a choice's index in the list is the number of the salon it enters.
        for (const char* name : {"Salon0", "Salon1"})
            switcher->env_Choices.push_back(&salon->world.createObject(name, switcher->env_Switcher_panel)
                                                 .addComponent<engine::Button>());
        salon->gm->environmentSwitcher = switcher;
        ui.setActive(true);
    }
    glm::vec3 playerPosition() const { return salon->player->transform().localPosition(); }
    glm::quat playerRotation() const { return salon->player->transform().localRotation(); }
};

TEST_F(EnvironmentTest, FirstRunEntersTheFirstSalonAtItsFirstEntryPoint) {
    // Both values differ from what an empty store would give, so finding 3 and 7 after the start
    // proves they were loaded under salon 0's keys.
    store.setInt("0profitMultiplair", 3);
    store.setInt("0PlayerSpeed", 7);
    build();
    salon->start();

    EXPECT_EQ(salon->gm->current_Environment_Manager, salon->env0);
    EXPECT_TRUE(salon->env0->gameObject().activeSelf());
    EXPECT_FALSE(salon->env1->gameObject().activeSelf());
    EXPECT_TRUE(salon->gm->is_Started);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.getInt("current_Environment", -1), 0);
    EXPECT_EQ(store.getInt("GameVersion1"), 1);
    EXPECT_EQ(salon->env0->profitMultiplair, 3);
    EXPECT_EQ(salon->movement->Speed, 7);

    EXPECT_EQ(playerPosition(), salon->env0->Player1stTimeTransform->localPosition());
    EXPECT_EQ(playerRotation(), salon->env0->Player1stTimeTransform->localRotation());
    EXPECT_TRUE(salon->env0->FreeCash->activeSelf()) << "the briefcase greets a first entry";
    EXPECT_FALSE(salon->movement->enabled());
    // The waits add up from the entry: 0.45 and 0.55 seconds lie on either side of the half-second
    // hold, 1.85 and 2.05 on either side of the cover's two seconds.
    salon->seconds(0.45);
    EXPECT_FALSE(salon->movement->enabled()) << "held still for half a second";
    salon->seconds(0.1);
    EXPECT_TRUE(salon->movement->enabled());
    salon->seconds(1.3);
    EXPECT_TRUE(salon->env0->FadeOutCanvas->activeSelf());
    salon->seconds(0.2);
    EXPECT_FALSE(salon->env0->FadeOutCanvas->activeSelf()) << "the cover goes after two seconds";
}

TEST_F(EnvironmentTest, ARestartEntersTheStoredSalonAtItsLaterEntryPoint) {
    store.setInt("current_Environment", 1);
    // This mark, not the stored salon number, is what makes the entry a later one; without it
    // salon 1 would use its first entry point and show the briefcase.
    store.setInt("1Entered_1stTime", 1);
    build();
    // 30 degrees matches neither entry point's rotation, so a turn taken from one of them would be
    // noticed.
    const glm::quat facing = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    salon->player->transform().setLocalRotation(facing);
    salon->start();

    EXPECT_EQ(salon->gm->current_Environment_Manager, salon->env1);
    EXPECT_TRUE(salon->env1->gameObject().activeSelf());
    EXPECT_FALSE(salon->env0->gameObject().activeSelf());
    EXPECT_EQ(playerPosition(), salon->env1->Player2ndTransform->localPosition());
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(playerRotation(), facing)), 1.0f, 1e-6f)
        << "a later entry keeps the player's facing";
    EXPECT_FALSE(salon->env1->FreeCash->activeSelf());
}

TEST_F(EnvironmentTest, AStoredNumberOtherThanZeroOrOneEntersNothing) {
    // There are salons 0 and 1 only. The stored 2 is not replaced by a default: no salon becomes
    // current and both stay inactive.
    store.setInt("current_Environment", 2);
    build();
    salon->start();
    EXPECT_EQ(salon->gm->current_Environment_Manager, nullptr);
    EXPECT_FALSE(salon->env0->gameObject().activeSelf());
    EXPECT_FALSE(salon->env1->gameObject().activeSelf());
}

TEST_F(EnvironmentTest, TheSwitchButtonShowsOnlyOnceTheTutorialIsDone) {
    for (int done : {0, 1}) {
        SCOPED_TRACE("TutorialDone " + std::to_string(done));
        store.setInt("TutorialDone", done);
        build();
        salon->start();
        salon->frames(1);
        EXPECT_EQ(switcher->env_Btn->gameObject().activeSelf(), done == 1);
        // Ends this session before the next build(), which would otherwise construct the new
        // session on the same store while the old one still exists.
        salon.reset();
    }
}

TEST_F(EnvironmentTest, SwitchingResetsTheSalonLeftAndKeepsAllProgress) {
    store.setInt("TutorialDone", 1);
    build();
    // The first salon's customers, in line.
    engine::GameObject& spawner = salon->hidden("Spawner");
    auto& line = spawner.addComponent<LineManager>();
    auto& caller = spawner.addComponent<CustomerCaller>();
    caller.ThisLineManager = &line;
    for (int i = 0; i < 2; ++i) {
        caller.Customer.push_back(&salon->world.createObject("Customer" + std::to_string(i)));
        engine::GameObject& spot = salon->world.createObject("Spot" + std::to_string(i));
        spot.setTag(Tags::BusyLine);
        line.LinePositions.push_back(&spot);
    }
    // Two customers counted and both spots tagged busy give the reset something to undo; an empty
    // line would pass the later checks by itself.
    line.CurrentCustomers = 2;
    auto& reset = salon->world.createObject("Reset", salon->env0->Environment).addComponent<Reset_Data_all>();
    reset.employcaller = &caller;
    reset.Chair_Manager = &salon->hidden("Chairs").addComponent<Chair_Manager>();
    // Only the first salon gets a reset component, so the second is entered and left with this
    // link unset.
    salon->env0->data_reset = &reset;

    salon->start();
    // One payment moves 5 from the wallet to the area: 40 becomes 35 and the price of 30 becomes
    // 25. Both numbers are looked for again after the switch.
    salon->setWallet("40");
    Lock_Area& area = salon->area("Area", LokerType::counter, 1, 30);
    salon->frames(1);
    salon->stay(area);
    ASSERT_EQ(area.priceCount, 25);
    // Outlasts the first entry's half-second hold and two-second cover, so the held player and
    // visible cover found after the switch come from the new entry.
    salon->seconds(2.5);

    switcher->env_Btn->click();
    EXPECT_TRUE(switcher->env_Switcher_panel->activeSelf());
    switcher->env_Choices[1]->click();

    EXPECT_FALSE(switcher->env_Switcher_panel->activeSelf());
    EXPECT_FALSE(salon->env0->gameObject().activeSelf());
    EXPECT_TRUE(salon->env1->gameObject().activeSelf());
    EXPECT_EQ(salon->gm->current_Environment_Manager, salon->env1);
    EXPECT_EQ(store.getInt("current_Environment"), 1);
    EXPECT_TRUE(salon->env1->FadeOutCanvas->activeSelf());
    // Salon 1 has no entered mark yet, so this counts as its first entry although the session is
    // already running.
    EXPECT_EQ(playerPosition(), salon->env1->Player1stTimeTransform->localPosition());
    EXPECT_FALSE(salon->movement->enabled());

    // Run-time state of the salon left is cleared...
    for (engine::GameObject* c : caller.Customer)
        EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(line.CurrentCustomers, 0);
    for (engine::GameObject* spot : line.LinePositions)
        EXPECT_EQ(spot->tag(), Tags::ReadyLine);
    // ...and progress stays.
    EXPECT_EQ(store.getString("Currency"), "35");
    // The key is the salon number, the price prefix, the kind of area and its id, written
    // together.
    EXPECT_EQ(store.getInt("0Remaining_Pricecounter1"), 25);

    salon->seconds(2.1);
    EXPECT_FALSE(salon->env1->FadeOutCanvas->activeSelf());

    // Choosing the salon already entered only shows its cover and closes the panel.
    switcher->onPressedEnvBtn();
    switcher->SwitchEnvironment(1);
    EXPECT_TRUE(salon->env1->FadeOutCanvas->activeSelf());
    EXPECT_FALSE(switcher->env_Switcher_panel->activeSelf());
    // Longer than the two seconds after which an entry would have hidden the cover.
    salon->seconds(3.0);
    EXPECT_TRUE(salon->env1->FadeOutCanvas->activeSelf()) << "no entry ran, so nothing hides the cover";

    // Back to the first salon: its stored progress is where it was.
    switcher->SwitchEnvironment(0);
    EXPECT_EQ(salon->gm->current_Environment_Manager, salon->env0);
    EXPECT_EQ(store.getInt("current_Environment"), 0);
    // The getter builds its key from the current salon, so the remaining 25 can be read again only
    // once salon 0 is current.
    EXPECT_EQ(salon->prefs->Get_Remaining_Price_Locker(area), 25);

    // Any other choice only closes the panel.
    switcher->onPressedEnvBtn();
    switcher->SwitchEnvironment(7);
    EXPECT_FALSE(switcher->env_Switcher_panel->activeSelf());
    EXPECT_EQ(salon->gm->current_Environment_Manager, salon->env0);
}

TEST_F(EnvironmentTest, OnceTheEntranceIsBoughtEntriesStartAtTheLaterPointWithoutTheBriefcase) {
    store.setInt("TutorialDone", 1);
    build();
    salon->start();
    // Shows that the briefcase did appear before the purchase, so its absence later is due to the
    // purchase.
    ASSERT_TRUE(salon->env0->FreeCash->activeSelf());
    salon->setWallet("10");
    // Buying an area of the environment kind is what marks the salon as entered.
    Lock_Area& door = salon->area("Door", LokerType::environment, 1, 2);
    salon->frames(1);
    salon->stay(door);
    salon->stay(door);
    salon->stay(door);
    // The mark is checked a little after the last payment, because the purchase needs game time to
    // finish.
    salon->seconds(0.4);
    ASSERT_EQ(store.getInt("0Entered_1stTime"), 1);

    switcher->SwitchEnvironment(1);
    EXPECT_TRUE(salon->env1->FreeCash->activeSelf()) << "the other salon's entrance is not bought";
    switcher->SwitchEnvironment(0);
    EXPECT_FALSE(salon->env0->FreeCash->activeSelf());
    EXPECT_EQ(playerPosition(), salon->env0->Player2ndTransform->localPosition());
}

TEST_F(EnvironmentTest, StaffUpgradeParticlesPlayOnEveryEmployeeThatHasThem) {
    build();
    engine::GameObject& roster = salon->world.createObject("Roster");
    auto& employees = roster.addComponent<EmployManager>();
    std::vector<engine::GameObject*> particles;
    for (int i = 0; i < 3; ++i) {
        auto& ai = salon->world.createObject("Employee" + std::to_string(i), &roster)
                       .addComponent<EmployAi_Assigning_Work>();
        // The employee in the middle has no particles, so the loop under test must pass over a gap
        // and still reach the one behind it.
        if (i != 1) {
            ai.employ_Upgrades_Particles = &salon->hidden("Sparkle", &ai.gameObject());
            particles.push_back(ai.employ_Upgrades_Particles);
        }
        employees.employAi_Assigning_Work.push_back(&ai);
    }
    // An empty roster slot must be skipped as well, not dereferenced.
    employees.employAi_Assigning_Work.push_back(nullptr);
    salon->env0->employManager = &employees;
    salon->env0->PlayEmploy_Particles();
    for (engine::GameObject* p : particles)
        EXPECT_TRUE(p->activeSelf());
}

TEST_F(EnvironmentTest, ConnectivityIsCheckedAtOnceAfterTheTutorialAndTenSecondsLaterBefore) {
    // Static, so the lambda can count without a capture; it is therefore set back to zero for each
    // case.
    static int checks = 0;
    struct Case {
        int tutorialDone;
        bool facadeLater; // the facade exists when the delayed check comes
        int atOnce, after;
    };
    // With the tutorial done the check runs during the start and is not repeated at ten seconds.
    // Before that it runs once at ten seconds, or not at all if the callback is gone by then.
    const Case cases[] = {{1, true, 1, 1}, {0, true, 0, 1}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("TutorialDone " + std::to_string(c.tutorialDone));
        checks = 0;
        store.setInt("TutorialDone", c.tutorialDone);
        build();
        salon->world.game.ConnectivityCheck = [] { ++checks; };
        salon->start();
        EXPECT_EQ(checks, c.atOnce);
        // Removed after the start, while the delayed check is already pending: that check has to
        // look the callback up when it fires and cope with finding none.
        if (!c.facadeLater) salon->world.game.ConnectivityCheck = nullptr;
        // 9.9 and then 10.1 seconds after the start, on either side of the delay.
        salon->seconds(9.9);
        EXPECT_EQ(checks, c.atOnce);
        salon->seconds(0.2);
        EXPECT_EQ(checks, c.after);
        salon.reset();
    }
}

} // namespace
