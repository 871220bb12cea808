// Bad content stops the load with a message naming the file, the object, the
// field and what was expected, and leaves the world as it was.
#include <gtest/gtest.h>

#include "engine/scene/content_errors.h"
#include "tests/engine/scene/scene_test_support.h"

using namespace scenetest;
using engine::GameObject;

namespace {

// One row of the table below. The test looks for the expected text anywhere in the joined
// messages, so a row may give just the part that matters to it.
struct BadCase {
    const char* what;
    std::string text;     // of scenes/Bad.json
    std::string expected; // a substring of the messages
};

// Pastes the text in unchecked, so a row can pass broken JSON through it. Rows that need a wrong
// outer shape or line breaks write the whole file text themselves.
std::string scene(const std::string& objects) {
    return "{\"objects\": [" + objects + "]}";
}
// Both arguments are the inside of a JSON array; an empty string gives an empty array.
std::string env0(const std::string& components, const std::string& children = "") {
    return "{\"name\": \"Env0\", \"components\": [" + components + "], \"children\": [" + children + "]}";
}
std::string seat(const std::string& fields) {
    return "{\"type\": \"Seat\", \"fields\": {" + fields + "}}";
}
// A child with a Marker and no Seat, for rows where a path finds an object that lacks the right
// component. It must stay above the table, because objects in one file are initialised from top to
// bottom and the table reads it.
const std::string kPlainChild = "{\"name\": \"Plain\", \"components\": [{\"type\": \"Marker\"}]}";

// Columns count from 1 and are tied to the exact text. In the nesting row 36 characters come
// before the first bracket and three levels are already open, so the 254th bracket opens level
// 257, one past the limit, at column 36 + 254 = 290. The excerpt row has 250 brackets, 253 levels
// in all, so it parses and fails later, at the scale check.
const BadCase kSceneCases[] = {
    {"unknown component type", scene(env0("{\"type\": \"Chiar\"}")),
     "scenes/Bad.json: Env0: unknown component type \"Chiar\""},
    {"unknown component type, near a known one", scene(env0("{\"type\": \"Seet\"}")),
     "unknown component type \"Seet\" (did you mean \"Seat\"?)"},
    {"unknown field", scene(env0(seat("\"TimeOfCuting\": 3"))),
     "scenes/Bad.json: Env0: Seat.TimeOfCuting: unknown field (did you mean \"TimeOfCutting\"?)"},
    {"unknown field in a record", scene(env0(seat("\"stats\": {\"sped\": 1}"))),
     "Env0: Seat.stats.sped: unknown field"},
    {"number expected, deep in the tree",
     scene(env0("", "{\"name\": \"Chairs\", \"children\": [{\"name\": \"Cut1\", \"components\": [" +
                        seat("\"TimeOfCutting\": \"fast\"") + "]}]}")),
     "scenes/Bad.json: Env0/Chairs/Cut1: Seat.TimeOfCutting: expected a number, got \"fast\""},
    {"whole number expected", scene(env0(seat("\"Id\": 2.5"))), "Seat.Id: expected a whole number, got 2.5"},
    {"bool expected", scene(env0(seat("\"isCustomer_Sitted\": 1"))),
     "Seat.isCustomer_Sitted: expected true or false, got 1"},
    {"string expected", scene(env0(seat("\"label\": 3"))), "Seat.label: expected a string, got 3"},
    {"vector of the wrong size", scene(env0(seat("\"offset\": [1, 2]"))),
     "Seat.offset: expected [x, y, z] (3 numbers), got [1,2]"},
    {"rotation not in degrees", scene(env0(seat("\"facing\": {\"y\": 90}"))),
     "Seat.facing: expected Euler angles [x, y, z] in degrees, got an object"},
    {"enum member unknown", scene(env0(seat("\"kind\": \"huge\""))),
     "Seat.kind: expected one of \"small\", \"large\", got \"huge\""},
    {"array element of the wrong type", scene(env0(seat("\"levels\": [1, \"x\"]"))),
     "Seat.levels[1]: expected a whole number, got \"x\""},
    {"array expected", scene(env0(seat("\"levels\": 4"))), "Seat.levels: expected an array, got 4"},
    {"record expected", scene(env0(seat("\"stats\": 4"))), "Seat.stats: expected an object of fields, got 4"},
    {"path that leads nowhere", scene(env0(seat("\"Spot\": \"Env0/Nope\""))),
     "Env0: Seat.Spot: path \"Env0/Nope\" leads nowhere: \"Env0\" has no child \"Nope\""},
    {"path from an unknown top object", scene(env0(seat("\"Spot\": \"Nope/X\""))),
     "path \"Nope/X\" leads nowhere: no top object \"Nope\""},
    {"path above the top", scene(env0(seat("\"Spot\": \"../..\""))),
     "path \"../..\" climbs above the top of the tree"},
    {"path that is not a string", scene(env0(seat("\"Spot\": 3"))),
     "Seat.Spot: expected an object path (a string) or null, got 3"},
    {"object without the component", scene(env0(seat("\"Next\": \"Env0/Plain\""), kPlainChild)),
     "Seat.Next: \"Env0/Plain\" has no Seat component (it has only Marker)"},
    {"picked component of the wrong type", scene(env0(seat("\"Next\": \"Env0/Plain#Marker\""), kPlainChild)),
     "Seat.Next: \"Env0/Plain#Marker\" is a Marker, the field needs a Seat"},
    {"picked component index past the end",
     scene(env0(seat("\"marker\": \"Env0/Plain#Marker[1]\""), kPlainChild)),
     "\"Env0/Plain#Marker[1]\": \"Plain\" has only 1 Marker component"},
    {"component picked for an object field", scene(env0(seat("\"Spot\": \"Env0#Seat\""))),
     "\"#Seat\" picks a component, but the field holds an object"},
    {"unknown asset", scene(env0(seat("\"Table\": \"tables/Sped\""))),
     "Seat.Table: unknown asset \"tables/Sped\" (did you mean \"tables/Speed\"?)"},
    {"asset of the wrong type", scene(env0(seat("\"Table\": \"other/Thing\""))),
     "Seat.Table: asset \"other/Thing\" is a scenetest::OtherAsset, the field needs a scenetest::TestTable"},
    {"unknown template in a field", scene(env0(seat("\"Spawns\": \"effects/Sparkel\""))),
     "Seat.Spawns: unknown template \"effects/Sparkel\" (did you mean \"effects/Sparkle\"?)"},
    {"unknown template instance", scene("{\"template\": \"Chiar\", \"name\": \"C\"}"),
     "scenes/Bad.json: C: template: unknown template \"Chiar\" (did you mean \"Chair\"?)"},
    {"override of a missing object",
     scene("{\"template\": \"Chair\", \"name\": \"C\", \"overrides\": {\"Chair/Nope/Seat\": {\"Id\": 1}}}"),
     "C: overrides: key \"Chair/Nope/Seat\": the template has no object \"Chair/Nope\""},
    {"override of a missing component",
     scene("{\"template\": \"Chair\", \"name\": \"C\", \"overrides\": {\"Chair/Spot/Seat\": {\"Id\": 1}}}"),
     "key \"Chair/Spot/Seat\": \"Spot\" has no Seat component"},
    {"override of an unknown field",
     scene("{\"template\": \"Chair\", \"name\": \"C\", \"overrides\": {\"Chair/Seat\": {\"Idd\": 1}}}"),
     "C: Seat.Idd: unknown field (did you mean \"Id\"?)"},
    {"override with a bad value, in a child",
     scene(
         "{\"template\": \"Chair\", \"name\": \"C\", \"overrides\": {\"Chair/Spot/Marker\": {\"x\": true}}}"),
     "C/Spot: Marker.x: expected a whole number, got true"},
    {"components on an instance", scene("{\"template\": \"Chair\", \"name\": \"C\", \"components\": []}"),
     "C: components: a template instance takes no components"},
    {"object without a name", scene("{\"components\": []}"), "objects[0]: an object needs a \"name\""},
    {"misspelt object key", scene("{\"name\": \"A\", \"postion\": [0, 0, 0]}"),
     "A: unknown key \"postion\" (did you mean \"position\"?)"},
    {"bad transform", scene("{\"name\": \"A\", \"scale\": 2}"),
     "A: scale: expected [x, y, z] (3 numbers), got 2"},
    {"misspelt component key", scene(env0("{\"type\": \"Seat\", \"field\": {}}")),
     "Env0: components[0]: unknown key \"field\" (did you mean \"fields\"?)"},
    {"scene file of the wrong shape", "[]", "scenes/Bad.json: a scene file is {\"objects\": [...]}, got []"},
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "scenes/Bad.json:2:16: malformed JSON: syntax error while parsing object key"},
    {"number beyond a double", "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0, 0]}\n]}",
     "scenes/Bad.json:2:34: malformed JSON: number out of range: 1e400"},
    {"nesting beyond the limit", scene("{\"name\": \"A\", \"scale\": " + std::string(100000, '[')),
     "scenes/Bad.json:1:290: malformed JSON: nested deeper than 256 levels"},
    {"deep value shown as an excerpt",
     scene("{\"name\": \"A\", \"scale\": " + std::string(250, '[') + std::string(250, ']') + "}"),
     "A: scale: expected [x, y, z] (3 numbers), got an array of 1"},
};

