#include "engine/json/json_document.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using nlohmann::ordered_json;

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
    const Case cases[] = {
        {"", "unexpected end of input"}, {"{\"a\":1", "line 1, column 7"}, {"{\"a\":1}\n trailing", "line 2"},
        {"{'a':1}", "line 1, column 2"}, {"[1,2,]", "column 6"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseJsonDocument(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    EXPECT_FALSE(engine::parseJsonDocument("nope"));
}

TEST(JsonDocument, InvalidUtf8IsReplacedRatherThanThrown) {
    ordered_json record;
    record["name"] = std::string("bad \xFF byte");
    std::string text;
    EXPECT_NO_THROW(text = engine::toJsonText(record));
    EXPECT_TRUE(engine::parseJsonDocument(text));
}

} // namespace
