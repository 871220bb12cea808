// The seeds of a batch as the command line writes them, and the options that go with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/sim/seed_list.h"
#include "app_test_support.h"
#include "parse_command_line.h"

namespace {

// The order is kept as written, not sorted: "9,2-3" gives 9, 2, 3. A range includes both ends, so
// "5-5" is a single seed, and the largest 64-bit value is still accepted.
TEST(SeedList, ReadsRangesAndListsInTheOrderWritten) {
    struct Case {
        const char* text;
        std::vector<uint64_t> seeds;
    };
    const Case cases[] = {
        {"7", {7}},
        {"1-4", {1, 2, 3, 4}},
        {"1,3,7-9", {1, 3, 7, 8, 9}},
        {"9,2-3", {9, 2, 3}},
        {"5-5", {5}},
        {"0", {0}},
        {"18446744073709551615", {18446744073709551615ull}},
    };
    for (const Case& c : cases) {
        std::vector<uint64_t> seeds;
        std::string error;
        EXPECT_TRUE(parseSeedList(c.text, seeds, error)) << c.text << ": " << error;
        EXPECT_EQ(seeds, c.seeds) << c.text;
    }
}

// "1,,2" and "1," both leave an empty piece, quoted as "" in the message. In "1-3,2" the range has
// already given 2, so the repeat is caught across pieces. The range from 0 to 18446744073709551615
// holds 2 to the 64th seeds, a count that wraps to 0 in 64 bits, so the limit must hold without
// trusting that sum.
TEST(SeedList, NamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"", "no seeds"},
        {"1,,2", "\"\" is not a seed"},
        {"1,", "\"\" is not a seed"},
        {"a-3", "\"a-3\" is not a seed"},
        {"-3", "\"-3\" is not a seed"},
        {"1-2-3", "\"1-2-3\" is not a seed"},
        {"4-2", "\"4-2\" runs backwards"},
        {"1-3,2", "seed 2 is given twice"},
        {"1-20000", "more than 10000 seeds"},
        {"0-18446744073709551615", "more than 10000 seeds"},
        {"99999999999999999999", "is not a seed"},
    };
    for (const Case& c : cases) {
        std::vector<uint64_t> seeds;
        std::string error;
        EXPECT_FALSE(parseSeedList(c.text, seeds, error)) << c.text;
        // The message is matched by a fragment, so its other wording can change without touching
        // the table.
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << ": " << error;
    }
}

using apptest::parse;
using apptest::Parsed;

TEST(SimCommandLine, TakesTheBatchOptions) {
    Parsed p = parse(
        {"sim", "--seeds", "1-3,8", "--jobs", "2", "--wall-limit", "90", "--check", "t.json", "--verbose"});
    // A code of -1 means that parsing succeeded and the program should go on; a refused line gives
    // 2. Asserting it first keeps the checks below from reading a line that was never filled in.
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.seeds, (std::vector<uint64_t>{1, 2, 3, 8}));
    EXPECT_EQ(p.line.jobs, 2);
    EXPECT_EQ(p.line.wallLimit, 90.0);
    EXPECT_EQ(p.line.check, "t.json");
    EXPECT_TRUE(p.line.verbose);

    // With no options given, the defaults have to be distinguishable: an empty seed list and 0
    // jobs both mean that nothing was asked for.
    p = parse({"sim"});
    ASSERT_EQ(p.code, -1);
    EXPECT_TRUE(p.line.seeds.empty()) << "one seed unless asked";
    EXPECT_EQ(p.line.jobs, 0) << "one game a core";
    EXPECT_EQ(p.line.wallLimit, 180.0) << "three minutes";
    EXPECT_FALSE(p.line.verbose);
}

// Covers options that conflict, options that need another one, values out of range, and options
// given to the wrong command. Although 0 is the default for jobs, writing --jobs 0 is refused, so
// that value only ever means the option was left out. The wall limit starts at 10, so 9.5 falls
// just short.
TEST(SimCommandLine, RefusesWhatDoesNotGoTogether) {
    struct Case {
        std::vector<const char*> args;
        const char* said;
    };
    const Case cases[] = {
        {{"sim", "--seeds", "1-3", "--seed", "2"}, "--seed plays one seed and --seeds several"},
        {{"sim", "--jobs", "4"}, "--jobs goes with --seeds"},
        {{"sim", "--seeds", "3-1"}, "runs backwards"},
        {{"sim", "--seeds", "1-2", "--jobs", "0"}, "--jobs takes a number of games"},
        {{"sim", "--wall-limit", "0"}, "--wall-limit takes a number of seconds from 10 on"},
        {{"sim", "--wall-limit", "9.5"}, "--wall-limit takes a number of seconds from 10 on"},
        {{"sim", "--check", ""}, "--check takes a targets file"},
        {{"run", "a.jsonl", "--seeds", "1-2"}, "salon run: does not take --seeds"},
        {{"play", "--verbose"}, "salon play: does not take --verbose"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        // The exit code and the message are checked separately, so a line refused for some other
        // reason still fails on its text.
        EXPECT_EQ(p.code, 2) << c.said;
        EXPECT_NE(p.err.find(c.said), std::string::npos) << p.err;
    }
}

} // namespace
