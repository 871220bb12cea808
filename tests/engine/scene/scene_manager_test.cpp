/*
 * Drives scene loading through a real world: loads done at once, background loads spread over
 * frames, checks that build aside, and what a failed or replaced load leaves behind. The tests run
 * frames themselves with world.step() and read the outcome from the world's roots, the load
 * operation and two lists: log for calls on Seat components, logged for engine messages. "Next"
 * can only load while the "Keeper" that comes with "Basic" is in the world, because its "C" refers
 * to that object. Tests that want "Next" to succeed therefore load "Basic" first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;

namespace {

// Small budget so that the six objects of "Next" take three frames.
class SceneManagerTest : public ContentTest {
protected:
    SceneManagerTest() : ContentTest(basicContent(), engine::SceneManagerConfig{2}) {
        // The sink is a lambda without captures, so the list it fills has to travel through the
        // user pointer.
        engine::setLogSink(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
            },
            &logged);
    }
    // The sink goes while logged still exists. The base destructor ends the scene manager and the
    // library later, when logged is already destroyed.
    ~SceneManagerTest() override { engine::setLogSink(nullptr, nullptr); }

    std::vector<std::string> logged;
};

// Runs a function once, from inside its update, as game code would.
class Hook : public engine::Component {
public:
    std::function<void()> onUpdate;
    void update() override {
        if (fired || !onUpdate) return;
        // Set before the call, so the function cannot be entered a second time even if it leads
        // back into update().
        fired = true;
        onUpdate();
    }

private:
    bool fired = false;
};

// Says, when it goes inactive, whether another top object is still there.
class Reacher : public engine::Component {
public:
    // Has to be set before the object goes inactive, because onDisable() writes through it without
    // a check.
    std::vector<std::string>* seen = nullptr;
    std::string other;
    void onDisable() override { seen->push_back(world().find(other) ? "there" : "gone"); }
};

TEST_F(SceneManagerTest, TheOldSceneGoesInactiveWholeBeforeAnyOfItIsFreed) {
    loadOrFail("Basic");
    std::vector<std::string> names;
    for (GameObject* root : world.roots())
        if (!root->survivesLoad()) names.push_back(root->name());
    // With a single name, front and back would be the same object and a Reacher would only look
    // for itself.
    ASSERT_GE(names.size(), 2u);
    std::vector<std::string> seen;
    Reacher& first = world.find(names.front())->addComponent<Reacher>();
    first.seen = &seen;
    first.other = names.back();
    Reacher& last = world.find(names.back())->addComponent<Reacher>();
    last.seen = &seen;
    last.other = names.front();
    ASSERT_TRUE(scenes->loadScene("Next"));
    // If one root were freed before the other went inactive, one of the two entries would be
    // "gone".
    EXPECT_EQ(seen, (std::vector<std::string>{"there", "there"}));
}

TEST_F(SceneManagerTest, BackgroundLoadBuildsOverFramesAndWaitsToBeAllowedIn) {
    loadOrFail("Basic");
    auto op = scenes->loadSceneAsync("Next");
    // Has to be cleared before the third step, which would otherwise build the last objects and
    // activate the scene at once.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    for (int frame = 0; frame < 3; ++frame) {
        world.step();
        progress.push_back(op->progress());
    }
    // Building fills the first 0.9 of the progress: 2 of 6 objects give 0.9 * 2 / 6 = 0.3, 4 give
    // 0.6 and 6 give 0.9. The rest comes with activation.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);

    // Held back: ready, but nothing of it is in the scene and nothing of it ran.
    for (int frame = 0; frame < 5; ++frame)
        world.step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_NE(world.find("Env0"), nullptr);
    EXPECT_EQ(scenes->activeSceneName(), "Basic");
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.awake"), 0);

    op->allowSceneActivation = true;
    world.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(scenes->activeSceneName(), "Next");
    // The survivor keeps its place in front of the new roots, which follow in order.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "A", "B", "C"}));
    ASSERT_NE(get<Seat>("C"), nullptr);
    EXPECT_EQ(get<Seat>("C")->Spot, world.find("Keeper"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.awake"), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadAllowedFromTheStartActivatesWhenReady) {
    loadOrFail("Basic");
    auto op = scenes->loadSceneAsync("Next");
    world.step();
    world.step();
    // Two frames build 4 of the 6 objects. The third builds the last two and activates the scene
    // in the same step.
    EXPECT_FALSE(op->isDone());
    world.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes->activeSceneName(), "Next");
}

TEST_F(SceneManagerTest, HeldBackSceneChecksItsReferencesAgainBeforeItActivates) {
    loadOrFail("Basic");
    auto op = scenes->loadSceneAsync("Next");
    op->allowSceneActivation = false;
    // Three frames build the six objects; the fourth passes with the finished scene held back.
    for (int frame = 0; frame < 4; ++frame)
        world.step();
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
    world.destroyImmediate(*world.find("Keeper")); // the survivor "C" refers to
    // Counted after "Keeper" is gone. The six built objects are included although find() does not
    // reach them yet, which is why the failure must bring the count down by 6.
    const size_t objects = world.objectCount();
    op->allowSceneActivation = true;
    world.step();
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(scenes->failed());
    ASSERT_FALSE(op->errors().empty());
    EXPECT_NE(op->errors()[0].find("C: Seat.Spot: path \"Keeper\" leads nowhere"), std::string::npos)
        << op->errors()[0];
    EXPECT_EQ(logged, op->errors()) << "a failure nobody waited for is logged";
    EXPECT_EQ(scenes->activeSceneName(), "Basic");
    EXPECT_EQ(world.objectCount(), objects - 6) << "the built objects are gone, the old scene stays";
    EXPECT_NE(world.find("Env0"), nullptr);
}

TEST_F(SceneManagerTest, LoadAskedForInsideAFrameHappensAtItsEnd) {
    loadOrFail("Basic");
    GameObject* env0 = world.find("Env0");
    bool returned = false;
    bool oldSceneStillThere = false;
    Hook& hook = env0->addComponent<Hook>();
    hook.onUpdate = [&] {
        // True while the old scene is still in place: inside a frame it says that the request was
        // taken, not that the load is done.
        returned = scenes->loadScene("Plain");
        oldSceneStillThere = world.find("Env0") == env0 && world.find("P") == nullptr;
    };
    world.step();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(oldSceneStillThere) << "nothing is destroyed under a running callback";
    EXPECT_EQ(scenes->activeSceneName(), "Plain");
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keeper", "P"}));
}

TEST_F(SceneManagerTest, BadSceneAskedForInsideAFrameIsReportedAndTheSceneKeepsRunning) {
    loadOrFail("Plain");
    GameObject& caller = world.createObject("Caller");
    Hook& hook = caller.addComponent<Hook>();
    hook.onUpdate = [&] { scenes->loadScene("Nowhere"); };
    world.step();
    EXPECT_TRUE(scenes->failed());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no scene \"Nowhere\""), std::string::npos);
    EXPECT_EQ(scenes->activeSceneName(), "Plain");
    // No "Keeper" here, since "Basic" was never loaded. "Caller" would have gone with the old
    // scene had the load gone through.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"P", "Caller"}));
}

TEST_F(SceneManagerTest, NewestRequestWins) {
    loadOrFail("Basic");
    auto first = scenes->loadSceneAsync("Next");
    // One frame builds 2 of the 6 objects, so the replacement hits a load that is half way.
    world.step();
    ASSERT_TRUE(scenes->loadScene("Plain"));
    EXPECT_TRUE(first->failed());
    ASSERT_EQ(first->errors().size(), 1u);
    EXPECT_EQ(first->errors()[0], "the load of \"Next\" was replaced by a load of \"Plain\"");
    // More frames than the three "Next" needs, so a load that was still going on would show.
    for (int frame = 0; frame < 5; ++frame)
        world.step();
    EXPECT_EQ(scenes->activeSceneName(), "Plain");
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_FALSE(scenes->failed()) << "a replaced load is not bad content";
    EXPECT_TRUE(logged.empty());
}

TEST_F(SceneManagerTest, BackgroundLoadOfBadContentFailsWithoutTouchingTheScene) {
    loadOrFail("Plain");
    const size_t objects = world.objectCount();
    auto op = scenes->loadSceneAsync("Next"); // its "Keeper" is not here
    for (int frame = 0; frame < 5; ++frame)
        world.step();
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(scenes->failed());
    // The count also covers objects built for "Next" but not yet in the scene, so none of them may
    // be left over.
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(scenes->activeSceneName(), "Plain");
    auto missing = scenes->loadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->failed()) << "a missing file fails at once";
}

TEST_F(SceneManagerTest, CheckSceneBuildsAsideAndLeavesNothing) {
    const size_t objects = world.objectCount();
    EXPECT_TRUE(scenes->checkScene("Basic").empty());
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_TRUE(log.empty());
    // The check runs against the world as it is. No "Basic" was loaded, so the "Keeper" that "C"
    // needs is absent, and that is the one error.
    std::vector<std::string> errors = scenes->checkScene("Next");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no top object \"Keeper\""), std::string::npos);
    EXPECT_EQ(scenes->activeSceneName(), "");
}

} // namespace
