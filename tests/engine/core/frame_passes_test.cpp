// Which components the fixedUpdate, update and lateUpdate passes visit: only
// types that override the hook, in creation order, with the same activation,
// start and destruction rules as every other call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/core/recorder.h"

namespace {

using enginetest::CallLog;
using enginetest::callsOf;
using enginetest::Recorder;

// Pure data: overrides no per-frame hook.
struct Data : engine::Component {
    // start() sets this to 1, so a test that puts it back to 0 can see whether start() ran again.
    int value = 0;
    void start() override { value = 1; }
};

// Writes "label.update" / "label.lateUpdate" / "label.fixedUpdate" for the hooks it overrides.
struct Logging : engine::Component {
    // Null until add() fills it in, and note() does not check. The types below override per-frame
    // hooks only, and those first run in a step, after add() has returned.
    CallLog* log = nullptr;
    std::string label;
    void note(const char* what) { log->push_back(label + "." + what); }
};
struct UpdateOnly : Logging {
    void update() override { note("update"); }
};
struct LateOnly : Logging {
    void lateUpdate() override { note("lateUpdate"); }
};
struct FixedOnly : Logging {
    void fixedUpdate() override { note("fixedUpdate"); }
};
// Inherits its base's update and adds lateUpdate.
struct UpdateAndLate : UpdateOnly {
    void lateUpdate() override { note("lateUpdate"); }
};
// Overrides nothing itself: takes part through its base.
struct InheritsUpdate : UpdateOnly {};

// The log and label are set after addComponent(), which already runs awake and onEnable on an
// active object. A type that writes to the log in those two hooks cannot be added this way.
template <class T> T& add(engine::GameObject& o, CallLog& log, std::string label) {
    T& c = o.addComponent<T>();
    c.log = &log;
    c.label = std::move(label);
    return c;
}

// Tells whether this build can see from a type which hooks it overrides. Clang defines __GNUC__
// too, so it has to be ruled out by name.
bool passesSkipUnusedHooks() {
#if defined(__GNUC__) && !defined(__clang__)
    return true;
#else
    return false; // every component takes part in every pass there
#endif
}

TEST(FramePasses, OnlyTypesThatOverrideAHookTakePartInItsPass) {
    if (!passesSkipUnusedHooks()) GTEST_SKIP() << "hooks are not told apart by this compiler";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*addTo)(engine::GameObject&, CallLog&);
        // How many components each pass is to hold, with one component in the world: 0 or 1.
        size_t fixed, update, late;
        CallLog calls; // of the second frame, which has one fixed step
    };
    const std::vector<Case> cases = {
        {"data", [](engine::GameObject& o, CallLog&) { o.addComponent<Data>(); }, 0, 0, 0, {}},
        {"update only",
         [](engine::GameObject& o, CallLog& l) { add<UpdateOnly>(o, l, "c"); },
         0,
         1,
         0,
         {"c.update"}},
        {"late only",
         [](engine::GameObject& o, CallLog& l) { add<LateOnly>(o, l, "c"); },
         0,
         0,
         1,
         {"c.lateUpdate"}},
        {"fixed only",
         [](engine::GameObject& o, CallLog& l) { add<FixedOnly>(o, l, "c"); },
         1,
         0,
         0,
         {"c.fixedUpdate"}},
        {"base's update and own late",
         [](engine::GameObject& o, CallLog& l) { add<UpdateAndLate>(o, l, "c"); },
         0,
         1,
         1,
         {"c.update", "c.lateUpdate"}},
        {"update through its base",
         [](engine::GameObject& o, CallLog& l) { add<InheritsUpdate>(o, l, "c"); },
         0,
         1,
         0,
         {"c.update"}},
        {"all three",
         [](engine::GameObject& o, CallLog& l) { o.addComponent<Recorder>(l, "c"); },
         1,
         1,
         1,
         {"c.fixedUpdate", "c.update", "c.lateUpdate"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CallLog log;
        engine::World world;
        k.addTo(world.createObject("A"), log);
        // Read before the first step, so a component must count in its passes as soon as it has
        // been added.
        const engine::World::PassSizes sizes = world.passSizes();
        EXPECT_EQ(sizes.fixedUpdate, k.fixed);
        EXPECT_EQ(sizes.update, k.update);
        EXPECT_EQ(sizes.lateUpdate, k.late);
        // The first frame runs start and, at 1/60 s, falls short of the 0.02 s fixed step. The
        // second brings the time to about 0.033 s, which holds one fixed step, so that is the
        // frame to compare.
        world.step();
        log.clear();
        world.step();
        // Only the three per-frame hooks: fixedUpdate, update, lateUpdate.
        std::erase_if(log, [](const std::string& e) { return !e.ends_with("pdate"); });
        // The suffix tested above leaves out the u because it is small in update and a capital in
        // the other two hooks.
        EXPECT_EQ(log, k.calls);
    }
}

TEST(FramePasses, ComponentsThatSkipEveryPassStillGetTheirLifecycle) {
    engine::World world;
    auto& o = world.createObject("A");
    Data& d = o.addComponent<Data>();
    world.step();
    EXPECT_EQ(d.value, 1); // started
    // Cleared so that a second start would show up as 1 after the object goes off and on.
    d.value = 0;
    o.setActive(false);
    o.setActive(true);
    world.step();
    EXPECT_EQ(d.value, 0); // started once only
}

// Mixed types on interleaved objects; some destroyed, some added later.
TEST(FramePasses, EachPassKeepsCreationOrderThroughDestructionAndLaterAdditions) {
    CallLog log;
    engine::World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& bChild = world.createObject("B1", &b);
    auto& c = world.createObject("C");
    add<UpdateOnly>(a, log, "a1");
    a.addComponent<Data>();
    add<UpdateAndLate>(a, log, "a2");
    add<LateOnly>(b, log, "b1");
    add<UpdateOnly>(bChild, log, "b2");
    bChild.addComponent<Data>();
    add<UpdateAndLate>(c, log, "c1");
    add<LateOnly>(a, log, "a3"); // created last, so it runs last though it sits on A
    world.step();
    // The order is that of the components' creation across all objects, not object by object; b1
    // and a3 have no update and are absent.
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a1", "a2", "b2", "c1"}));
    EXPECT_EQ(callsOf(log, "lateUpdate"), (std::vector<std::string>{"a2", "b1", "c1", "a3"}));

    world.destroy(b); // with its child, at the end of this frame
    world.step();
    // Added after b1 and b2 are gone: newcomers must join at the end and not fill the gaps that
    // those left.
    add<UpdateOnly>(c, log, "c2");
    add<UpdateAndLate>(a, log, "a4");
    log.clear();
    world.step();
    // c2 comes before a4, although A is the older object, because it was added first.
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a1", "a2", "c1", "c2", "a4"}));
    EXPECT_EQ(callsOf(log, "lateUpdate"), (std::vector<std::string>{"a2", "c1", "a3", "a4"}));
}

TEST(FramePasses, ObjectDestroyedAtOnceDuringAPassIsSkippedAndTheRestStillRun) {
    // Declared before the world, so it is destroyed after it: a Recorder still writes here while
    // the world is torn down.
    CallLog log;
    engine::World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& c = world.createObject("C");
    Recorder& first = a.addComponent<Recorder>(log, "a");
    b.addComponent<Recorder>(log, "b");
    c.addComponent<Recorder>(log, "c");
    world.step();
    bool destroyed = false; // b is freed at once: nothing of it may be read afterwards
    first.onUpdate = [&](Recorder&) {
        // The hook runs again in the last step, when the reference to b no longer leads to a live
        // object, so it has to return before it uses b.
        if (destroyed) return;
        destroyed = true;
        world.destroyImmediate(b);
    };
    log.clear();
    world.step();
    // b was next in line when a freed it. The pass has to step over its place and still reach c.
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(callsOf(log, "lateUpdate"), (std::vector<std::string>{"a", "c"}));
    log.clear();
    // A further frame shows that the passes stay right once the freed entry is behind them.
    world.step();
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a", "c"}));
}

// The passes read a flag the world keeps instead of asking the object; every
// way of changing "active and enabled" must reach it, at once.
TEST(FramePasses, PassesFollowEveryChangeOfActiveAndEnabled) {
    CallLog log;
    engine::World world;
    auto& root = world.createObject("Root");
    auto& mid = world.createObject("Mid", &root);
    auto& leaf = world.createObject("Leaf", &mid);
    auto& other = world.createObject("Other");
    Recorder& r = leaf.addComponent<Recorder>(log, "r");
    world.step();

    // One change to the tree or to the component, and whether r must be visited afterwards.
    struct Op {
        const char* name;
        std::function<void()> run;
        bool updates;
    };
    // The rows build on one another: each starts from the state the row before left, so their
    // order matters. r is visited when its own switch is on, its object and all ancestors are
    // active, and the tree is not under staging.
    const std::vector<Op> ops = {
        {"disable", [&] { r.setEnabled(false); }, false},
        {"enable", [&] { r.setEnabled(true); }, true},
        {"grandparent off", [&] { root.setActive(false); }, false},
        {"enabled while inactive",
         [&] {
             // Turning the switch on must not bring r back while Root is still off.
             r.setEnabled(false);
             r.setEnabled(true);
         },
         false},
        {"disabled while inactive", [&] { r.setEnabled(false); }, false},
        {"grandparent on, still disabled", [&] { root.setActive(true); }, false},
        {"enable", [&] { r.setEnabled(true); }, true},
        {"moved under an inactive root",
         [&] {
             // Switched off first, so that it is the move alone that takes r out of the passes.
             other.setActive(false);
             mid.transform().setParent(&other.transform());
         },
         false},
        {"that root on", [&] { other.setActive(true); }, true},
        {"off and on in one frame",
         [&] {
             // No frame runs between the two calls; r must end up in the passes exactly once.
             leaf.setActive(false);
             leaf.setActive(true);
         },
         true},
        {"into staging", [&] { mid.transform().setParent(&world.staging().transform()); }, false},
        {"back to the scene", [&] { mid.transform().setParent(nullptr); }, true},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        op.run();
        // Asked before the step: the state has to be right at once, not from the next frame on.
        EXPECT_EQ(r.isActiveAndEnabled(), op.updates);
        log.clear();
        world.step();
        EXPECT_EQ(callsOf(log, "update").size(), op.updates ? 1u : 0u);
        EXPECT_EQ(callsOf(log, "lateUpdate").size(), op.updates ? 1u : 0u);
    }
}

TEST(FramePasses, ComponentSwitchedOffByAnEarlierOneInTheSamePassIsSkipped) {
    CallLog log;
    engine::World world;
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    Recorder& first = a.addComponent<Recorder>(log, "a");
    Recorder& second = b.addComponent<Recorder>(log, "b");
    world.step();
    // A was given its component first, so this runs before b's turn in the same pass.
    first.onUpdate = [&](Recorder&) { b.setActive(false); };
    log.clear();
    world.step();
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a"}));
    // b is off from the frame before. Here it comes back while its component is switched off, so
    // for a moment between the two calls it is active and enabled; what counts is the state when
    // its turn comes.
    first.onUpdate = [&](Recorder&) {
        b.setActive(true);
        second.setEnabled(false);
    };
    log.clear();
    world.step();
    EXPECT_EQ(callsOf(log, "update"), (std::vector<std::string>{"a"}));
    // The change made in the update pass also holds for the later pass of the same frame.
    EXPECT_EQ(callsOf(log, "lateUpdate"), (std::vector<std::string>{"a"}));
}

} // namespace
