// A template instance in a scene changes its own copy: fields and objects
// anywhere below it, children added or removed, and paths written in it lead
// into that copy only.
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;

namespace {

// A shop with two chairs (instances of "Chair") and a corner; the shop's seat
// points at its first chair, its list at both.
const char* kShopTemplate = R"({
  "name": "Shop",
  "components": [{"type": "Seat", "fields": {"Spot": "Shop/Chairs/Chair1", "spots": ["Shop/Chairs/Chair1", "Shop/Chairs/Chair2"]}}],
  "children": [
    {"name": "Chairs", "children": [
      {"template": "Chair", "name": "Chair1", "position": [1, 0, 0]},
      {"template": "Chair", "name": "Chair2", "position": [2, 0, 0]}
    ]},
    {"name": "Corner", "position": [0, 0, 5]}
  ]
})";

// Wraps objects, already written as JSON and separated by commas, into the text of a scene file.
std::string scene(const std::string& objects) {
    return "{\"objects\": [" + objects + "]}";
}
// An instance of the shop named `name` with more keys ("\"remove\": [...]").
std::string shop(const std::string& name, const std::string& keys = "") {
    // The keys go in as raw JSON, and the comma is added only when there are some. shop("A") gives
    // {"template": "Shop", "name": "A"}, and a "remove" list would follow after the name.
    return "{\"template\": \"Shop\", \"name\": \"" + name + "\"" + (keys.empty() ? "" : ", " + keys) + "}";
}

// A base class rather than a member of the fixture, because the shop template has to be on disk
// before ContentTest's constructor loads the library.
struct ShopContent {
    ShopContent() { content.write("templates/Shop.json", kShopTemplate); }
    TempContent content;
};

// ShopContent must stay the first base: bases are constructed in this order, so content.dir()
// exists and holds Shop.json when ContentTest reads it. On the way out the order turns round, and
// the directory is removed after library and world are gone. The using lines make get and world
// public, because the checks in the case table are free functions and could not reach protected
// members.
class TemplateInstance : protected ShopContent, public ContentTest {
public:
    using ContentTest::get;
    using ContentTest::world;
    size_t built = 0; // objects the case's scene made

protected:
    TemplateInstance() : ContentTest(content.dir()) {}

    void loadText(const std::string& text) {
        content.write("scenes/Case.json", text);
        // The library has been loaded by now, so the difference counts only what the scene adds.
        // This works for the first scene of a test, as no older scene is taken away in between.
        size_t before = world.objectCount();
        loadOrFail("Case");
        built = world.objectCount() - before;
    }

public:
    // Names come in child order, which the cases compare too. An absent object gives an empty
    // list, just like one without children.
    std::vector<std::string> childNames(const char* path) const {
        std::vector<std::string> names;
        if (GameObject* o = world.find(path))
            for (const engine::Transform* c : o->transform().children())
                names.push_back(c->gameObject().name());
        return names;
    }
};

// One scene that must load. The check gets the fixture after loading and looks at the result with
// paths that start at the instance's name, "A", while the scene text uses the template's root
// name, "Shop".
struct InstanceCase {
    const char* what;
    std::string text; // of scenes/Case.json
    std::function<void(TemplateInstance&)> check;
};

