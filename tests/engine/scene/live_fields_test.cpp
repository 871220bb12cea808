/*
 * Checks that fields of live scene objects can be read, written and dumped as JSON through text
 * paths such as "Seat.levels[1]". The fixture loads the Basic scene before each test, and one
 * Inspector works on the fixture's world, component registry and content library. Reads give back
 * a value with an error text; writes give back just the error text, empty on success. The write
 * tests then look at the C++ component itself, so a write that merely reports success does not
 * pass. Expected values mirror the Basic content, so the two have to change together.
 */
#include <gtest/gtest.h>

#include "engine/scene/live_fields.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;
using nlohmann::ordered_json;

namespace {

class InspectTest : public ContentTest {
protected:
    // The base class is built first, so world, components and library exist by now. The raw
    // library pointer is taken once, before SetUp loads the scene; a test that replaced the
    // library would not reach the inspector.
    InspectTest() : inspector(world, components, library.get()) {}
    void SetUp() override { loadOrFail("Basic"); }

    // A wrong path is reported but does not stop the test, since gtest's fatal ASSERT macros
    // cannot be used in a function that returns a value. The staging object keeps the reference
    // valid, so failures that follow may be mere consequences.
    GameObject& at(const char* path) {
        GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : world.staging();
    }
    // For reads that should succeed: a failed one is reported here with its error and the value is
    // still returned. Tests of errors call getField directly.
    ordered_json get(const char* path, const char* field) {
        engine::FieldValue v = inspector.getField(at(path), field);
        EXPECT_TRUE(v.ok()) << v.error;
        return v.value;
    }

