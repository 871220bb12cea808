/*
 * Pins down the order in which a world calls the hooks of its components, from adding and
 * activation to destruction and shutdown. Recorder components write "label.hook" entries to one
 * shared log, and the tests compare either the whole log or the labels that callsOf picks out for
 * one hook. Activation and moves in the tree act within the call itself, while start, the update
 * passes and destroy() wait for world.step(). Clearing the log just before a step therefore
 * singles out one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

using enginetest::CallLog;
using enginetest::callsOf;
using enginetest::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    CallLog log; // outlives the world, whose teardown still records
    engine::World world;

    Recorder& add(engine::GameObject& o, const std::string& label) {
        return o.addComponent<Recorder>(log, label);
    }
};

TEST_F(LifecycleTest, AddingToActiveObjectRunsAwakeThenOnEnableAtOnceAndStartBeforeFirstUpdate) {
    auto& o = world.createObject("A");
    add(o, "a");
    EXPECT_EQ(log, (CallLog{"a.awake", "a.onEnable"}));
    log.clear();
    world.step();
    world.step();
    // Frame 1 has no fixed step at 60 fps with 0.02 s steps; frame 2 has one.
    EXPECT_EQ(log,
              (CallLog{"a.start", "a.update", "a.lateUpdate", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilFirstActivation) {
    auto& o = world.createObject("A");
    o.setActive(false);
    add(o, "a");
    world.step();
    EXPECT_TRUE(log.empty());
    o.setActive(true);
    EXPECT_EQ(log, (CallLog{"a.awake", "a.onEnable"}));
    // Going off and on again brings onDisable and onEnable, but awake is not repeated.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(log, (CallLog{"a.awake", "a.onEnable", "a.onDisable", "a.onEnable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto& root = world.createObject("Root");
    auto& mid = world.createObject("Mid", &root);
    auto& leaf = world.createObject("Leaf", &mid);
    add(leaf, "leaf");
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // activeSelf is the object's own switch, which nobody touched; activeInHierarchy takes in the
    // ancestors as well.
    EXPECT_TRUE(leaf.activeSelf());
    root.setActive(false);
    mid.setActive(true); // still under an inactive root
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // The ancestors were switched four times, but the leaf's own state changed only twice: off
    // with Mid, and on again with Root. The two changes between those must not reach it.
    EXPECT_EQ(log, (CallLog{"leaf.awake", "leaf.onEnable", "leaf.onDisable", "leaf.onEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    auto& o = world.createObject("A");
    // Off before the component is added; on an active object onEnable would run at once, before
    // setEnabled(false) could prevent it.
    o.setActive(false);
    auto& r = add(o, "a");
    r.setEnabled(false);
    o.setActive(true);
    world.step();
    // awake depends on the object alone; onEnable and start also wait for the component's own
    // switch.
    EXPECT_EQ(log, (CallLog{"a.awake"}));
    r.setEnabled(true);
    world.step();
    // This is the second frame, so it has a fixed step, and start comes before that too.
    EXPECT_EQ(log,
              (CallLog{"a.awake", "a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceEvenAcrossDisableAndEnable) {
    auto& o = world.createObject("A");
    add(o, "a");
    world.step();
    o.setActive(false);
    o.setActive(true);
    world.step();
    EXPECT_EQ(callsOf(log, "start").size(), 1u);
}

TEST_F(LifecycleTest, SceneTreeMovedFromStagingAwakensEverythingBeforeAnyStart) {
    // Under staging nothing awakens, so a tree can be put together in full before its first hook
    // runs.
    auto& root = world.createObject("Root", &world.staging());
    auto& child = world.createObject("Child", &root);
    add(root, "root");
    add(child, "child");
    EXPECT_TRUE(log.empty());
    // A null parent makes it a root of the scene. The whole tree awakens within this call, parent
    // first, each component getting awake and then onEnable.
    root.transform().setParent(nullptr);
    EXPECT_EQ(log, (CallLog{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));
    ASSERT_EQ(world.find("Root/Child"), &child);
    log.clear();
    world.step();
    EXPECT_EQ(callsOf(log, "start"), (std::vector<std::string>{"root", "child"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrderWithinAndAcrossObjects) {
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    add(a, "a1");
    add(b, "b1");
    add(a, "a2");
    world.step();
    // a2 runs after b1 although it sits on the older object.
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRunsOnDisableThenOnDestroy) {
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent);
    auto& p = add(parent, "p");
    add(child, "c");
    world.step();
    log.clear();
    // Called in the middle of the update pass, with the child's update and both lateUpdates still
    // to come.
    p.onUpdate = [&](Recorder&) { world.destroy(parent); };
    world.step();
    // The update still ran for both, then the teardown at the end of the frame.
    EXPECT_EQ(log, (CallLog{"p.fixedUpdate", "c.fixedUpdate", "p.update", "c.update", "p.lateUpdate",
                            "c.lateUpdate", "p.onDisable", "c.onDisable", "c.onDestroy", "p.onDestroy"}));
    // In the teardown onDisable goes from the parent down and onDestroy from the child up, so the
    // parent's onDestroy is the last call.
    EXPECT_EQ(world.find("P"), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    log.clear();
    world.step();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameIsSafe) {
    auto& parent = world.createObject("P");
    auto& child = world.createObject("C", &parent);
    add(child, "c");
    // The child is marked by itself and again through its parent, and the parent twice. The single
    // onDestroy expected below shows that repeated marks count once.
    world.destroy(child);
    world.destroy(parent);
    world.destroy(parent);
    world.step();
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(callsOf(log, "onDestroy").size(), 1u);
}

TEST_F(LifecycleTest, ObjectDeactivatingItselfInOnEnableLeavesChildrenAlone) {
    auto& root = world.createObject("Root", &world.staging());
    auto& child = world.createObject("Child", &root);
    auto& r = add(root, "root");
    add(child, "child");
    // This runs while the tree is being activated. After it the walk must not go on to the child,
    // which is why the log has no entry for it, not even awake.
    r.onEnableHook = [&](Recorder&) { root.setActive(false); };
    root.transform().setParent(nullptr);
    EXPECT_EQ(log, (CallLog{"root.awake", "root.onEnable", "root.onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& o = world.createObject("A");
    auto& a = add(o, "a");
    world.step();
    a.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        add(o, "late");
    };
    log.clear();
    world.step();
    // The pass under way goes on without the newcomer; its start and first update come in the next
    // frame.
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a"}));
    log.clear();
    world.step();
    EXPECT_EQ(callsOf(log, "start"), (std::vector<std::string>{"late"}));
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a", "late"}));
}

TEST_F(LifecycleTest, LifetimeEndsWhenComponentIsDestroyed) {
    auto& o = world.createObject("A");
    auto& r = add(o, "a");
    // Held apart from the component, so it can still be asked after the step below, when r itself
    // may no longer be used.
    engine::LifetimeRef life = r.lifetime();
    EXPECT_TRUE(life.alive());
    world.destroy(o);
    world.step();
    EXPECT_FALSE(life.alive());
}

} // namespace

namespace {

// On shutdown every object goes inactive before any is freed, so a disable
// handler may still touch objects under other roots.
TEST(WorldShutdown, EveryObjectIsDisabledBeforeAnyIsDestroyed) {
    CallLog log;
    {
        engine::World world;
        world.createObject("A").addComponent<Recorder>(log, "a");
        world.createObject("B").addComponent<Recorder>(log, "b");
        // Called here and not left to the destructor, so that the count can be checked while the
        // world still exists.
        world.destroyAllObjects();
        EXPECT_EQ(world.objectCount(), 0u);
    }
    // Two components with awake, onEnable, onDisable and onDestroy each make 8. The world was
    // never stepped, so there is no start or update among them.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(callsOf(log, "onDisable"), (std::vector<std::string>{"a", "b"}));
    // a and b were disabled (entries 4 and 5) before either was destroyed.
    EXPECT_EQ(log[6].substr(2), "onDestroy");
    // substr(2) drops the label and its dot, so the test leaves open which of the two is destroyed
    // first.
    EXPECT_EQ(log[7].substr(2), "onDestroy");
}

} // namespace
