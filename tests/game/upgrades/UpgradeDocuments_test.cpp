/*
 * Checks the conversion of upgrade records to compact JSON text and back. Two sample records feed
 * the tests: a player table with prices as text, and a station table with whole-number prices,
 * amounts paid and a type. Written text is held against literals and against the JSON library's
 * own output. Records that were read are compared by writing them out again, so the reading tests
 * depend on the writer being right.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json_document.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "tests/support/alloc_counter.h"

namespace {

using upgrade_documents::fromDocument;
using upgrade_documents::toDocument;

// The last price is too large for a 64-bit integer. It survives because player prices are kept as
// text from end to end.
Current_Data speedTable() {
    Current_Data r;
    r.currentUpgrade = 1;
    r.upgrade_Data_Containers = {{"20", 5}, {"0", 6}, {"1000000000000000000000", 9}};
    return r;
}

// The numbers of a level are price, amount paid and value: the first is partly paid (25 of 30),
// the second fully (100 of 100).
Data_To_SAVE counterTable() {
    Data_To_SAVE r;
    r.currentUpgrade = 0;
    r.upgrade_Type = Machines_Counterupgrade_Type::Counter;
    r.Machines_Counter_upgrade_Data_Containers = {{30, 25, 3}, {100, 100, 2}};
    return r;
}

TEST(UpgradeDocuments, TextIsCompactWithMembersInDeclaredOrder) {
    EXPECT_EQ(
        toDocument(speedTable()),
        R"({"currentUpgrade":1,"upgrade_Data_Containers":[{"PriceToPurchase":"20","value_to_Increment_at_Reward":5},)"
        R"({"PriceToPurchase":"0","value_to_Increment_at_Reward":6},)"
        R"({"PriceToPurchase":"1000000000000000000000","value_to_Increment_at_Reward":9}]})");
    // The type is written as its number, so the numeric values of the enumeration are part of the
    // saved format.
    EXPECT_EQ(toDocument(counterTable()),
              R"({"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
              R"({"PriceToPurchase":30,"PricePaid":25,"value_to_Increment_at_Reward":3},)"
              R"({"PriceToPurchase":100,"PricePaid":100,"value_to_Increment_at_Reward":2}]})");
    EXPECT_EQ(toDocument(Current_Data{}), R"({"currentUpgrade":0,"upgrade_Data_Containers":[]})");
}

// The JSON library's own text of a player record, to hold the hand-written one to.
std::string libraryText(const Current_Data& record) {
    // ordered_json keeps members in insertion order, where the plain json type would sort them by
    // name. The explicit array makes a record without levels give [] instead of null.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const Upgrade_Data_Container& level : record.upgrade_Data_Containers)
        levels.push_back({{"PriceToPurchase", level.PriceToPurchase},
                          {"value_to_Increment_at_Reward", level.value_to_Increment_at_Reward}});
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["currentUpgrade"] = record.currentUpgrade;
    document["upgrade_Data_Containers"] = std::move(levels);
    return engine::toJsonText(document);
}

TEST(UpgradeDocuments, TextIsWhatTheJsonLibraryWritesForAnyPriceText) {
    // Prices that need escaping never come from the game, but a damaged
    // import could hold them; extreme numbers too.
    const char* const prices[] = {"20",        "",     "a\"quote",    "back\\slash",
                                  "tab\there", "\x01", "caf\xc3\xa9", "bad\xff"};
    for (const char* price : prices) {
        Current_Data r;
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign would be applied only after the literal is read.
        r.currentUpgrade = -2147483647 - 1;
        r.upgrade_Data_Containers = {{"7", 2147483647}, {price, -5}};
        // The prices include a control character and a byte that is not valid UTF-8. The expected
        // text comes from the library, so the test fixes agreement with it without spelling out
        // the escapes.
        EXPECT_EQ(toDocument(r), libraryText(r)) << price;
    }
}

TEST(UpgradeDocuments, RewritingIntoAKeptBufferAllocatesNothing) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    std::string player, station;
    // These first writes grow the buffers to the size the counted writes need.
    upgrade_documents::writeDocument(speedTable(), player);
    upgrade_documents::writeDocument(counterTable(), station);
    // The records are built before the counting scope opens, because their vectors and strings
    // allocate too.
    const Current_Data speed = speedTable();
    Data_To_SAVE counter = counterTable();
    // Going from 25 to 5 changes the document yet makes it one character shorter, so it still fits
    // the kept buffer.
    counter.Machines_Counter_upgrade_Data_Containers[0].PricePaid = 5;
    testsupport::AllocationScope scope;
    upgrade_documents::writeDocument(speed, player);
    upgrade_documents::writeDocument(counter, station);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(player, toDocument(speedTable()));
    EXPECT_EQ(station, toDocument(counter));
}

TEST(UpgradeDocuments, ReadBackGivesTheSameRecord) {
    std::string error;
    Current_Data player;
    ASSERT_TRUE(fromDocument(toDocument(speedTable()), player, error)) << error;
    EXPECT_EQ(toDocument(player), toDocument(speedTable()));
    Data_To_SAVE station;
    ASSERT_TRUE(fromDocument(toDocument(counterTable()), station, error)) << error;
    EXPECT_EQ(toDocument(station), toDocument(counterTable()));
    EXPECT_EQ(station.upgrade_Type, Machines_Counterupgrade_Type::Counter);
}

// A refused text must leave the caller's record as it was, even when the fault comes late. In the
// last player case the level 0 is readable and the first row lacks its value, yet the record must
// still hold level 1 and its three rows. The 4294967296 case is 2 to the power 32: cut to 32 bits
// it would become 0, a believable level, so it has to be refused.
TEST(UpgradeDocuments, DamagedTextIsRefusedSayingWhatIsWrongAndLeavesTheRecord) {
    struct Case {
        const char* text;
        const char* says;
    } const playerCases[] = {
        {"", "unexpected end"},
        {"[1,2]", "not a JSON object"},
        {R"({"upgrade_Data_Containers":[]})", "\"currentUpgrade\" is missing"},
        {R"({"currentUpgrade":"1","upgrade_Data_Containers":[]})",
         "\"currentUpgrade\" is not a whole number"},
        {R"({"currentUpgrade":1.5,"upgrade_Data_Containers":[]})",
         "\"currentUpgrade\" is not a whole number"},
        {R"({"currentUpgrade":4294967296,"upgrade_Data_Containers":[]})", "not a 32-bit number"},
        {R"({"currentUpgrade":0,"upgrade_Data_Containers":{}})", "not an array of objects"},
        {R"({"currentUpgrade":0,"upgrade_Data_Containers":[5]})", "not an array of objects"},
        {R"({"currentUpgrade":0,"upgrade_Data_Containers":[{"PriceToPurchase":20,"value_to_Increment_at_Reward":5}]})",
         "\"PriceToPurchase\" is not a string"},
        {R"({"currentUpgrade":0,"upgrade_Data_Containers":[{"PriceToPurchase":"20"}]})",
         "\"value_to_Increment_at_Reward\" is missing"},
    };
    for (const Case& c : playerCases) {
        Current_Data kept = speedTable();
        std::string error;
        EXPECT_FALSE(fromDocument(c.text, kept, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(toDocument(kept), toDocument(speedTable())) << c.text;
    }
    // The station format has its own required members. The price of 30 in the second case is a
    // number, as this format wants, so the complaint is about the missing PricePaid.
    const Case stationCases[] = {
        {R"({"currentUpgrade":0,"Machines_Counter_upgrade_Data_Containers":[]})",
         "\"upgrade_Type\" is missing"},
        {R"({"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[{"PriceToPurchase":30,"value_to_Increment_at_Reward":3}]})",
         "\"PricePaid\" is missing"},
    };
    for (const Case& c : stationCases) {
        Data_To_SAVE kept = counterTable();
        std::string error;
        EXPECT_FALSE(fromDocument(c.text, kept, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(toDocument(kept), toDocument(counterTable())) << c.text;
    }
}

} // namespace