// One copy of the content for all scene cases; each case rewrites scenes/Bad.json.
TempContent& sharedContent() {
    // Built at the first call and kept until the program ends, so a file written by one test is
    // still there for the next. A test that loads "Bad" must first write its own scenes/Bad.json.
    static TempContent content;
    return content;
}

class SceneErrors : public ContentTest {
protected:
    // The base class is built before content_, so it cannot take its folder from that member. Both
    // calls return the same object.
    SceneErrors() : ContentTest(sharedContent().dir()), content_(sharedContent()) {}
    TempContent& content_;
};

TEST_F(SceneErrors, EachBadInputNamesFileObjectAndFieldAndLeavesTheRunningSceneAlone) {
    // A good scene has to be running first, otherwise there would be nothing for a failed load to
    // damage.
    loadOrFail("Plain");
    // Kept as a pointer, not just a name, so that an object "P" built anew in another place would
    // be noticed.
    GameObject* running = world.find("P");
    const size_t objects = world.objectCount();
    // The same scene name is loaded again and again with new text on disk, so a loader that kept
    // the first text would fail from the second row on.
    for (const BadCase& c : kSceneCases) {
        SCOPED_TRACE(c.what);
        content_.write("scenes/Bad.json", c.text);
        // Emptied before the load, so an entry found afterwards can come only from an object of
        // the bad scene that ran.
        log.clear();
        EXPECT_FALSE(scenes->loadScene("Bad"));
        EXPECT_TRUE(scenes->failed());
        std::string messages = joinLines(scenes->errors());
        EXPECT_NE(messages.find(c.expected), std::string::npos) << "got:\n" << messages;
        // The total catches objects that were built and left behind, which the list of top objects
        // alone could miss.
        EXPECT_EQ(world.objectCount(), objects);
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"P"}));
        EXPECT_EQ(world.find("P"), running);
        EXPECT_TRUE(log.empty()) << "nothing of a bad scene runs";
        // The name of the active scene must not move to "Bad" before the load has succeeded.
        EXPECT_EQ(scenes->activeSceneName(), "Plain");
    }
}