// The list is built on the first call and kept, so the suite's size and the lookup by index in the
// test use the same cases. A new case needs nothing more than an entry here.
const std::vector<InstanceCase>& instanceCases() {
    static const std::vector<InstanceCase> cases = {
        {"a descendant's field, and one inside a nested instance",
         scene(shop(
             "A",
             R"("overrides": {"Shop/Chairs/Chair2/Seat": {"Id": 7}, "Shop/Chairs/Chair1/Spot/Marker": {"x": 4}})")),
         [](TemplateInstance& c) {
             // The override key was "Shop/Chairs/Chair2/Seat": the object's path from the
             // template's root, then the component type. The same object is found in the scene as
             // "A/Chairs/Chair2".
             EXPECT_EQ(c.get<Seat>("A/Chairs/Chair2")->Id, 7);
             EXPECT_EQ(c.get<Seat>("A/Chairs/Chair1")->Id, 1) << "its sibling keeps the template's value";
             // This key reaches through "Chair1", itself an instance of "Chair", to a child that
             // the shop template does not list.
             EXPECT_EQ(c.get<Marker>("A/Chairs/Chair1/Spot")->x, 4);
             EXPECT_EQ(c.get<Marker>("A/Chairs/Chair2/Spot")->x, 1);
         }},
        {"the instance's own name, position and active, and a descendant's transform and active",
         scene(shop("A", R"("position": [10, 0, 0], "active": false,
                            "objectOverrides": {"Shop/Corner": {"position": [0, 0, 9], "active": false},
                                                "Shop/Chairs/Chair2": {"name": "Big", "scale": [2, 2, 2]}})")),
         [](TemplateInstance& c) {
             GameObject* a = c.world.find("A");
             ASSERT_NE(a, nullptr);
             EXPECT_FALSE(a->activeSelf());
             EXPECT_EQ(a->transform().localPosition(), glm::vec3(10, 0, 0));
             GameObject* corner = c.world.find("A/Corner");
             EXPECT_EQ(corner->transform().localPosition(), glm::vec3(0, 0, 9));
             // Asks for the object's own flag, because its parent "A" is inactive as well and
             // could hide an override that was not applied.
             EXPECT_FALSE(corner->activeSelf());
             // The key names the object as the template does, "Chair2". The new name shows only in
             // the instance, and the object keeps its place as second child.
             EXPECT_EQ(c.childNames("A/Chairs"), (std::vector<std::string>{"Chair1", "Big"}));
             EXPECT_EQ(c.world.find("A/Chairs/Big")->transform().localScale(), glm::vec3(2, 2, 2));
         }},
        {"children added below a descendant come after the template's, in file order",
         scene(shop("A", R"("children": [{"name": "Sign"}],
                            "add": {"Shop/Chairs": [{"template": "Chair", "name": "Chair3", "position": [3, 0, 0]},
                                                    {"name": "Stool", "components": [{"type": "Seat", "fields": {"Spot": "Shop/Corner", "Next": "Shop/Chairs/Chair3"}}]}],
                                    "Shop/Corner": [{"name": "Plant"}]})")),
         [](TemplateInstance& c) {
             EXPECT_EQ(c.childNames("A/Chairs"),
                       (std::vector<std::string>{"Chair1", "Chair2", "Chair3", "Stool"}));
             // "children" of the instance and "add" under a key work alike: "Sign" goes behind the
             // two children the template brings.
             EXPECT_EQ(c.childNames("A"), (std::vector<std::string>{"Chairs", "Corner", "Sign"}));
             EXPECT_EQ(c.childNames("A/Corner"), (std::vector<std::string>{"Plant"}));
             Seat* stool = c.get<Seat>("A/Chairs/Stool");
             ASSERT_NE(stool, nullptr);
             EXPECT_EQ(stool->Spot, c.world.find("A/Corner"))
                 << "paths from the template's root lead into the instance";
             // "Chair3" is no part of the template but was added by the same instance, so template
             // paths must also find added objects.
             EXPECT_EQ(stool->Next, c.get<Seat>("A/Chairs/Chair3"));
             // The added chair's own references stay within it, although it sits inside another
             // instance.
             EXPECT_EQ(c.get<Seat>("A/Chairs/Chair3")->Spot, c.world.find("A/Chairs/Chair3/Spot"));
         }},
        {"a removed child is never built, and what pointed at it is overridden",
         scene(shop("A", R"("remove": ["Shop/Chairs/Chair2", "Shop/Corner"],
                            "overrides": {"Shop/Seat": {"spots": ["Shop/Chairs/Chair1"]}})")),
         [](TemplateInstance& c) {
             EXPECT_EQ(c.childNames("A"), (std::vector<std::string>{"Chairs"}));
             EXPECT_EQ(c.childNames("A/Chairs"), (std::vector<std::string>{"Chair1"}));
             // A whole shop has 9 objects: the root, "Chairs", "Corner" and two chairs of 3 each.
             // Without "Chair2" (3) and "Corner" (1), 5 are left.
             EXPECT_EQ(c.built, 5u) << "A, Chairs and Chair1 with its two children";
             // The template's list also named "Chair2". Without the override that shortens it, the
             // load would fail, as the table of bad instances shows.
             EXPECT_EQ(c.get<Seat>("A")->spots, (std::vector<GameObject*>{c.world.find("A/Chairs/Chair1")}));
             EXPECT_EQ(c.get<Seat>("A")->Spot, c.world.find("A/Chairs/Chair1"));
         }},
        {"two instances: the template's own paths and those written in each instance stay inside it",
         scene(
             shop(
                 "A",
                 R"("overrides": {"Shop/Chairs/Chair1/Seat": {"Spot": "Shop/Corner", "Next": "Shop/Chairs/Chair2"}})") +
             ", " +
             shop(
                 "B",
                 R"("overrides": {"Shop/Chairs/Chair1/Seat": {"Spot": "Shop/Corner", "Next": "Shop/Chairs/Chair2"}})")),
         [](TemplateInstance& c) {
             // Both instances carry the same text, so a path that always led to the first or the
             // last shop would fail for the other one.
             for (std::string at : {"A", "B"}) {
                 SCOPED_TRACE(at);
                 Seat* chair1 = c.get<Seat>((at + "/Chairs/Chair1").c_str());
                 ASSERT_NE(chair1, nullptr);
                 EXPECT_EQ(chair1->Spot, c.world.find((at + "/Corner").c_str()));
                 EXPECT_EQ(chair1->Next, c.get<Seat>((at + "/Chairs/Chair2").c_str()));
                 // This reference was not overridden. It comes from the template and still has to
                 // differ between the two shops.
                 EXPECT_EQ(c.get<Seat>(at.c_str())->Spot, c.world.find((at + "/Chairs/Chair1").c_str()));
             }
         }},
        {"a path from a top object of the scene still leads there",
         scene("{\"name\": \"Street\"}, " + shop("A", R"("overrides": {"Shop/Seat": {"Spot": "Street"}},
                                                        "add": {"Shop": [{"name": "Sign", "components": [{"type": "Seat", "fields": {"Spot": "A/Corner"}}]}]})")),
         [](TemplateInstance& c) {
             // "Street" is not the template's root name, so the path is looked up among the
             // scene's top objects.
             EXPECT_EQ(c.get<Seat>("A")->Spot, c.world.find("Street"));
             // The instance's own scene name works as a start too: "A/Corner" leads to the same
             // object that "Shop/Corner" would.
             EXPECT_EQ(c.get<Seat>("A/Sign")->Spot, c.world.find("A/Corner"));
         }},
        {"an instance added inside an instance: each root's name leads into its own copy",
         scene(shop("A", R"("add": {"Shop/Corner": [{"template": "Chair", "name": "Extra",
                                                     "overrides": {"Chair/Seat": {"Spot": "Shop/Corner", "Anchor": "Chair/Back"}}}]})")),
         [](TemplateInstance& c) {
             Seat* extra = c.get<Seat>("A/Corner/Extra");
             ASSERT_NE(extra, nullptr);
             // Two root names count for "Extra". "Shop" leads to the shop around it, and "Chair"
             // leads to its own copy, not to one of the other chairs.
             EXPECT_EQ(extra->Spot, c.world.find("A/Corner"));
             EXPECT_EQ(extra->Anchor, &c.world.find("A/Corner/Extra/Back")->transform());
             // The template's other chairs keep their anchor on "Spot", so the override on "Extra"
             // did not reach them.
             EXPECT_EQ(c.get<Seat>("A/Chairs/Chair1")->Anchor,
                       &c.world.find("A/Chairs/Chair1/Spot")->transform());
         }},
    };
    return cases;
}

// TemplateInstance already derives from the gtest base class, so only the parameter interface is
// added. The parameter is an index into instanceCases().
class TemplateInstanceCases : public TemplateInstance, public ::testing::WithParamInterface<size_t> {};

TEST_P(TemplateInstanceCases, ChangesOnlyItsOwnCopy) {
    const InstanceCase& c = instanceCases()[GetParam()];
    SCOPED_TRACE(c.what);
    loadText(c.text);
    // loadText() returns here even when the load failed. The checks follow pointers into the
    // scene, so they must not run then.
    if (HasFatalFailure()) return;
    c.check(*this);
    // The prototype never changes.
    const GameObject* prototype = library->findTemplate("Shop")->prototype();
    EXPECT_EQ(prototype->transform().find("Chairs/Chair2")->gameObject().getComponent<Seat>()->Id, 1);
    // "Chairs" and "Corner", also after the cases that add a child to the root or remove one.
    EXPECT_EQ(prototype->transform().children().size(), 2u);
}

// The range leaves out its end, so the indices run from 0 to size() - 1, with one test for each.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateInstanceCases, ::testing::Range<size_t>(0, instanceCases().size()));

// One scene that must be refused. The expected text only has to occur somewhere in the joined
// messages, so rows may leave out the file name in front.
struct BadInstance {
    const char* what;
    std::string text;
    std::string expected; // a substring of the messages
};

// Messages use two kinds of path. The object at fault is given by its scene path, such as
// "A/Chairs/Chair2", while keys and values are quoted as written, starting at "Shop". Indices
// count from 0: "remove[2]" is the third entry, and "spots[1]" is the template's second chair.
// Some rows that remove chairs also empty "spots", which keeps the leftover reference, an error
// with a row of its own, out of them.
const BadInstance kBadInstances[] = {
    {"override of a missing descendant",
     scene(shop("A", R"("overrides": {"Shop/Chairs/Nope/Seat": {"Id": 1}})")),
     "scenes/Bad.json: A: overrides: key \"Shop/Chairs/Nope/Seat\": the template has no object "
     "\"Shop/Chairs/Nope\""},
    {"override of a missing field in a descendant",
     scene(shop("A", R"("overrides": {"Shop/Chairs/Chair2/Seat": {"Idd": 1}})")),
     "scenes/Bad.json: A/Chairs/Chair2: Seat.Idd: unknown field (did you mean \"Id\"?)"},
    {"override of a removed object",
     scene(shop(
         "A",
         R"("remove": ["Shop/Chairs/Chair2"], "overrides": {"Shop/Chairs/Chair2/Seat": {"Id": 1}, "Shop/Seat": {"spots": []}})")),
     "A: overrides: key \"Shop/Chairs/Chair2/Seat\": \"Shop/Chairs/Chair2\" is removed by this instance"},
    {"object override of a missing descendant",
     scene(shop("A", R"("objectOverrides": {"Shop/Nope": {"active": false}})")),
     "scenes/Bad.json: A: objectOverrides: key \"Shop/Nope\": the template has no object \"Shop/Nope\""},
    {"object override of a key an instance cannot change",
     scene(shop("A", R"("objectOverrides": {"Shop/Corner": {"postion": [0, 0, 0]}})")),
     "scenes/Bad.json: A/Corner: an instance cannot override \"postion\" (did you mean \"position\"?)"},
    {"object override with a bad value",
     scene(shop("A", R"("objectOverrides": {"Shop/Corner": {"active": 1}})")),
     "A/Corner: active: expected true or false, got 1"},
    {"removal of a missing object", scene(shop("A", R"("remove": ["Shop/Chairs/Chair9"])")),
     "scenes/Bad.json: A: remove[0]: the template has no object \"Shop/Chairs/Chair9\""},
    {"removal by a path from another root", scene(shop("A", R"("remove": ["Chair/Spot"])")),
     "A: remove[0]: the template has no object \"Chair/Spot\" (its root is \"Shop\")"},
    {"removal of the root", scene(shop("A", R"("remove": ["Shop"])")),
     "A: remove[0]: an instance cannot remove its own root \"Shop\""},
    {"removal inside a removed object",
     scene(shop(
         "A",
         R"("remove": ["Shop/Corner", "Shop/Chairs", "Shop/Chairs/Chair1/Spot"], "overrides": {"Shop/Seat": {"Spot": null, "spots": []}})")),
     "A: remove[2]: \"Shop/Chairs/Chair1/Spot\" overlaps \"Shop/Chairs\", which is removed already"},
    {"a reference left pointing at a removed object", scene(shop("A", R"("remove": ["Shop/Chairs/Chair2"])")),
     "scenes/Bad.json: A: Seat.spots[1]: points at \"Shop/Chairs/Chair2\", which this instance removes"},
    {"children added below a missing object", scene(shop("A", R"("add": {"Shop/Nope": [{"name": "X"}]})")),
     "scenes/Bad.json: A: add: key \"Shop/Nope\": the template has no object \"Shop/Nope\""},
    {"children added as something else than a list",
     scene(shop("A", R"("add": {"Shop/Corner": {"name": "X"}})")),
     "A: add: key \"Shop/Corner\": expected an array of objects, got an object"},
    {"a path inside the instance that leads nowhere",
     scene(shop(
         "A",
         R"("add": {"Shop/Corner": [{"name": "X", "components": [{"type": "Seat", "fields": {"Spot": "Shop/Nope"}}]}]})")),
     "A/Corner/X: Seat.Spot: path \"Shop/Nope\" leads nowhere: \"A\" has no child \"Nope\""},
    {"instance keys on a plain object", scene(R"({"name": "P", "remove": ["P/X"], "add": {}})"),
     "P: remove: only a template instance takes remove"},
};

TEST_F(TemplateInstance, EachBadChangeNamesFileInstanceAndPath) {
    // Without the library each row would be refused for the wrong reason.
    ASSERT_TRUE(libraryLoaded) << joinLines(library->errors());
    for (const BadInstance& c : kBadInstances) {
        SCOPED_TRACE(c.what);
        // Each row overwrites the same file, so the manager has to read it anew on each load.
        content.write("scenes/Bad.json", c.text);
        EXPECT_FALSE(scenes->loadScene("Bad"));
        std::string messages = joinLines(scenes->errors());
        EXPECT_NE(messages.find(c.expected), std::string::npos) << "got:\n" << messages;
        // No good scene is loaded in this test, so the world must be without roots after each row.
        // Anything left by one row would also fail the rows after it.
        EXPECT_TRUE(world.roots().empty()) << "nothing of a bad scene stays";
        // The list is not cleared between rows, so not even an awake or onDestroy of a half-built
        // Seat may happen.
        EXPECT_TRUE(log.empty()) << "nothing of a bad scene runs";
    }
}

} // namespace
