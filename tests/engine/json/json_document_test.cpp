/*
 * Pins how JSON text is written, read and quoted in messages. Writing is compact, keeps the order
 * of members and gives floats their shortest form. Reading returns either a document or nothing
 * plus a message with the place of the fault, and it refuses numbers and nesting beyond its limits
 * in the same way. Excerpts cut a value down to a number of characters for use in messages.
 * Several tests go through tables whose texts sit right on a limit and one past it.
 */
#include "engine/json/json_document.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using nlohmann::ordered_json;

// Id is set after upgrade_Type, and a after z, so sorted output would fail here. The price is a
// string and must keep its quotes.
TEST(JsonDocument, WritesCompactWithMembersInDeclaredOrder) {
    ordered_json record;
    record["upgrade_Type"] = 1;
    record["Id"] = 0;
    record["price"] = "1500";
    record["levels"] = ordered_json::array({3, 4});
    record["bought"] = true;
    record["nested"]["z"] = nullptr;
    record["nested"]["a"] = "x y";
    EXPECT_EQ(
        engine::toJsonText(record),
        R"({"upgrade_Type":1,"Id":0,"price":"1500","levels":[3,4],"bought":true,"nested":{"z":null,"a":"x y"}})");
}

// Widened to a double, 0.1f is 0.10000000149011612, and that is what would be written if the value
// were not passed through jsonFloat. Reading 0.1 as a double and narrowing it gives the same float
// again.
TEST(JsonDocument, FloatsUseTheShortestFormThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},    {1.0f, "1.0"},
                          {0.5f, "0.5"},    {-2.25f, "-2.25"},
                          {3.3f, "3.3"},    {1e-7f, "1e-07"},
                          {1e20f, "1e+20"}, {123456.7f, "123456.7"},
                          {0.0f, "0.0"},    {16777216.0f, "16777216.0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::toJsonText(engine::jsonFloat(c.value)), c.text) << c.value;
        auto back = engine::parseJsonDocument(c.text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->get<float>(), c.value) << c.text;
    }
    // JSON has no way to write NaN or infinity, so both become null.
    EXPECT_EQ(engine::toJsonText(engine::jsonFloat(std::numeric_limits<float>::quiet_NaN())), "null");
    EXPECT_EQ(engine::toJsonText(engine::jsonFloat(std::numeric_limits<float>::infinity())), "null");
    // A double keeps its own shortest form.
    EXPECT_EQ(engine::toJsonText(ordered_json(0.1)), "0.1");
}

TEST(JsonDocument, ParsedTextWritesBackUnchanged) {
    const char* texts[] = {
        R"({"b":1,"a":[1,2,{"y":"z","x":-3}],"s":"quote \" and \\ and \u00e9"})",
        R"({"EndTime":"2026-12-23T11:30:00","Seconds":90.5})",
        R"([])",
        R"("just a string")",
    };
    for (const char* text : texts) {
        std::string error;
        auto document = engine::parseJsonDocument(text, &error);
        ASSERT_TRUE(document) << text << ": " << error;
        auto again = engine::parseJsonDocument(engine::toJsonText(*document));
        ASSERT_TRUE(again);
        EXPECT_EQ(engine::toJsonText(*again), engine::toJsonText(*document));
        EXPECT_EQ(again->dump(), document->dump());
    }
    auto spaced = engine::parseJsonDocument("{ \"b\" : 1 ,\n \"a\" : 2 }");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(engine::toJsonText(*spaced), R"({"b":1,"a":2})");
}