TEST_F(SceneErrors, AMissingSceneIsAnError) {
    EXPECT_FALSE(scenes->loadScene("Nowhere"));
    // ASSERT and not EXPECT, since the next line reads the first message and needs it to exist.
    ASSERT_EQ(scenes->errors().size(), 1u);
    EXPECT_NE(scenes->errors()[0].find("scenes/Nowhere.json: no scene \"Nowhere\""), std::string::npos);
}

TEST_F(SceneErrors, CollectsEveryErrorOfAFileWithItsOwnPlace) {
    // Three objects with one mistake each, of three different kinds: a field value, a path and a
    // component type.
    content_.write("scenes/Bad.json",
                   scene("{\"name\": \"A\", \"components\": [" + seat("\"Id\": \"x\"") + "]}, " +
                         "{\"name\": \"B\", \"components\": [" + seat("\"Spot\": \"Nowhere\"") + "]}, " +
                         "{\"name\": \"C\", \"components\": [{\"type\": \"Nope\"}]}"));
    EXPECT_FALSE(scenes->loadScene("Bad"));
    const auto& errors = scenes->errors();
    ASSERT_EQ(errors.size(), 3u) << joinLines(errors);
    EXPECT_NE(errors[0].find(": A: Seat.Id: expected a whole number"), std::string::npos) << errors[0];
    // The messages do not follow the order of the file: the unknown type in C is expected before
    // the path error in B. A change to the order in which the loader checks things shows up here.
    EXPECT_NE(errors[1].find(": C: unknown component type \"Nope\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(": B: Seat.Spot: path \"Nowhere\" leads nowhere"), std::string::npos)
        << errors[2];
}

