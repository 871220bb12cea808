// salon play's window options on the command line.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the real command line parser on short argument lists and checks the exit code, the parsed
// fields and the printed text. The parser writes to two temporary files, which are read back into
// strings once it returns. A code of -1 means the line was accepted and the program goes on, 0
// that help was printed, and 2 that the line was refused.
struct Parsed {
    int code;
    CommandLine line;
    std::string out, err;
};

std::string drain(std::FILE* f) {
    // The stream was just written to, so it has to be flushed and repositioned before it may be
    // read.
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    // Closing a tmpfile also deletes it, so the stream can be drained once and not used again.
    std::fclose(f);
    return text;
}

Parsed parse(std::vector<const char*> args) {
    // The list is a copy, so the program name can be put in front as argv[0] and the cases can
    // leave it out.
    args.insert(args.begin(), "salon");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Parsed p;
    p.code = parseCommandLine(static_cast<int>(args.size()), args.data(), p.line, out, err);
    p.out = drain(out);
    p.err = drain(err);
    return p;
}

TEST(PlayCommandLine, TakesTheWindowOptions) {
    Parsed p = parse({"play", "--frames", "120", "--screenshot", "shot.png", "--script", "s.jsonl", "--size",
                      "640x360", "--frame-stats", "--pause", "--no-save", "--seed", "4"});
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.line.command, Command::Play);
    EXPECT_EQ(p.line.frames, 120);
    EXPECT_EQ(p.line.screenshot, "shot.png");
    EXPECT_EQ(p.line.script, "s.jsonl");
    EXPECT_EQ(p.line.width, 640);
    EXPECT_EQ(p.line.height, 360);
    EXPECT_TRUE(p.line.frameStats);
    EXPECT_TRUE(p.line.paused);
    EXPECT_FALSE(p.line.secondsGiven);

    // The result is replaced whole, with a new CommandLine, so these values are defaults and not
    // leftovers from the line above.
    p = parse({});
    ASSERT_EQ(p.code, -1);
    EXPECT_EQ(p.line.command, Command::Play) << "no command plays";
    EXPECT_EQ(p.line.frames, -1) << "until the player quits";
    EXPECT_EQ(p.line.width, 1280);
    EXPECT_EQ(p.line.height, 720);
}

TEST(PlayCommandLine, HelpNamesEveryCommandAndOption) {
    Parsed p = parse({"--help"});
    ASSERT_EQ(p.code, 0);
    // A plain substring search: the words may stand anywhere in the help, in any order.
    for (const char* word :
         {"play",         "sim",      "run SCRIPT", "saves list",    "saves export FILE", "saves import FILE",
          "--seconds",    "--seed",   "--data-dir", "--content-dir", "--no-save",         "--frames",
          "--screenshot", "--script", "--size",     "--frame-stats", "--pause",           "--help",
          "--version",    "F11",      "Esc"})
        EXPECT_NE(p.out.find(word), std::string::npos) << word;
}

// One refused line: the arguments without the program name, and a fragment the error text must
// contain.
struct Refused {
    std::vector<const char*> args;
    const char* says;
};

class PlayCommandLineRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(PlayCommandLineRefuses, WithExitTwoNamingWhatIsWrong) {
    Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.code, 2);
    EXPECT_NE(p.err.find(GetParam().says), std::string::npos) << p.err;
}

// The rows cover bad values, options that need or exclude another, and options given to the wrong
// command. 10x10 is well formed but still refused, unlike the 640x360 accepted above.
INSTANTIATE_TEST_SUITE_P(
    Args, PlayCommandLineRefuses,
    ::testing::Values(Refused{{"play", "--frames", "0"}, "--frames takes a whole number of frames from 1"},
                      Refused{{"play", "--frames", "ten"}, "--frames takes"},
                      Refused{{"play", "--size", "1280"}, "--size takes WIDTHxHEIGHT"},
                      Refused{{"play", "--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
                      Refused{{"play", "--screenshot", "a.png"}, "--screenshot needs --frames"},
                      Refused{{"play", "--seconds", "3", "--frames", "5"}, "--seconds plays headless"},
                      Refused{{"sim", "--frames", "5"}, "sim: does not take --frames"},
                      Refused{{"run", "a.jsonl", "--pause"}, "run: does not take --pause"}));

} // namespace