    engine::Inspector inspector;
};

TEST_F(InspectTest, ReadsFieldsAsContentFilesWriteThem) {
    EXPECT_EQ(get("Env0/Chairs/Cut1", "Seat.Id"), 2);
    EXPECT_EQ(get("Counter", "Seat.TimeOfCutting"), 2.5);
    EXPECT_EQ(get("Counter", "Seat.isCustomer_Sitted"), true);
    EXPECT_EQ(get("Counter", "Seat.kind"), "large");
    EXPECT_EQ(get("Counter", "Seat.offset"), ordered_json::parse("[1, 2, 3]"));
    // In memory facing is a rotation that can turn vectors; it reads back as three angles in
    // degrees, here a yaw of 90.
    EXPECT_EQ(get("Counter", "Seat.facing"), ordered_json::parse("[0, 90, 0]"));
    EXPECT_EQ(get("Counter", "Seat.levels[1]"), 5);
    EXPECT_EQ(get("Counter", "Seat.stats.speed"), 2.5);
    // Reading a whole record also lists level, which the scene leaves out and which therefore
    // holds its default 0.
    EXPECT_EQ(get("Counter", "Seat.stats"), ordered_json::parse(R"({"speed": 2.5, "level": 0})"));
    EXPECT_EQ(get("Counter", "Seat.Table"), "tables/Capacity");
    EXPECT_EQ(get("Env0/Chairs/Cut1", "Seat.Spawns"), "effects/Sparkle");
    // The index starts at 0 and counts components of the named type, not all components of the
    // object.
    EXPECT_EQ(get("Counter", "Marker[1].x"), 2) << "the second Marker";
    // References are paths from the top of the scene, precise enough to lead back.
    EXPECT_EQ(get("Env0/Chairs/Cut1", "Seat.Spot"), "Env0/Chairs/Cut1/Spot");
    // Anchor points to a Transform and Next to a Seat, yet both read as the plain path of the
    // object that holds them.
    EXPECT_EQ(get("Counter", "Seat.Anchor"), "Env0/Chairs");
    EXPECT_EQ(get("Counter", "Seat.Next"), "Env0");
    // Counter carries two Markers, so the object path alone would not say which one is meant.
    EXPECT_EQ(get("Counter", "Seat.marker"), "Counter#Marker[1]");
    EXPECT_EQ(get("Env0/Chairs/Cut1", "Seat.spots"),
              ordered_json::parse(R"(["Env0/Chairs/Cut1/Spot", "Env0/Chairs/Cut1/Back"])"));
    // An unset asset link is a successful read of JSON null, not an error.
    EXPECT_EQ(get("Env0", "Seat.Table"), nullptr);
}

TEST_F(InspectTest, UnknownComponentsAndFieldsAreClearErrors) {
    // The cases break at different stages: component type, field name, nested field, array bound,
    // indexing a plain value, component count and index syntax. Counter has two Markers, so [0]
    // and [1] exist and Marker[2] is the first index refused.
    struct Case {
        const char* field;
        const char* expected;
    } cases[] = {
        {"Seet.Id", "\"Counter\": unknown component type \"Seet\" (did you mean \"Seat\"?)"},
        {"Seat.Idd", "Seat has no field \"Idd\" (did you mean \"Id\"?)"},
        {"Seat.stats.sped", "Seat.stats has no field \"sped\""},
        {"Seat.levels[7]", "Seat.levels has 2 elements, no [7]"},
        {"Seat.Id[0]", "Seat.Id is not an array"},
        {"Marker[2].x", "\"Counter\" has only 2 Marker components"},
        {"Seat.levels[x]", "\"levels[x]\" is not name[index]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        engine::FieldValue v = inspector.getField(at("Counter"), c.field);
        EXPECT_FALSE(v.ok());
        // A substring match, so the message may carry more text around the expected part.
        EXPECT_NE(v.error.find(c.expected), std::string::npos) << v.error;
    }
}

TEST_F(InspectTest, SetsOneFieldAndLeavesTheRestAlone) {
    // Fetched once and kept: writes must land in this same component for the checks below to see
    // them.
    Seat* seat = world.find("Counter")->getComponent<Seat>();
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.TimeOfCutting", 9.5), "");
    // 9.5 has an exact float form, so the double from JSON compares equal without a tolerance.
    EXPECT_EQ(seat->TimeOfCutting, 9.5f);
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.levels[1]", 42), "");
    EXPECT_EQ(seat->levels, (std::vector<int>{4, 42}));
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.stats.level", 3), "");
    EXPECT_EQ(seat->stats.level, 3);
    EXPECT_EQ(seat->stats.speed, 2.5f);
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.kind", "small"), "");
    EXPECT_EQ(seat->kind, Kind::small);
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.Table", "tables/Speed"), "");
    EXPECT_EQ(seat->Table.get(), library->findAsset<TestTable>("tables/Speed"));

    // References by path, from the top or from the object.
    Seat* cut1 = world.find("Env0/Chairs/Cut1")->getComponent<Seat>();
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.Next", "Env0/Chairs/Cut1"), "");
    EXPECT_EQ(seat->Next, cut1);
    // "./" starts from the object being edited, so this means Env0/Chairs/Cut1/Back.
    EXPECT_EQ(inspector.setField(at("Env0/Chairs/Cut1"), "Seat.Spot", "./Back"), "");
    EXPECT_EQ(cut1->Spot, world.find("Env0/Chairs/Cut1/Back"));
    // Without an index the first Marker is taken, which moves the link away from Marker[1], where
    // the scene had set it.
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.marker", "Counter#Marker"), "");
    EXPECT_EQ(seat->marker, world.find("Counter")->getComponent<Marker>());
    EXPECT_EQ(inspector.setField(at("Counter"), "Seat.Next", nullptr), "");
    EXPECT_EQ(seat->Next, nullptr);
}

TEST_F(InspectTest, ABadValueIsRefusedAndChangesNothing) {
    Seat* seat = world.find("Counter")->getComponent<Seat>();
    // The whole object is compared after each refusal, so a side effect on some other field would
    // show too.
    const ordered_json before = inspector.dump(at("Counter"));
    struct Case {
        const char* field;
        ordered_json value;
        const char* expected;
    } cases[] = {
        {"Seat.TimeOfCutting", "fast", "Counter: Seat.TimeOfCutting: expected a number, got \"fast\""},
        {"Seat.levels", ordered_json::parse(R"([7, "x"])"),
         "Seat.levels[1]: expected a whole number, got \"x\""},
        {"Seat.Next", "Env0/Nope", "path \"Env0/Nope\" leads nowhere"},
        {"Seat.Next", "Keeper", "\"Keeper\" has no Seat component (it has only Marker)"},
        {"Seat.Table", "tables/Nope", "unknown asset \"tables/Nope\""},
        {"Seat.stats", ordered_json::parse(R"({"speed": 1, "extra": 2})"), "Seat.stats.extra: unknown field"},
        {"Seat.Nope", 1, "Seat has no field \"Nope\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string error = inspector.setField(at("Counter"), c.field, c.value);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(inspector.dump(at("Counter")), before);
    }
    // Looks at the component itself, independent of what dump reports.
    EXPECT_EQ(seat->levels, (std::vector<int>{4, 5}));
}

TEST_F(InspectTest, DumpShowsTheObjectAsASceneFileWould) {
    ordered_json dump = inspector.dump(at("Counter"));
    EXPECT_EQ(dump["name"], "Counter");
    EXPECT_EQ(dump["path"], "Counter");
    EXPECT_EQ(dump["tag"], "Counter");
    EXPECT_EQ(dump["active"], true);
    EXPECT_EQ(dump["position"], ordered_json::parse("[1, 2, 3]"));
    EXPECT_EQ(dump["rotation"], ordered_json::parse("[0, 90, 0]"));
    EXPECT_EQ(dump["scale"], ordered_json::parse("[2, 2, 2]"));
    // Fatal, because the indexes below rely on it. The order is Marker, Marker, Seat.
    ASSERT_EQ(dump["components"].size(), 3u);
    EXPECT_EQ(dump["components"][1],
              ordered_json::parse(R"({"type": "Marker", "enabled": false, "fields": {"x": 2}})"));
    const ordered_json& seat = dump["components"][2];
    EXPECT_EQ(seat["type"], "Seat");
    EXPECT_EQ(seat["fields"], get("Counter", "Seat"));
    // The keys come out in insertion order because this is ordered_json; plain nlohmann::json
    // would sort them by name and hide the declared order.
    std::vector<std::string> names;
    for (const auto& [key, value] : seat["fields"].items())
        names.push_back(key);
    EXPECT_EQ(names, (std::vector<std::string>{"Id", "TimeOfCutting", "isCustomer_Sitted", "label", "offset",
                                               "facing", "kind", "Spot", "Anchor", "Next", "marker", "levels",
                                               "stats", "spots", "Table", "Spawns"}))
        << "in declared order";
    EXPECT_FALSE(dump.contains("children"));

    ordered_json tree = inspector.dump(at("Env0"), true);
    ASSERT_EQ(tree["children"].size(), 1u);
    // Env0, then its single child Chairs, then the second chair. Cut2 is inactive but still
    // listed.
    EXPECT_EQ(tree["children"][0]["children"][1]["name"], "Cut2");
    EXPECT_EQ(tree["children"][0]["children"][1]["active"], false);
}

} // namespace
