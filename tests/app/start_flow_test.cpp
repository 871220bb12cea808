// The start of a game as the app makes it: from the splash through the main
// menu into the game, and a game begun in "Gameplay" with the kept services.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/game_object.h"
#include "engine/save/save_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/Loading.h"
#include "game/core/SalonGame.h"
#include "game/services/CustomAnaltyics.h"
#include "game/services/Orvanta.h"

namespace {

SessionOptions options(StartScene start, uint64_t seed = 1) {
    SessionOptions o;
    o.contentDir = SALON_CONTENT_DIR;
    o.seed = seed;
    o.startScene = start;
    return o;
}

void play(GameSession& game, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
        ASSERT_TRUE(game.step());
}

bool active(GameSession& game, const char* path) {
    engine::GameObject* o = game.world().find(path);
    return o && o->activeInHierarchy();
}

TEST(StartFlow, ConsentRefusedStartsNoServiceAndTheMenuStillLoadsTheGame) {
    GameSession game;
    game.localPlatform().consent.answerWith(engine::ConsentAnswer::Refused);
    ASSERT_TRUE(game.start(options(StartScene::Flow)));
    play(game, 11.0); // past the splash's longest wait
    ASSERT_TRUE(active(game, "Menu/PrivacyNotice")) << "the splash hands over all the same";
    engine::GameObject* accept = game.world().find("Menu/PrivacyNotice/Accept");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->getComponent<engine::Button>()->click());
    play(game, 5.0);
    EXPECT_TRUE(active(game, "GameManager")) << "the game scene loaded";
    EXPECT_FALSE(game.store().hasKey("SDKsessionNumber")) << "no session was counted: nothing started";
    Orvanta* facade = Orvanta::Instance(game.world());
    ASSERT_NE(facade, nullptr) << "the facade came along from the splash";
    EXPECT_EQ(facade->currentActiveSceneName, "Gameplay");
}

TEST(StartFlow, AGameBegunInTheGameHasTheKeptServicesOnceAndPlaysTheSameForTheSameSeed) {
    auto run = [](uint64_t seed) {
        GameSession game;
        EXPECT_TRUE(game.start(options(StartScene::Gameplay, seed)));
        EXPECT_NE(CustomAnaltyics::instance(game.world()), nullptr) << "design events go out";
        EXPECT_FALSE(game.world().log().enabled()) << "the log is quiet as after a real start";
        for (int i = 0; i < 1200; ++i)
            EXPECT_TRUE(game.step());
        Orvanta* facade = Orvanta::Instance(game.world());
        EXPECT_NE(facade, nullptr);
        if (facade) EXPECT_EQ(facade->currentActiveSceneName, "Gameplay") << "no splash to hand over";
        EXPECT_TRUE(active(game, "GameManager")) << "nothing took the game scene away";
        const uint64_t hash = game.world().stateHash();
        EXPECT_TRUE(game.restart(seed));
        int facades = 0;
        for (engine::GameObject* root : game.world().roots())
            if (root->getComponentInChildren<Orvanta>(true)) ++facades;
        EXPECT_EQ(facades, 1) << "a restarted game makes its own, once";
        return hash;
    };
    EXPECT_EQ(run(3), run(3));
}

} // namespace

namespace {

// The game scene can be left for another (an ad's hand-off, a menu): its
// salons reset while the player they reach is still there.
TEST(StartFlow, TheGameSceneIsLeftForAnotherCleanly) {
    GameSession game;
    ASSERT_TRUE(game.start(options(StartScene::Gameplay)));
    play(game, 2.0);
    ASSERT_TRUE(game.scenes().loadScene("MainMenu"));
    play(game, 0.1);
    EXPECT_TRUE(active(game, "Menu/PrivacyNotice"));
    EXPECT_EQ(game.world().find("GameManager"), nullptr);
    EXPECT_NE(Orvanta::Instance(game.world()), nullptr) << "the kept services stay";
}

// A restarted game's answers come by its own clock: one posted for a second
// later comes a second into the new game, and one due in the old game never.
TEST(StartFlow, ARestartedGameTakesItsServiceAnswersByItsOwnClock) {
    GameSession game;
    ASSERT_TRUE(game.start(options(StartScene::Gameplay)));
    play(game, 5.0);
    int old = 0, fresh = 0;
    game.localPlatform().queue.post(0.5, [&old] { ++old; });
    ASSERT_TRUE(game.restart(1));
    game.localPlatform().queue.post(1.0, [&fresh] { ++fresh; });
    play(game, 0.9);
    EXPECT_EQ(fresh, 0);
    play(game, 0.2);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(old, 0);
}

// The loader lets the scene in only once its load is almost done (0.9), a
// second after it was made: the game scene is big enough to take frames. It
// runs in the splash; with consent refused no ad network hands it over early.
TEST(StartFlow, TheLoaderLetsTheSceneInOnceItsLoadReachesNineTenths) {
    GameSession game;
    game.localPlatform().consent.answerWith(engine::ConsentAnswer::Refused);
    ASSERT_TRUE(game.start(options(StartScene::Flow)));
    int loads = 0;
    game.scenes().sceneLoaded.add(&loads, [&loads](const std::string&) { ++loads; });
    engine::GameObject& object = game.world().createObject("Loader", &game.world().staging());
    engine::Image& bar = game.world().createObject("Bar", &object).addComponent<engine::Image>();
    bar.fillAmount = 0.0f;
    Loading& loader = object.addComponent<Loading>();
    loader.FillBar = &bar;
    object.transform().setParent(nullptr);

    play(game, 0.95);
    EXPECT_EQ(loader.asyncOperation, nullptr) << "nothing loads in the first second";
    for (int i = 0; i < 10 && !loader.asyncOperation; ++i)
        ASSERT_TRUE(game.step());
    ASSERT_NE(loader.asyncOperation, nullptr);
    const std::shared_ptr<engine::SceneLoadOperation> load = loader.asyncOperation; // outlives the loader
    EXPECT_FALSE(load->allowSceneActivation) << "held back at first";
    float before = 0.0f;
    int frames = 0;
    while (loads == 0 && frames < 600) {
        before = load->progress();
        ASSERT_TRUE(game.step());
        ++frames;
        if (loads == 0) EXPECT_FLOAT_EQ(bar.fillAmount, before) << "the bar shows the load's progress";
    }
    ASSERT_EQ(loads, 1);
    EXPECT_TRUE(active(game, "GameManager"));
    EXPECT_GE(before, 0.9f) << "the scene came in once its load was at 0.9";
    EXPECT_GT(frames, 3) << "the load was spread over frames";
    game.scenes().sceneLoaded.remove(&loads);
}

} // namespace
