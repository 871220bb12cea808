/*
 * Hands argument lists to the command line parser and checks what comes back: a code, the
 * filled-in line, and the text for output and errors. The code is -1 when the program should go
 * on, 0 after help or version text, and 2 for a refusal. Accepted lines are checked field by
 * field, including the defaults left when an option is absent. Refusals are rows pairing arguments
 * with a piece of the expected message, run through a loop in the consent test and through a
 * parameterized suite elsewhere.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_test_support.h"
#include "parse_command_line.h"

namespace {

using apptest::parse;
using apptest::Parsed;

// Options may stand before the command, as --seed 7 does here, so the parser cannot take the first
// argument for the command. The code is asserted before the fields are read, since a refused line
// would make the later checks meaningless.
TEST(CommandLine, CommandsTakeTheirArgumentsAndOptionsAnywhere) {
    Parsed p = parse({"--seed", "7", "run", "a.jsonl", "--no-save"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.command, Command::Run);
    EXPECT_EQ(p.line.file, "a.jsonl");
    EXPECT_EQ(p.line.seed, 7u);
    EXPECT_TRUE(p.line.noSave);

    // The two words saves export become one Command value, and the word after them lands in file,
    // the same field that holds the script for run.
    p = parse({"saves", "export", "out.json", "--data-dir", "d"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.command, Command::SavesExport);
    EXPECT_EQ(p.line.file, "out.json");
    EXPECT_EQ(p.line.dataDir, "d");

    // An option and its value alone must not be mistaken for a command: 2.5 goes to seconds and
    // the command stays at its default.
    p = parse({"--seconds", "2.5"});
    ASSERT_EQ(p.code, -1);
    EXPECT_EQ(p.line.command, Command::Play) << "no command plays";
    EXPECT_EQ(p.line.seconds, 2.5);

    // A lone dash starts like an option but has to reach file unchanged.
    p = parse({"run", "-"});
    ASSERT_EQ(p.code, -1);
    EXPECT_EQ(p.line.file, "-") << "standard input";

    p = parse({"sim"});
    ASSERT_EQ(p.code, -1);
    EXPECT_EQ(p.line.profile, "greedy") << "the regular bot";
    EXPECT_EQ(p.line.reportDir, "") << "no report file unless asked";
    p = parse({"--report", "out/runs", "sim", "--profile", "detour"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.profile, "detour");
    EXPECT_EQ(p.line.reportDir, "out/runs");
    // The default of -1 lies outside the accepted values 0 and 1, so a salon that was not given
    // can be told from salon 0.
    EXPECT_EQ(p.line.salon, -1) << "the salon the save holds";
    p = parse({"sim", "--salon", "1"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.salon, 1);
    p = parse({"run", "a.jsonl", "--start-flow"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_TRUE(p.line.startFlow);
    p = parse({"--in-game"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_TRUE(p.line.inGame) << "play begins in the game when asked";
}

TEST(CommandLine, RecordReplayAndAnalyticsTakeTheirFilesAndFolders) {
    Parsed p = parse({"play", "--record", "session.rec", "--in-game"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.record, "session.rec");
    p = parse({"play", "--seconds", "5", "--record", "h.rec"});
    ASSERT_EQ(p.code, -1) << p.err << "a headless play is recorded too";
    p = parse({"replay", "session.rec", "--content-dir", "c"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.command, Command::Replay);
    EXPECT_EQ(p.line.file, "session.rec");
    p = parse({"analytics", "--data-dir", "d"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.command, Command::Analytics);
    EXPECT_EQ(p.line.dataDir, "d");
}

// Without the option the outcome is "watched". The value is kept as the word that was typed, so
// the checks compare strings.
TEST(CommandLine, AdsSaysHowVideoRequestsEnd) {
    EXPECT_EQ(parse({"run", "a.jsonl"}).line.adOutcome, "watched");
    for (const char* command : {"play", "sim", "run"}) {
        // The command is a plain char pointer, so it is wrapped in std::string to compare the text
        // rather than the address. Only run gets a file argument, and it also gets a different
        // outcome, so two of the accepted words are covered.
        Parsed p = std::string(command) == "run" ? parse({"run", "a.jsonl", "--ads", "no-fill"})
                                                 : parse({command, "--ads", "closed-early"});
        ASSERT_EQ(p.code, -1) << p.err;
        EXPECT_EQ(p.line.adOutcome, std::string(command) == "run" ? "no-fill" : "closed-early");
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    // Help wins over an otherwise complete command: saves list would be valid alone, yet the code
    // is 0 and the usage text is in out.
    Parsed p = parse({"saves", "list", "--help"});
    EXPECT_EQ(p.code, 0);
    EXPECT_NE(p.out.find("saves import FILE"), std::string::npos);
    EXPECT_NE(p.out.find("--profile NAME"), std::string::npos);
    EXPECT_NE(p.out.find("--report DIR"), std::string::npos);
    EXPECT_NE(p.out.find("--salon N"), std::string::npos);
    p = parse({"--version"});
    EXPECT_EQ(p.code, 0);
    // The whole output is compared, so an extra line or a missing newline fails, unlike the help
    // text, which is only searched for pieces.
    EXPECT_EQ(p.out, std::string("salon ") + SALON_VERSION + "\n");
}

// One refused command line: the arguments, and a fragment that err must contain. Both hold
// pointers to string literals, which live as long as the program, so rows can be copied freely.
struct Refused {
    std::vector<const char*> args;
    const char* says;
};

TEST(CommandLine, ConsentIsAnsweredAsToldOrLeftToTheWindow) {
    // An absent option leaves the optional empty, which keeps "not told" apart from "error", whose
    // answer is Unknown.
    EXPECT_FALSE(parse({"sim"}).line.consent.has_value()) << "asked in the window, allowed headless";
    const std::pair<const char*, engine::ConsentAnswer> answers[] = {
        {"allow", engine::ConsentAnswer::Allowed},
        {"deny", engine::ConsentAnswer::Refused},
        {"error", engine::ConsentAnswer::Unknown}};
    for (const auto& [word, answer] : answers)
        for (const char* command : {"sim", "play"}) {
            Parsed p = parse({command, "--consent", word});
            ASSERT_EQ(p.code, -1) << command << " " << word << ": " << p.err;
            // Comparing an optional with a plain value is false when the optional is empty, so a
            // forgotten answer fails here as well as a wrong one.
            EXPECT_EQ(p.line.consent, answer) << command << " " << word;
        }
    Parsed p = parse({"run", "a.jsonl", "--consent", "deny"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.consent, engine::ConsentAnswer::Refused);

    // Three different failures: a word outside the list, no word at all, and a command that does
    // not accept the option.
    const Refused refused[] = {
        {{"sim", "--consent", "maybe"}, "--consent takes allow, deny or error, not \"maybe\""},
        {{"sim", "--consent"}, "--consent needs a value"},
        {{"saves", "list", "--consent", "allow"}, "saves list: does not take --consent"},
    };
    for (const Refused& r : refused) {
        Parsed bad = parse(r.args);
        EXPECT_EQ(bad.code, 2) << r.says;
        EXPECT_NE(bad.err.find(r.says), std::string::npos) << bad.err;
    }
}

// Runs once for each Refused row of every instantiation below, so one failing row does not hide
// the others.
class CommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithExitTwoNamingWhatIsWrong) {
    Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.code, 2);
    // The message is searched, not compared whole, so text around the fragment may change without
    // breaking the rows.
    EXPECT_NE(p.err.find(GetParam().says), std::string::npos) << p.err;
}

// Each row should be wrong in one way only, so that the expected message is the one reported. For
// example, run alone lacks its script, while run a b takes a as the script and leaves b over. In
// the --seed -1 row, -1 is read as the option's value and refused as a number, not as an unknown
// option. A new option needs rows for a missing or bad value and for a command that does not take
// it.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineRefuses,
    ::testing::Values(Refused{{"dance"}, "unknown command \"dance\""},
                      Refused{{"--fast"}, "unknown option \"--fast\""},
                      Refused{{"sim", "--seed"}, "--seed needs a value"},
                      Refused{{"sim", "--seed", "-1"}, "--seed takes a whole number"},
                      Refused{{"sim", "--seconds", "fast"}, "--seconds takes a number"},
                      Refused{{"run"}, "needs a SCRIPT"},
                      Refused{{"run", "a", "b"}, "unexpected argument \"b\""},
                      Refused{{"saves"}, "needs one of list, export FILE, import FILE"},
                      Refused{{"saves", "wipe"}, "unknown subcommand \"wipe\""},
                      Refused{{"saves", "export"}, "needs the FILE to write"},
                      Refused{{"saves", "list", "--no-save"}, "saves list: does not take --no-save"},
                      Refused{{"run", "x", "--seconds", "3"}, "run: does not take --seconds"},
                      Refused{{"sim", "--profile"}, "--profile needs a value"},
                      Refused{{"sim", "--profile", "../greedy"}, "--profile takes a profile's name"},
                      Refused{{"sim", "--report", ""}, "--report takes a folder"},
                      // An empty folder name must not fall back to the real save folder.
                      Refused{{"saves", "import", "a.json", "--data-dir", ""}, "--data-dir takes a folder"},
                      Refused{{"play", "--data-dir", ""}, "--data-dir takes a folder"},
                      Refused{{"play", "--frames", "2", "--screenshot", ""}, "--screenshot takes a file"},
                      Refused{{"play", "--script", ""}, "--script takes a file"},
                      Refused{{"sim", "--content-dir", ""}, "--content-dir takes a folder"},
                      Refused{{"play", "--profile", "detour"}, "play: does not take --profile"},
                      Refused{{"run", "x", "--report", "r"}, "run: does not take --report"},
                      Refused{{"sim", "--salon", "2"}, "--salon takes 0 or 1"},
                      Refused{{"sim", "--salon"}, "--salon needs a value"},
                      Refused{{"play", "--salon", "1"}, "play: does not take --salon"},
                      Refused{{"sim", "--start-flow"}, "sim: does not take --start-flow"},
                      Refused{{"run", "x", "--in-game"}, "run: does not take --in-game"},
                      Refused{{"replay"}, "needs the recording FILE"},
                      // The recording holds the seed and the save: nothing else may be given.
                      Refused{{"replay", "r.rec", "--seed", "3"}, "replay: does not take --seed"},
                      Refused{{"replay", "r.rec", "--data-dir", "d"}, "replay: does not take --data-dir"},
                      Refused{{"play", "--record", ""}, "--record takes a file"},
                      Refused{{"sim", "--record", "s.rec"}, "sim: does not take --record"},
                      Refused{{"analytics", "x"}, "unexpected argument \"x\""},
                      Refused{{"analytics", "--seed", "1"}, "analytics: does not take --seed"}));

} // namespace

// A second set of rows for the same suite. Its prefix must differ from Args, because googletest
// requires distinct instantiation names within a suite. The suite's unnamed namespace is still
// visible here, within the same source file.
INSTANTIATE_TEST_SUITE_P(
    Ads, CommandLineRefuses,
    ::testing::Values(Refused{{"sim", "--ads", "maybe"}, "--ads takes one of watched|closed-early|no-fill"},
                      Refused{{"sim", "--ads"}, "--ads needs a value"},
                      Refused{{"saves", "list", "--ads", "watched"}, "saves list: does not take --ads"}));
