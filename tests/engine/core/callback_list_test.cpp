// CallbackList: order, duplicates, removal, and what a raise sees when its
// handlers change the list.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

namespace {

using List = engine::CallbackList<>;

// Subscribers A..E. The script language of the table:
//   ops:     "+A" adds A's handler, "-A" removes it.
//   actions: "A:-B,+C" makes A, the first time it is called in the first
//            raise, run those ops; "raise" raises the list again from there,
//            "clear" clears it. Calls inside a nested raise are logged in (...).
struct Script {
    // Each one points back at its Script, so a Script has to stay where it was built: a copy's
    // subscribers would still report to the first one.
    struct Sub {
        Script* script;
        char name;
        void handle() { script->called(name); }
    };

    List list;
    // In letter order, because sub() turns a name into an index: 'C' - 'A' is 2.
    Sub subs[5] = {{this, 'A'}, {this, 'B'}, {this, 'C'}, {this, 'D'}, {this, 'E'}};
    std::map<char, std::vector<std::string>> actions;
    std::vector<std::string> log;
    // 1 while the outermost raise runs and 2 or more inside a nested one; called() uses it to
    // decide on the parentheses.
    int depth = 0;

    Sub* sub(char name) { return &subs[name - 'A']; }

    // The two words are tested first. What is left is read as a sign and a letter, and a sign
    // other than '+' counts as a removal.
    void run(const std::string& op) {
        if (op == "raise")
            raise();
        else if (op == "clear")
            list.clear();
        else if (op[0] == '+')
            list.add(sub(op[1]), &Sub::handle);
        else
            list.remove(sub(op[1]), &Sub::handle);
    }
    void runAll(const std::string& ops) {
        std::istringstream in(ops);
        for (std::string op; in >> op;)
            run(op);
    }
    // Splits at spaces into items and each item at commas into ops. "A:-C,raise" gives item[0] 'A'
    // as the owner, and substr(2), "-C,raise", gives the ops "-C" and "raise", which run in that
    // order.
    void setActions(const std::string& text) {
        std::istringstream in(text);
        for (std::string item; in >> item;) {
            std::istringstream parts(item.substr(2));
            for (std::string op; std::getline(parts, op, ',');)
                actions[item[0]].push_back(op);
        }
    }
    void called(char name) {
        std::string entry(1, name);
        if (depth > 1) entry = '(' + entry + ')';
        log.push_back(entry);
        auto it = actions.find(name);
        if (it == actions.end()) return;
        // Taken out of the map before any op runs. An op may be "raise", which brings the same
        // name back here; were its entry still present, "A:raise" would nest without end.
        std::vector<std::string> ops = std::move(it->second);
        actions.erase(it); // once
        for (const auto& op : ops)
            run(op);
    }
    void raise() {
        ++depth;
        list.raise();
        --depth;
    }
    // Runs one outermost raise on a fresh log and joins the entries with single spaces, which is
    // the form the table's expected strings have.
    std::string raiseAndLog() {
        log.clear();
        raise();
        std::string out;
        for (const auto& e : log)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

// One row of the table. The second raise shows which handlers the first one left in the list, and
// in what order.
struct ListCase {
    const char* name;
    const char* ops;
    const char* actions;
    const char* firstRaise;
    const char* secondRaise;
};

// Lets the test framework print a row by its name in place of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ListCase& c) {
    return os << c.name;
}

class CallbackListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(CallbackListCases, RaisesCallWhatTheScriptSays) {
    const ListCase& c = GetParam();
    Script s;
    s.runAll(c.ops);
    s.setActions(c.actions);
    EXPECT_EQ(s.raiseAndLog(), c.firstRaise) << "ops '" << c.ops << "', actions '" << c.actions << "'";
    // Actions whose owner was not called would otherwise fire now; the second raise is to show the
    // list alone.
    s.actions.clear();
    EXPECT_EQ(s.raiseAndLog(), c.secondRaise) << "ops '" << c.ops << "', actions '" << c.actions << "'";
}

// A row traced: with "+A +B +C" and "A:-C,raise", A is called, removes C and raises again. The
// nested raise starts without C and logs (A) (B). The outer one began while C was still in, so it
// goes on with B C. The second raise finds A B.
INSTANTIATE_TEST_SUITE_P(
    CallbackList, CallbackListCases,
    ::testing::Values(
        ListCase{"HandlersRunInTheOrderAdded", "+A +B +C", "", "A B C", "A B C"},
        ListCase{"AddingTwiceCallsTwice", "+A +B +A", "", "A B A", "A B A"},
        ListCase{"RemovingOnceLeavesOneOfTwo", "+A +A -A", "", "A", "A"},
        ListCase{"RemovingTwiceLeavesNone", "+A +A -A -A", "", "", ""},
        ListCase{"RemoveTakesTheMostRecentlyAdded", "+A +B +A -A", "", "A B", "A B"},
        ListCase{"RemovingAnAbsentHandlerDoesNothing", "+A -B", "", "A", "A"},
        ListCase{"RemovingFromAnEmptyListDoesNothing", "-A", "", "", ""},
        ListCase{"RaisingAnEmptyListDoesNothing", "", "", "", ""},
        // Three customers waiting for a seat each drop their handler when the
        // chair-free event reaches them: all three are still called.
        ListCase{"EachHandlerRemovingItselfIsStillCalled", "+A +B +C", "A:-A B:-B C:-C", "A B C", ""},
        ListCase{"HandlerRemovedByAnEarlierOneIsStillCalledThisRaise", "+A +B", "A:-B", "A B", "A"},
        ListCase{"HandlerRemovedByALaterOneWasAlreadyCalled", "+A +B", "B:-A", "A B", "B"},
        ListCase{"HandlerAddedDuringARaiseJoinsTheNextRaise", "+A", "A:+B", "A", "A B"},
        ListCase{"HandlerAddingItselfAgainDuringARaise", "+A +B", "A:+A", "A B", "A B A"},
        ListCase{"AddedThenRemovedDuringOneRaiseNeverRuns", "+A +B", "A:+C B:-C", "A B", "A B"},
        ListCase{"RemovalDuringARaiseTakesTheMostRecentDuplicate", "+A +B +A", "B:-A", "A B A", "A B"},
        ListCase{"ClearDuringARaiseStillFinishesIt", "+A +B +C", "A:clear", "A B C", ""},
        ListCase{"NestedRaiseCallsEveryHandlerOnce", "+A +B +C", "A:raise", "A (A) (B) (C) B C", "A B C"},
        ListCase{"NestedRaiseSkipsHandlersRemovedBeforeItStarted", "+A +B +C", "A:-C,raise", "A (A) (B) B C",
                 "A B"},
        ListCase{"RemovalInsideANestedRaiseSparesBothRunningRaises", "+A +B +C", "A:raise B:-C",
                 "A (A) (B) (C) B C", "A B"},
        ListCase{"HandlerAddedBeforeANestedRaiseWaitsForTheOutermostToEnd", "+A +B", "A:+C,raise",
                 "A (A) (B) B", "A B C"}));

// A subscriber that is a component: its handlers are bound to its lifetime.
class Listener : public engine::Component {
public:
    int calls = 0;
    int sum = 0;
    void onEvent() { ++calls; }
    void onValue(int v) { sum += v; }
};
// Empty on purpose: it gives the tests an object whose handlers all come from its base class.
class DerivedListener : public Listener {};

TEST(CallbackList, HandlersOfADestroyedComponentAreSkipped) {
    engine::World world;
    auto& keep = world.createObject("Keep").addComponent<Listener>();
    auto& gone = world.createObject("Gone").addComponent<Listener>();
    List list;
    list.add(&gone, &Listener::onEvent);
    list.add(&keep, &Listener::onEvent);
    // Lifetime and key are given apart here, as a callable has no component of its own. It adds
    // 100 so that its calls can be told from the plain ones.
    list.add(gone.lifetime(), &gone, [&keep] { keep.calls += 100; });
    int unbound = 0;
    list.add(&unbound, [&unbound] { ++unbound; }); // no lifetime: always called
    list.raise();
    // 1 from keep's own handler plus 100 from the callable tied to gone; after the destruction a
    // raise adds just the 1.
    EXPECT_EQ(keep.calls, 101);
    world.destroy(gone.gameObject());
    // destroy() waits for the end of the frame, so the lifetime of gone ends in this step.
    world.step();
    list.raise();
    EXPECT_EQ(keep.calls, 102);
    EXPECT_EQ(unbound, 2);
    // Four were added; the two tied to the destroyed component no longer count.
    EXPECT_EQ(list.size(), 2u);
}

TEST(CallbackList, CallablesAreIdentifiedByTheirKey) {
    std::string log;
    List list;
    // Only the addresses of these serve, as keys; their values are not read.
    int first = 0, second = 0;
    list.add(&first, [&log] { log += "1"; });
    list.add(&second, [&log] { log += "2"; });
    list.add(&first, [&log] { log += "3"; });
    list.remove(&first); // the most recent with this key
    list.raise();
    EXPECT_EQ(log, "12");
    list.remove(&second);
    // The one handler with this key went in the line above, so this finds nothing and must leave
    // the handler of first in place.
    list.remove(&second);
    list.raise();
    EXPECT_EQ(log, "121");
}

TEST(CallbackList, MemberAndCallableHandlersDoNotMatchEachOther) {
    engine::World world;
    auto& l = world.createObject("L").addComponent<Listener>();
    List list;
    list.add(&l, &Listener::onEvent);
    list.remove(&l); // a key removal: only callables carry keys
    list.raise();
    EXPECT_EQ(l.calls, 1);
}

TEST(CallbackList, ArgumentsReachEveryHandlerAndBaseClassMethodsWork) {
    engine::World world;
    auto& d = world.createObject("D").addComponent<DerivedListener>();
    engine::CallbackList<int> list;
    list.add(&d, &Listener::onValue);
    // A pointer to an inherited method has the base class's type, so this is the same handler as
    // the line above, added twice: 5 + 5 makes 10.
    list.add(&d, &DerivedListener::onValue);
    list.raise(5);
    EXPECT_EQ(d.sum, 10);
    list.remove(&d, &Listener::onValue);
    list.raise(1);
    EXPECT_EQ(d.sum, 11);
    // The base pointer must match a handler that was added through the derived one. With the last
    // one gone the sum stays at 11.
    list.remove(static_cast<Listener*>(&d), &Listener::onValue);
    list.raise(1);
    EXPECT_EQ(d.sum, 11);
}

TEST(CallbackList, SteadyStateRaiseDoesNotAllocate) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    Script s;
    // Ten handlers, each subscriber twice; the one added below makes eleven.
    s.runAll("+A +B +C +D +E +A +B +C +D +E");
    engine::CallbackList<int> withArgs;
    engine::World world;
    auto& l = world.createObject("L").addComponent<Listener>();
    withArgs.add(&l, &Listener::onValue);
    // One handler drops and re-adds itself each raise, as waiting customers do.
    struct Churn {
        List* list;
        void handle() {
            list->remove(this, &Churn::handle);
            list->add(this, &Churn::handle);
        }
    } churn{&s.list};
    s.list.add(&churn, &Churn::handle);
    s.list.raise(); // warm-up: the list of handlers added during a raise gets its room
    // Starts after the warm-up, so the growth of the lists and of the log is not counted.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 1000; ++i) {
        s.log.clear(); // keeps its room
        // Raised directly, not through Script::raise(), so depth stays 0 and each entry is a
        // single character without parentheses.
        s.list.raise();
        withArgs.raise(i);
    }
    EXPECT_EQ(scope.count(), 0u);
    // The handler that removes and adds itself is still there exactly once: 10 + 1.
    EXPECT_EQ(s.list.size(), 11u);
}

} // namespace