TEST_F(SceneErrors, StopsCollectingAtTheLimitAndSaysHowManyMore) {
    std::string objects;
    // 25 objects, each with a number as its tag, give one error apiece.
    for (int i = 0; i < 25; ++i)
        objects += (i ? ", " : "") + std::string("{\"name\": \"O\", \"tag\": 1}");
    content_.write("scenes/Bad.json", scene(objects));
    EXPECT_FALSE(scenes->loadScene("Bad"));
    const auto& errors = scenes->errors();
    // One more than the limit because the closing note is a message too. With 25 errors and "5
    // more" in the note, 20 are shown and the list has 21 entries.
    ASSERT_EQ(errors.size(), engine::kMaxErrorsPerFile + 1);
    EXPECT_NE(errors.back().find("Bad.json: 5 more errors not shown"), std::string::npos) << errors.back();
}

// Like BadCase, with the file added, because templates and assets lie in different folders.
struct LibraryCase {
    const char* what;
    const char* file; // relative to the content directory
    std::string text;
    std::string expected;
};

// The positions can be recomputed from the text. In the asset row the digit 1 stands at column 45
// and 399 zeros follow, so the number ends at column 444, which is where the error is placed. In
// the nesting row 26 characters and one open level come first, so the 256th bracket is level 257,
// at column 26 + 256 = 282.
const LibraryCase kLibraryCases[] = {
    {"template with an unknown component", "templates/Bad.json",
     "{\"name\": \"Bad\", \"components\": [{\"type\": \"Nope\"}]}",
     "templates/Bad.json: Bad: unknown component type \"Nope\""},
    {"template referring outside itself", "templates/Bad.json",
     "{\"name\": \"Bad\", \"components\": [" + seat("\"Spot\": \"Env0\"") + "]}",
     "templates/Bad.json: Bad: Seat.Spot: path \"Env0\" leads nowhere: no top object \"Env0\""},
    {"template containing itself", "templates/Bad.json",
     "{\"name\": \"Bad\", \"children\": [{\"template\": \"Bad\"}]}",
     "template \"Bad\" contains an instance of itself"},
    {"template that is not one object", "templates/Bad.json", "[]",
     "templates/Bad.json: a template file holds one object"},
    {"template with malformed JSON", "templates/Bad.json", "{\"name\": }",
     "templates/Bad.json:1:10: malformed JSON"},
    {"asset with a number beyond a double", "assets/bad/Table.json",
     "{\"type\": \"TestTable\", \"fields\": {\"values\": [1" + std::string(399, '0') + "]}}",
     "assets/bad/Table.json:1:444: malformed JSON: number out of range"},
    {"template nested beyond the limit", "templates/Bad.json",
     "{\"name\": \"Bad\", \"fields\": " + std::string(300, '['),
     "templates/Bad.json:1:282: malformed JSON: nested deeper than 256 levels"},
    {"asset of an unknown type", "assets/bad/Table.json", "{\"type\": \"TestTabel\"}",
     "assets/bad/Table.json: type: unknown asset type \"TestTabel\" (did you mean \"TestTable\"?)"},
    {"asset field of the wrong type", "assets/bad/Table.json",
     "{\"type\": \"TestTable\", \"fields\": {\"values\": [\"a\"]}}",
     "assets/bad/Table.json: TestTable.values[0]: expected a whole number, got \"a\""},
    {"asset naming a missing asset", "assets/bad/Table.json",
     "{\"type\": \"TestTable\", \"fields\": {\"next\": \"tables/Nope\"}}",
     "TestTable.next: unknown asset \"tables/Nope\""},
    {"asset naming an object", "assets/bad/Table.json",
     "{\"type\": \"TestTable\", \"fields\": {\"owner\": \"Env0\"}}",
     "TestTable.owner: data assets cannot refer to scene objects"},
    {"asset with a misspelt key", "assets/bad/Table.json", "{\"type\": \"TestTable\", \"feilds\": {}}",
     "unknown key \"feilds\" (did you mean \"fields\"?)"},
};