TEST(JsonDocument, BadTextGivesNoDocumentAndSaysWhere) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Columns count from 1. The text {"a":1 has six characters, so its missing end is at column 7;
    // in [1,2,] column 6 is the bracket after the stray comma.
    const Case cases[] = {
        {"", "unexpected end of input"}, {"{\"a\":1", "line 1, column 7"}, {"{\"a\":1}\n trailing", "line 2"},
        {"{'a':1}", "line 1, column 2"}, {"[1,2,]", "column 6"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseJsonDocument(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        // The JSON library puts this tag in front of its own messages, and it must not show in
        // ours.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    EXPECT_FALSE(engine::parseJsonDocument("nope"));

    // The last token is quoted in part only: a long string is not copied whole.
    std::string error;
    // The raw line break is not allowed inside a string, so the fault comes after 100000
    // characters that the message must not repeat.
    EXPECT_FALSE(engine::parseJsonDocument("[\"" + std::string(100000, 'a') + "\n\"]", &error));
    EXPECT_NE(error.find("control character"), std::string::npos) << error;
    EXPECT_NE(error.find("last read: '\"aaaa"), std::string::npos) << error;
    EXPECT_LT(error.size(), 300u) << error;
}

// For example, nested(2) gives [[0]], and a depth of 0 gives just the inner text.
std::string nested(int depth, const std::string& inner = "0") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Numbers a double cannot hold and nesting past the limit are refused with
// their place, like any other malformed text, instead of escaping as an
// exception or running the stack out.
TEST(JsonDocument, NumbersBeyondADoubleAndDeepNestingAreRefusedWithTheirPlace) {
    struct Case {
        std::string name;
        std::string text;
        const char* mentions; // nullptr: the text is accepted
    };
    // A 1 and 399 zeros is 1e399, while a double ends near 1.8e308. The number is refused for its
    // size even without an exponent.
    const std::string digits400 = "1" + std::string(399, '0');
    // Only numbers that are too large are refused, and the place given is their last digit. 1e-400
    // is too small for a double and still accepted, and so is a whole number too long for 64 bits.
    const Case cases[] = {
        {"1e400", "[1e400]", "line 1, column 6: number out of range"},
        {"-1e400", "{\"a\":\n-1e400}", "line 2, column 6: number out of range"},
        {"400 digits", digits400, "number out of range"},
        {"negative 400 digits", "-" + digits400, "number out of range"},
        {"1e308", "1e308", nullptr},
        {"-1.7e308", "[-1.7e308]", nullptr},
        {"tiny", "1e-400", nullptr},
        {"20 digits", "123456789012345678901", nullptr},
        {"at the limit", nested(256), nullptr},
        {"objects at the limit",
         [] {
             // 255 objects with an array inside make 256 levels, so objects and arrays count
             // towards the same limit.
             std::string t;
             for (int i = 0; i < 255; ++i)
                 t += "{\"a\":";
             return t + "[]" + std::string(255, '}');
         }(),
         nullptr},
        {"one past the limit", nested(257), "line 1, column 257: nested deeper than 256 levels"},
        {"100000 levels", nested(100000), "nested deeper than 256 levels"},
        {"100000 open brackets", std::string(100000, '['), "nested deeper than 256 levels"},
        {"100000 levels of objects",
         [] {
             // These objects are never closed. The expected message is about depth, so reading has
             // to stop at the limit and not go on to the missing end.
             std::string t;
             for (int i = 0; i < 100000; ++i)
                 t += "{\"k\":";
             return t;
         }(),
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<ordered_json> document;
        ASSERT_NO_THROW(document = engine::parseJsonDocument(c.text, &error));
        if (!c.mentions) {
            EXPECT_TRUE(document) << error;
            continue;
        }
        EXPECT_FALSE(document);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u) << "the message quotes a short excerpt";
    }
}

TEST(JsonDocument, CommentsAreReadOnlyWhereAllowedAndDoNotHideDepth) {
    engine::JsonError error;
    EXPECT_FALSE(engine::readJson("[1, // one\n 2]", error));
    auto read = engine::readJson("[1, // one ]]]\n /* [[[ */ 2]", error, engine::JsonComments::Allowed);
    ASSERT_TRUE(read) << error.text;
    EXPECT_EQ(engine::toJsonText(*read), "[1,2]");
    const std::string deep = "// [[[\n[\"]]]\\\"]]\", /* ]] */ " + nested(300) + "]";
    EXPECT_FALSE(engine::readJson(deep, error, engine::JsonComments::Allowed));
    EXPECT_EQ(error.line, 2u);
    EXPECT_EQ(error.column, 21u + 256u) << error.text;
}

TEST(JsonDocument, ExcerptIsTheWholeTextWhenShortAndACutOneOtherwise) {
    struct Case {
        const char* name;
        ordered_json value;
        size_t maxChars;
        std::string excerpt;
    };
    ordered_json wide = ordered_json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    // The limit counts the characters kept, without the three dots: [12345,6789] has exactly 12
    // and stays whole, while [12345,67890] has 13 and loses its last. The string of Chinese
    // characters keeps its quote and two of them, though each takes three bytes in UTF-8.
    const Case cases[] = {
        {"short", ordered_json::parse(R"({"a":[1,2.5,"x"],"b":null})"), 60, R"({"a":[1,2.5,"x"],"b":null})"},
        {"exactly the limit", ordered_json::array({12345, 6789}), 12, "[12345,6789]"},
        {"one past the limit", ordered_json::array({12345, 67890}), 12, "[12345,67890..."},
        {"wide", wide, 10, "[0,1,2,3,4..."},
        {"long string", std::string(1000000, 'z'), 5, "\"zzzz..."},
        {"characters, not bytes", "剪剪剪剪剪", 3, "\"剪剪..."},
        {"empty containers", ordered_json::parse(R"([[],{}])"), 60, "[[],{}]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::jsonExcerpt(c.value, c.maxChars), c.excerpt) << c.name;
    // A plain nlohmann::json sorts its members, so a comes before b here; the excerpt follows the
    // order of the value it is given.
    EXPECT_EQ(engine::jsonExcerpt(nlohmann::json::parse(R"({"b":1,"a":2})")), R"({"a":2,"b":1})");
}

// Built in code, a value can be deeper than any reader takes; its excerpt
// still walks only as far as it writes. (Copying it would recurse: it is not.)
TEST(JsonDocument, ExcerptOfAValueTooDeepToPrintIsShort) {
    ordered_json deepest = ordered_json::array({ordered_json::object()});
    ordered_json* inner = &deepest[0];
    for (int i = 0; i < 100000; ++i) {
        (*inner)["k"] = ordered_json::object();
        // Each object gets a single member, so no later insertion can move the object that inner
        // points to.
        inner = &(*inner)["k"];
    }
    // The 12 characters end at the third object's opening brace, so the levels below need not be
    // visited.
    EXPECT_EQ(engine::jsonExcerpt(deepest, 12), "[{\"k\":{\"k\":{...");
}

TEST(JsonDocument, InvalidUtf8IsReplacedRatherThanThrown) {
    ordered_json record;
    // The byte FF never occurs in valid UTF-8, and the JSON library's default is to throw when
    // asked to write it.
    record["name"] = std::string("bad \xFF byte");
    std::string text;
    EXPECT_NO_THROW(text = engine::toJsonText(record));
    EXPECT_TRUE(engine::parseJsonDocument(text));
}

} // namespace
