/*
 * Feeds small scenario texts to parseScenario and checks both of its results: the list of commands
 * on success, and on failure an empty result with a message in the error string. The accepting
 * tests look at command counts, and the first also at names, arguments and line numbers. The
 * refusing tests go mostly through one parameterized test, which puts a bad line third in a text
 * and looks for the place and the problem in the message. Three tables supply those bad lines:
 * general mistakes, values out of range, and the ad command.
 */
#include "app/scenario_script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenarioScript, SkipsBlankAndCommentLinesAndKeepsFileLineNumbers) {
    std::string error;
    auto commands = parseScenario("# a comment\n"
                                  "\n"
                                  "   \t\n"
                                  "// another\r\n"
                                  "{\"do\":\"wait\",\"seconds\":1.5}\r\n"
                                  "  # indented comment\n"
                                  "{\"do\":\"store_list\"}",
                                  error);
    // This has to be an ASSERT: the checks below dereference the result, which holds nothing when
    // parsing fails.
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[0].line, 5);
    EXPECT_EQ((*commands)[0].name, "wait");
    EXPECT_EQ((*commands)[0].args["seconds"], 1.5);
    EXPECT_EQ((*commands)[1].line, 7);
}

// Each line break inside the raw string is part of the input and ends a command, so wrapping a
// long line here would split it in two. The forms that differ by argument appear once each:
// store_set with a string and with an integer, and expect with get, store, active and position,
// the last with a "near" tolerance.
TEST(ScenarioScript, TakesEveryCommandInItsDocumentedForm) {
    std::string error;
    auto commands = parseScenario(R"({"do":"stick","h":0,"v":1,"seconds":1.5}
{"do":"walk_to","path":"Env0/Counter/SellSpot","timeout":20,"radius":0.5}
{"do":"wait","seconds":3}
{"do":"frames","count":10}
{"do":"get","path":"Env0/Chairs/Cut1","field":"Chair_System.isCustomer_Sitted"}
{"do":"set","path":"Env0/Chairs/Cut1","field":"Chair_System.isCustomer_Sitted","value":true}
{"do":"dump","path":"Env0","children":true}
{"do":"active","path":"Env0"}
{"do":"position","path":"Env0"}
{"do":"click","path":"HUD/PlayerPanel/Speed/Buy"}
{"do":"store_get","key":"0PlayerSpeed"}
{"do":"store_set","key":"Currency","value":"500"}
{"do":"store_set","key":"TutorialDone","value":1}
{"do":"store_delete","key":"Currency"}
{"do":"store_list"}
{"do":"restart"}
{"do":"expect","get":{"path":"HUD/MoneyText","field":"Text.text"},"equals":"0"}
{"do":"expect","store":"GameVersion1","equals":1}
{"do":"expect","active":"Env0","equals":true}
{"do":"expect","position":"Player","equals":[1,0,2],"near":0.3}
{"do":"seed","value":5}
{"do":"log","text":"hello"})",
                                  error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ(commands->size(), 22u);
}

// "click" is optional: it is given as true once, as false once, and left out of the other three
// lines. The total of 5 shows that none of the outcomes is dropped.
TEST(ScenarioScript, TakesTheAdCommandWithEveryOutcome) {
    std::string error;
    auto commands = parseScenario(R"({"do":"ad","outcome":"watched"}
{"do":"ad","outcome":"closed-early","click":true}
{"do":"ad","outcome":"no-fill"}
{"do":"ad","outcome":"load-error"}
{"do":"ad","outcome":"fails-to-show","click":false})",
                                  error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ(commands->size(), 5u);
}

// One refused line and a fragment of the message it must produce. The fragment is searched for as
// a substring, so it can be as short as the part that matters or long enough to pin the exact
// wording.
struct Malformed {
    const char* line;
    const char* says;
};

// Carries no state of its own. Every table instantiated on it runs through the same TEST_P, so a
// new bad line needs only a new entry, and a new table needs a prefix that no other uses.
class ScenarioScriptMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(ScenarioScriptMalformed, IsRefusedNamingTheLineAndTheProblem) {
    std::string error;
    // A valid command and a comment come first, so the bad line is number 3. A parser that counted
    // only commands would say 2, and one that returned what it had read so far would hand back the
    // wait command instead of failing.
    const std::string text =
        std::string("{\"do\":\"wait\",\"seconds\":1}\n# fine so far\n") + GetParam().line + "\n";
    EXPECT_FALSE(parseScenario(text, error));
    // The place must open the message, while the fragment may stand anywhere after it.
    EXPECT_TRUE(error.starts_with("line 3: ")) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioScriptMalformed,
    ::testing::Values(Malformed{R"({"do":"wait","seconds":1)", "not JSON"},
                      Malformed{R"({"do":"wait","seconds":1e400})",
                                "not JSON: parse error at line 1, column 28: number out of range"},
                      Malformed{R"(["wait", 1])", "a command is a JSON object"},
                      Malformed{R"({"seconds":1})", "no \"do\""}, Malformed{R"({"do":7})", "\"do\" is 7"},
                      Malformed{R"({"do":"wlak_to","path":"X"})", "unknown command \"wlak_to\""},
                      Malformed{R"({"do":"wait"})", "\"wait\" needs \"seconds\""},
                      Malformed{R"({"do":"wait","secnds":2})", "has no member \"secnds\" (it takes seconds)"},
                      Malformed{R"({"do":"wait","seconds":-1})",
                                "\"seconds\" of \"wait\" must be a number of 0 or more, not -1"},
                      Malformed{R"({"do":"frames","count":2.5})", "a whole number"},
                      Malformed{R"({"do":"stick","h":2,"v":0,"seconds":1})", "from -1 to 1"},
                      Malformed{R"({"do":"stick","h":0,"v":1,"seconds":0})", "above 0"},
                      Malformed{R"({"do":"store_set","key":"k","value":4294967296})",
                                "2147483647 or a string, not 4294967296"},
                      Malformed{R"({"do":"store_set","key":"k","value":true})", "or a string"},
                      Malformed{R"({"do":"store_set","key":"k","value":1.5})", "or a string"},
                      Malformed{R"({"do":"get","path":"A"})", "needs \"field\""},
                      Malformed{R"({"do":"click"})", "\"click\" needs \"path\""},
                      Malformed{R"({"do":"expect","equals":1})", "exactly one of"},
                      Malformed{R"({"do":"expect","store":"a","active":"b","equals":1})", "exactly one of"},
                      Malformed{R"({"do":"expect","store":"a"})", "needs \"equals\""},
                      Malformed{R"({"do":"expect","get":{"path":"A"},"equals":1})",
                                "{\"path\": ..., \"field\": ...}"},
                      Malformed{R"({"do":"seed","value":-5})", "whole number"},
                      Malformed{R"({"do":"restart","now":true})", "nothing but \"do\""}));

