#pragma once
// The salon command line: one subcommand, its arguments, and options that may
// stand anywhere. Only options that mean something for the subcommand are
// taken; anything else is named in a message and the exit code is 2.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/consent.h"

enum class Command { Play, Sim, Run, SavesList, SavesExport, SavesImport, SavesBackups, SavesRestore };

struct CommandLine {
    Command command = Command::Play;
    double seconds = 10.0;
    bool secondsGiven = false; // play: headless for that long, no window
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    bool noSave = false;
    // --consent: the consent platform's answer, no one asked (play, sim, run).
    std::optional<engine::ConsentAnswer> consent;
    std::string file; // run SCRIPT, saves export/import FILE, saves restore NAME

    // sim
    std::string profile = "greedy"; // the bot's profile, content/bot/NAME.json
    std::string reportDir;          // report.json is written there too

    // play in the window
    long long frames = -1;  // >= 0: that many frames of exactly 1/60 s, then exit
    std::string screenshot; // PNG of the last frame (with --frames)
    std::string script;     // scenario run in the window first
    int width = 1280, height = 720;
    bool frameStats = false; // frame times printed at exit
    bool paused = false;     // starts with the pause menu open
};

// Fills `line` and returns -1 to go on; otherwise the exit code: 0 after
// --help or --version was printed to `out`, 2 after a message to `err`.
int parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::FILE* out, std::FILE* err);

const char* commandName(Command command);
