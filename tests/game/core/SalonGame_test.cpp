/*
 * Checks how a component reaches the game of its own world: the Salon helpers go from the
 * component to its world's GameManager, from there to the current salon and on to the field asked
 * for. A missing step gives null and one warning that names the asker and the step; a world that
 * runs no game gives null silently. The last tests keep two games alive together, on two threads
 * and on one, to show that instances and events belong to a world and not to the process.
 */
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/save/memory_store.h"
#include "game/core/SalonGame.h"
#include "game/presentation/Sound_Manager.h"
#include "game/services/CustomAnaltyics.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/session_fixture.h"

namespace {

using presentationtest::LogCapture;

// Something in a salon that asks for its neighbours.
struct Asker : engine::Component {};

// Places askers below Env0, so the path in a warning reads Env0/ and the asker's name.
struct SalonDoorway : gametest::SessionFixture {
    Asker& asker(std::string_view name) {
        engine::GameObject& salon = *world.find("Env0");
        return world.createObject(name, &salon).addComponent<Asker>();
    }
};

TEST_F(SalonDoorway, AMissingLinkIsLoggedOncePerAskerAndLinkNamingBoth) {
    Asker& chair = asker("Chair");
    // Starts listening after the set-up, so the line counts below include only what the lookups
    // log.
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Salon::get(chair, &Environment_Manager::Sound_Manager, "Sound_Manager"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u) << "asked every frame, said once";
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.mentions("'Env0/Chair'"));
    EXPECT_TRUE(log.mentions("GameManager.Instance.current_Environment_Manager.Sound_Manager"));