TEST(ScenarioScript, ALineNestedBeyondTheLimitIsRefusedWithItsPlace) {
    // The text before the brackets is 36 characters and its object is already level 1. The next
    // 255 brackets reach level 256 at column 291, so the bracket at column 292 is the first one
    // too deep. With 100000 of them, a parser that recursed without a limit could run out of stack
    // before it reported anything.
    const std::string deep = "{\"do\":\"store_set\",\"key\":\"k\",\"value\":" + std::string(100000, '[');
    std::string error;
    EXPECT_FALSE(parseScenario("# deep\n" + deep + "\n", error));
    // Comparing find with 0 demands that the message begin with this text. A failure prints only
    // its first 200 characters, in case the message quotes the huge line.
    EXPECT_EQ(
        error.find("line 2: not JSON: parse error at line 1, column 292: nested deeper than 256 levels"), 0u)
        << error.substr(0, 200);
}

// Values that would keep the game running for days, do nothing at all, or
// overflow a conversion, each refused naming its line and the limit.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ScenarioScriptMalformed,
    ::testing::Values(
        Malformed{R"({"do":"wait","seconds":1e15})",
                  "\"seconds\" of \"wait\" must be at most 86400 (a day of game time), not 1e+15"},
        Malformed{R"({"do":"wait","seconds":86400.5})", "at most 86400"},
        Malformed{R"({"do":"wait","seconds":1e300})", "at most 86400"},
        Malformed{R"({"do":"stick","h":0,"v":1,"seconds":1e300})",
                  "\"seconds\" of \"stick\" must be at most 86400"},
        Malformed{R"({"do":"bot","seconds":1e300})", "\"seconds\" of \"bot\" must be at most 86400"},
        Malformed{R"({"do":"walk_to","path":"X","timeout":1e300})",
                  "\"timeout\" of \"walk_to\" must be at most 86400"},
        Malformed{R"({"do":"walk_to","path":"X","radius":1e300})",
                  "\"radius\" of \"walk_to\" must be at most 1000 (metres, past any salon floor)"},
        Malformed{
            R"({"do":"frames","count":1000000000000})",
            "\"count\" of \"frames\" must be at most 5184000 (a day of game time at 60 frames a second), "
            "not 1000000000000"},
        Malformed{R"({"do":"frames","count":5184001})", "at most 5184000"},
        Malformed{R"({"do":"frames","count":18446744073709551615})", "at most 5184000"},
        Malformed{R"({"do":"frames","count":1e12})", "a whole number"}));

// The limits are inclusive: 86400 seconds passes where 86400.5 is refused, and 5184000 frames,
// which is 86400 times 60, passes where 5184001 is refused. Zero is accepted for the seconds of
// wait and the count of frames, but not for the seconds of stick, which must be above 0. The stick
// axes are tried at both ends, -1 and 1.
TEST(ScenarioScript, TakesValuesUpToTheirLimits) {
    std::string error;
    auto commands = parseScenario(R"({"do":"wait","seconds":86400}
{"do":"wait","seconds":0}
{"do":"stick","h":-1,"v":1,"seconds":86400}
{"do":"bot","seconds":86400}
{"do":"walk_to","path":"X","timeout":86400,"radius":1000}
{"do":"frames","count":5184000}
{"do":"frames","count":0})",
                                  error);
    ASSERT_TRUE(commands) << error;
    EXPECT_EQ(commands->size(), 7u);
}

} // namespace

// This table stands after the unnamed namespace closes, yet can still name the fixture and
// Malformed, because names from an unnamed namespace stay visible in the rest of the same source
// file.
INSTANTIATE_TEST_SUITE_P(
    AdLines, ScenarioScriptMalformed,
    ::testing::Values(Malformed{R"({"do":"ad"})", "\"ad\" needs \"outcome\""},
                      Malformed{R"({"do":"ad","outcome":"skipped"})", "one of \"watched\", \"closed-early\""},
                      Malformed{R"({"do":"ad","outcome":"watched","click":1})", "true or false"}));
