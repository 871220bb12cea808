// --analytics-dir: where the analytics services' event files go.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"
#include "app_test_support.h"
#include "parse_command_line.h"

namespace {

using apptest::parse;
using apptest::Parsed;

// A code of -1 means the arguments were accepted and the program may go on, while 2 is a refusal
// with its reason in err.
TEST(CommandLine, TheAnalyticsFolderIsTakenByTheGamesAndRefusedEmptyOrElsewhere) {
    for (const char* command : {"play", "sim"}) {
        Parsed p = parse({command, "--analytics-dir", "events"});
        ASSERT_EQ(p.code, -1) << p.err;
        EXPECT_EQ(p.line.analyticsDir, "events");
    }
    // run is checked outside the loop because it also needs a script file among its arguments.
    Parsed p = parse({"run", "a.jsonl", "--no-save", "--analytics-dir", "events"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.analyticsDir, "events");
    EXPECT_EQ(parse({"sim"}).line.analyticsDir, "") << "the state folder, or memory";

    // The empty string still counts as a given value, so the complaint is about the folder, not a
    // missing value.
    p = parse({"sim", "--analytics-dir", ""});
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find("--analytics-dir takes a folder"), std::string::npos) << p.err;
    p = parse({"saves", "list", "--analytics-dir", "events"});
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find("does not take --analytics-dir"), std::string::npos) << p.err;
}

} // namespace
