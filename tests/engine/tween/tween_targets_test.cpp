// Ending tweens from outside: kill, pause and isTweening by target, handles,
// and targets that are destroyed under a running tween.
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using tweentest::expectVec;

class TweenTargets : public tweentest::TweenFixture {};

TEST_F(TweenTargets, KillStopsWhereItIsWithoutCompletion) {
    engine::Transform& t = object("Shaken");
    engine::Transform& other = object("Other");
    int completed = 0;
    tweens.localMove(t, {2, 0, 0}, 1.0f).ease(Ease::Linear).onComplete([&] { ++completed; });
    tweens.localMove(other, {2, 0, 0}, 1.0f).ease(Ease::Linear);
    frames(30);
    EXPECT_EQ(tweens.kill(t), 1);
    // Copied at the moment of the kill: 1 of the 2 units after half a second. The later comparison
    // is exact because the killed tween may not write the transform again.
    const glm::vec3 stoppedAt = t.localPosition();
    frames(60);
    EXPECT_EQ(t.localPosition(), stoppedAt);
    expectVec(stoppedAt, {1, 0, 0});
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tweens.isTweening(t));
    EXPECT_EQ(other.localPosition(), glm::vec3(2, 0, 0)); // untouched by the kill
}

TEST_F(TweenTargets, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    engine::Transform& t = object("Case");
    int completed = 0;
    tweens.localMove(t, {0, 0, 4}, 1.0f).loops(2, LoopType::Incremental).onComplete([&] { ++completed; });
    tweens.scale(t, 3.0f, 1.0f).delay(5.0f).onComplete([&] { ++completed; }); // not even started
    frames(10);
    // Completing covers the passes left and tweens still in their delay. Two incremental passes of
    // 4 end at z 8, not 4, and the scale reaches 3 though its five seconds of delay have hardly
    // begun.
    EXPECT_EQ(tweens.kill(t, true), 2);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 0, 8));
    EXPECT_EQ(t.localScale(), glm::vec3(3));
    EXPECT_EQ(completed, 2);
    frames(120);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTargets, CompletingAnEndlessTweenEndsItsPassWithoutCompletion) {
    engine::Transform& t = object("Bob");
    int completed = 0;
    tweens.localMove(t, {0, 1, 0}, 1.0f).loops(engine::kEndless, LoopType::Yoyo).onComplete([&] {
        ++completed;
    });
    frames(90); // half way back down
    // The end meant here is that of the current pass. After a pass and a half the yoyo is on its
    // way back, so it lands on its start at 0, not on 1, and an endless tween does not count as
    // completed.
    tweens.kill(t, true);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTargets, PauseStopsWhereItIsAndANewTweenStartsFromThere) {
    // The pop-in helper: pause the object's tweens, then start a fresh one.
    engine::Transform& t = object("Door");
    int completed = 0;
    tweens.localRotate(t, glm::vec3(0, 90, 0), 1.0f).ease(Ease::Linear).onComplete([&] { ++completed; });
    tweens.localMove(t, {0, 0, 1}, 1.0f).loops(engine::kEndless, LoopType::Yoyo);
    frames(30);
    EXPECT_EQ(tweens.pause(t), 2);
    // Paused tweens do not count as tweening, although they were stopped and not killed.
    EXPECT_FALSE(tweens.isTweening(t));
    const glm::quat pausedAt = t.localRotation();
    frames(60);
    EXPECT_EQ(t.localRotation(), pausedAt);
    EXPECT_EQ(completed, 0);
    // Starts from the paused 45 degrees, so half of its second leaves 22.5. The count of one below
    // shows that the paused pair is left out of it.
    tweens.localRotate(t, glm::vec3(0, 0, 0), 1.0f).ease(Ease::Linear);
    frames(30);
    tweentest::expectRotation(t.localRotation(), engine::Transform::fromEuler({0, 22.5f, 0}));
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTargets, ObjectTargetCoversItsTransformAndComponents) {
    engine::GameObject& o = world.createObject("Progress");
    auto& gauge = o.addComponent<tweentest::Gauge>();
    engine::Transform& child = object("Child");
    child.setParent(&o.transform());
    tweens.value(gauge, gauge.level, 1.0f, 1.0f);
    tweens.scale(o.transform(), 2.0f, 1.0f);
    tweens.scale(child, 2.0f, 1.0f);
    EXPECT_TRUE(tweens.isTweening(gauge));
    EXPECT_TRUE(tweens.isTweening(o.transform()));
    EXPECT_TRUE(tweens.isTweening(o));
    // A component as target covers its own tweens and not those on its object's transform.
    EXPECT_EQ(tweens.kill(gauge), 1);
    EXPECT_TRUE(tweens.isTweening(o));
    EXPECT_EQ(tweens.kill(o), 1); // the transform's; the child is another object
    EXPECT_FALSE(tweens.isTweening(o));
    EXPECT_TRUE(tweens.isTweening(child));
}