    EXPECT_EQ(Salon::get(chair, &Environment_Manager::fTUETutorial, "fTUETutorial"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u) << "another link of the same asker is its own mistake";
    EXPECT_TRUE(log.mentions("current_Environment_Manager.fTUETutorial"));

    Asker& other = asker("Rack");
    EXPECT_EQ(Salon::get(other, &Environment_Manager::Sound_Manager, "Sound_Manager"), nullptr);
    EXPECT_EQ(log.lines.size(), 3u) << "another asker names another object";
    EXPECT_TRUE(log.mentions("'Env0/Rack'"));

    // A link that is there is answered and costs no line.
    EXPECT_EQ(Salon::get(chair, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"), prefs);
    EXPECT_EQ(Salon::of(chair), env0);
    EXPECT_EQ(Salon::game(chair), gm);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(SalonDoorway, TheFirstMissingStepOfTheWayIsTheOneNamed) {
    struct Case {
        const char* name;
        bool gameManager, currentSalon;
        const char* named;
    } const cases[] = {
        {"no GameManager", false, true, "cannot reach GameManager.Instance:"},
        {"no current salon", true, false, "cannot reach GameManager.Instance.current_Environment_Manager:"},
        {"no field", true, true,
         "cannot reach GameManager.Instance.current_Environment_Manager.Chair_Manager:"},
    };
    // The way is followed from the front: with the manager missing, the warning stops at
    // GameManager.Instance although a current salon is set, and a field is named only when both
    // steps before it exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new asker for each case, because a warning is given once per asker and link and a
        // reused one might stay silent.
        Asker& a = asker(c.name);
        world.game.GameManager_Instance = c.gameManager ? gm : nullptr;
        gm->current_Environment_Manager = c.currentSalon ? env0 : nullptr;
        LogCapture log;
        EXPECT_EQ(Salon::get(a, &Environment_Manager::Chair_Manager, "Chair_Manager"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.mentions(c.named)) << log.lines[0].message;
    }
    world.game.GameManager_Instance = gm;
    Asker& a = asker("Wallet user");
    LogCapture log;
    // For a field of the manager the named path has no salon step in it.
    EXPECT_EQ(Salon::get(a, &GameManager::Currency_Manager, "Currency_Manager"), nullptr);
    EXPECT_TRUE(log.mentions("cannot reach GameManager.Instance.Currency_Manager:"));
}

TEST(SalonWithoutGame, AWorldThatRunsNoGameAnswersNothingAndSaysNothing) {
    // A bare engine world, unlike the fixture's, has no SalonGame attached. Having no game is
    // treated as normal here, so even a lookup that would warn elsewhere logs nothing.
    engine::World world;
    Asker& a = world.createObject("Alone").addComponent<Asker>();
    LogCapture log;
    EXPECT_EQ(SalonGame::of(world), nullptr);
    EXPECT_EQ(GameManager::Instance(world), nullptr);
    EXPECT_EQ(CustomAnaltyics::instance(world), nullptr);
    EXPECT_EQ(Salon::of(a), nullptr);
    EXPECT_EQ(Salon::get(a, &Environment_Manager::Sound_Manager, "Sound_Manager"), nullptr);
    EXPECT_EQ(Salon::events(a), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

// Counts one world's ChairFree raises.
struct SeatWaiter : engine::Component {
    int heard = 0;
    // Uses the events without a null check, so this component may be enabled only in a world that
    // runs a game. Removal names the same object and method as the addition, which is how the
    // entry is found.
    void onEnable() override { Salon::events(*this)->ChairFree.add(this, &SeatWaiter::onChairFree); }
    void onDisable() override { Salon::events(*this)->ChairFree.remove(this, &SeatWaiter::onChairFree); }
    void onChairFree() { ++heard; }
};

// One game, built and played on the calling thread.
struct SmallGame {
    // Declared before the world that is given its address, so it is destroyed after it.
    engine::MemoryStore store;
    gametest::GameWorld world;
    GameManager* gm = nullptr;
    Environment_Manager* env = nullptr;
    SeatWaiter* waiter = nullptr;

    SmallGame() {
        world.setStore(&store);
        engine::GameObject& root = world.createObject("GameManager");
        // Kept inactive until the manager's first salon is linked, so its start-up does not run
        // with that link still null.
        root.setActive(false);
        gm = &root.addComponent<GameManager>();
        engine::GameObject& salon = world.createObject("Env0");
        salon.setActive(false);
        env = &salon.addComponent<Environment_Manager>();
        env->Environment = &salon;
        gm->Pizza_Environment_Manager = env;
        root.setActive(true);
        waiter = &world.createObject("Customer").addComponent<SeatWaiter>();
    }
};

TEST(SalonGameIsolation, TwoGamesOnTwoThreadsNeverSeeEachOther) {
    struct Result {
        // Each thread writes its own element and the main thread reads them after both joins, so
        // no lock is needed.
        bool ownManager = false, ownSalon = false;
        int heard = 0;
    } results[2];
    // Different counts make a leak visible: if the events were shared, the waiters could not end
    // at exactly 3 and 5.
    const int raises[2] = {3, 5};
    // Without this meeting point one game might be over before the other is built, and the test
    // would prove nothing about two at once.
    std::latch bothBuilt(2);
    auto play = [&](int i) {
        SmallGame game;
        bothBuilt.arrive_and_wait(); // both games exist at once
        for (int r = 0; r < raises[i]; ++r) {
            game.world.game.events.ChairFree.raise();
            // Stepping after each raise keeps both worlds running frames while the other raises
            // its events.
            game.world.step();
        }
        results[i].ownManager = GameManager::Instance(game.world) == game.gm;
        results[i].ownSalon = Salon::of(*game.waiter) == game.env;
        results[i].heard = game.waiter->heard;
    };
    // The assertions wait until both threads have ended; the threads themselves only record
    // results.
    std::thread first(play, 0), second(play, 1);
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(results[i].ownManager);
        EXPECT_TRUE(results[i].ownSalon);
        EXPECT_EQ(results[i].heard, raises[i]) << "only its own world's raises";
    }
}

TEST(SalonGameIsolation, EachWorldHasItsOwnDesignEventComponentAndGameManager) {
    SmallGame a, b;
    EXPECT_EQ(GameManager::Instance(a.world), a.gm);
    EXPECT_EQ(GameManager::Instance(b.world), b.gm);
    // Created without its start-up, which silences the process's log.
    engine::GameObject& sa = a.world.createObject("Services");
    sa.setActive(false);
    // Linked by hand, since the inactive object does not run the start-up that would do it.
    a.world.game.CustomAnaltyics_instance = &sa.addComponent<CustomAnaltyics>();
    EXPECT_EQ(CustomAnaltyics::instance(b.world), nullptr) << "the other game has none yet";

    // The lookup has to return null afterwards, not the address of the destroyed manager.
    a.world.destroyImmediate(a.gm->gameObject());
    EXPECT_EQ(GameManager::Instance(a.world), nullptr) << "a destroyed manager is unreachable";
    EXPECT_EQ(GameManager::Instance(b.world), b.gm) << "and the other game keeps its own";
}

} // namespace