TEST(LibraryErrors, EachBadTemplateOrAssetFailsTheLoadWithItsPlace) {
    for (const LibraryCase& c : kLibraryCases) {
        SCOPED_TRACE(c.what);
        // A new copy of the content for each row. The rows use two different file names, so in a
        // shared folder a bad template would stay behind and break the asset rows too.
        TempContent content;
        content.write(c.file, c.text);
        // Declared outside the inner block so that it outlives the library and its objects can be
        // counted after the library is gone.
        engine::World world;
        engine::ComponentRegistry components;
        engine::AssetRegistry assetTypes;
        // Must come before the load: without the registered types the good files would fail as
        // well and hide the error under test.
        registerTestTypes(components, assetTypes);
        {
            engine::ContentLibrary library(world, components, assetTypes);
            EXPECT_FALSE(library.load(content.dir()));
            std::string messages = joinLines(library.errors());
            EXPECT_NE(messages.find(c.expected), std::string::npos) << "got:\n" << messages;
            // Only the good templates left prototypes behind.
            size_t prototypes = 0;
            // These three must be found although load() returned false: one bad file does not keep
            // the good templates from being built. The pointer is used without a check, so a name
            // listed here has to exist in the basic content.
            for (const char* name : {"Chair", "Station", "effects/Sparkle"})
                prototypes += library.findTemplate(name)->objectCount();
            // An equal count means that the bad file left no half-built objects in the world.
            EXPECT_EQ(world.objectCount(), prototypes);
            // Depending on the row, a bad template is either not known at all or known without a
            // prototype; both are accepted. In the asset rows there is no template "Bad".
            if (const engine::Template* bad = library.findTemplate("Bad")) {
                EXPECT_EQ(bad->prototype(), nullptr);
            }
        }
        EXPECT_EQ(world.objectCount(), 0u) << "the library takes its prototypes with it";
    }
}

TEST(LibraryErrors, AMissingContentDirectoryIsAnError) {
    engine::World world;
    engine::ComponentRegistry components;
    engine::AssetRegistry assetTypes;
    engine::ContentLibrary library(world, components, assetTypes);
    // The parent folder exists and the last part does not, so the load ends with this one message
    // and not with a list of missing files.
    EXPECT_FALSE(library.load(basicContent() / "nowhere"));
    ASSERT_EQ(library.errors().size(), 1u);
    EXPECT_NE(library.errors()[0].find("nowhere: the content directory does not exist"), std::string::npos);
}

} // namespace