TEST_F(TweenTargets, HandleEndsItsOwnTweenAndGoesStale) {
    engine::Transform& t = object("Arrow");
    int completed = 0;
    engine::TweenHandle a = tweens.localMove(t, {1, 0, 0}, 1.0f);
    engine::TweenHandle b = tweens.scale(t, 2.0f, 1.0f).onComplete([&] { ++completed; });
    EXPECT_TRUE(a.isActive());
    a.kill();
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(b.isActive());
    b.kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.localScale(), glm::vec3(2));
    // Stale handles must not reach the tweens that now use their records.
    frames(1);
    engine::TweenHandle c = tweens.localMove(t, {0, 5, 0}, 1.0f);
    engine::TweenHandle d = tweens.scale(t, 1.0f, 1.0f);
    // Calls on a stale handle do nothing, yet can still be chained. Had they reached c, the delay
    // would keep it from arriving within 60 frames, and a callback that ran would add 100 to the
    // count.
    a.onComplete([&] { completed += 100; }).loops(engine::kEndless).delay(10);
    a.kill(true);
    b.kill(true);
    EXPECT_TRUE(c.isActive());
    EXPECT_TRUE(d.isActive());
    frames(60);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 5, 0));
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(engine::TweenHandle{}.isActive());
}

TEST_F(TweenTargets, CompletionsMayKillAndStartTweens) {
    engine::Transform& a = object("A");
    engine::Transform& b = object("B");
    int bCompleted = 0;
    tweens.localMove(b, {0, 0, 9}, 1.0f).onComplete([&] { ++bCompleted; });
    // The callback runs inside a world step, so it changes the engine's tweens while that step is
    // under way. b completes at once, well before its second is up, and the new move of a is
    // killed before it can take a from 1 back to 0.
    tweens.localMove(a, {1, 0, 0}, 0.5f).onComplete([&] {
        tweens.kill(b, true);
        tweens.localMove(a, {0, 0, 0}, 0.5f);
        tweens.kill(a); // the one just made
    });
    frames(30);
    EXPECT_EQ(bCompleted, 1);
    EXPECT_EQ(b.localPosition(), glm::vec3(0, 0, 9));
    frames(30);
    EXPECT_EQ(a.localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTargets, DestroyedTargetDropsItsTweens) {
    int completed = 0;
    engine::Transform& queued = object("Queued");
    engine::Transform& immediate = object("Immediate");
    engine::Transform& delayed = object("Delayed");
    auto& gauge = world.createObject("Gauge").addComponent<tweentest::Gauge>();
    for (engine::Transform* t : {&queued, &immediate, &delayed})
        tweens.jump(*t, {3, 0, 3}, 1.0f, 2, 1.0f).onComplete([&] { ++completed; });
    // Still waiting when its target goes: 10 frames are about 0.17 seconds, short of the 0.5
    // delay.
    tweens.lookAt(delayed, {0, 0, -5}, 1.0f).delay(0.5f).onComplete([&] { ++completed; });
    tweens.value(gauge, gauge.level, 1.0f, 1.0f).onComplete([&] { ++completed; });
    frames(10);
    world.destroy(queued.gameObject()); // gone at the end of the next frame
    world.destroyImmediate(immediate.gameObject());
    world.destroyImmediate(delayed.gameObject());
    world.destroyImmediate(gauge.gameObject());
    // Runs past the end times of all five tweens, so one kept by mistake would have called back by
    // now.
    frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTargets, LinkedOwnerEndsTweensOfObjectsWithoutComponents) {
    // A lid without components, driven by the case's component.
    engine::GameObject& box = world.createObject("Case");
    auto& owner = box.addComponent<tweentest::Marker>();
    engine::Transform& lid = object("Lid", false);
    int completed = 0;
    // The lid has no component whose end could be noticed, so link ties the tween to the owner on
    // the case. Destroying the case must then stop the tween, though the lid itself lives on.
    tweens.localRotate(lid, glm::vec3(-100, 0, 0), 1.0f).link(owner).onComplete([&] { ++completed; });
    frames(30);
    const glm::quat at = lid.localRotation();
    world.destroyImmediate(box);
    frames(60);
    EXPECT_EQ(lid.localRotation(), at);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tweens.isTweening(lid));
}

TEST_F(TweenTargets, WorldFindsItsTweenEngine) {
    EXPECT_EQ(&engine::tweens(world), &tweens);
    // This world has no standard setup; building the engine on it is enough for the lookup to find
    // it, and the first world keeps its own.
    engine::World other;
    engine::TweenEngine otherTweens(other);
    EXPECT_EQ(&engine::tweens(other), &otherTweens);
    EXPECT_EQ(&engine::tweens(world), &tweens);
}

} // namespace

namespace {

TEST(TweenEngineLifetime, DestroyedEngineLeavesTheFrame) {
    engine::World world;
    auto& o = world.createObject("O");
    {
        // The inner scope destroys the engine while the world lives on and the tween is one frame
        // into its second, so the next step has to manage without either.
        engine::TweenEngine tweens(world);
        world.addSystem(tweens);
        tweens.localMove(o.transform(), {1, 0, 0}, 1.0f);
        world.step();
    }
    const glm::vec3 at = o.transform().localPosition();
    world.step(); // must not reach the destroyed engine
    EXPECT_EQ(o.transform().localPosition(), at);
}

} // namespace
