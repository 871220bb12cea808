#pragma once
// The salon command line: one subcommand, its arguments, and options that may
// stand anywhere. Only options that mean something for the subcommand are
// taken; anything else is named in a message and the exit code is 2.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/consent.h"

enum class Command {
    Play,
    Sim,
    Run,
    Replay,
    Analytics,
    SavesList,
    SavesExport,
    SavesImport,
    SavesBackups,
    SavesRestore
};

struct CommandLine {
    Command command = Command::Play;
    double seconds = 10.0;
    bool secondsGiven = false; // play: headless for that long, no window
    uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;
    bool noSave = false;
    std::string analyticsDir; // the analytics event files go there; empty: the state folder
    std::string file;         // run SCRIPT, replay FILE, saves export/import FILE, saves restore NAME
    std::string adOutcome = "watched"; // --ads: how headless ad requests end
    bool startFlow = false;            // run: from the splash through the start flow
    // --consent: the consent platform's answer, no one asked (play, sim, run).
    std::optional<engine::ConsentAnswer> consent;
    // --disk-free: the save's disk plays as having this many bytes of room left.
    std::optional<std::int64_t> diskFree;

    // sim
    std::string profile = "greedy"; // the bot's profile, content/bot/NAME.json
    std::string reportDir;          // report.json is written there too
    int salon = -1;                 // start in this salon (0 or 1); -1: the one the save holds
    std::vector<uint64_t> seeds;    // --seeds: a batch played at once; empty: the one --seed
    int jobs = 0;                   // games at once; 0: one a core
    double wallLimit = 180.0;       // a wall is a stretch this long without a purchase possible
    std::string check;              // the pacing targets file checked
    bool verbose = false;           // the game's log lines on standard error too

    // play in the window
    long long frames = -1;  // >= 0: that many frames of exactly 1/60 s, then exit
    std::string screenshot; // PNG of the last frame (with --frames)
    std::string script;     // scenario run in the window first
    int width = 1280, height = 720;
    bool frameStats = false;   // frame times printed at exit
    bool paused = false;       // starts with the pause menu open
    bool inGame = false;       // begins in the game, not at the splash
    std::string record;        // play: the session is recorded there, for salon replay
    bool replayWindow = false; // replay: shown in a window as it plays
};

// Fills `line` and returns -1 to go on; otherwise the exit code: 0 after
// --help or --version was printed to `out`, 2 after a message to `err`.
int parseCommandLine(int argc, const char* const* argv, CommandLine& line, std::FILE* out, std::FILE* err);

const char* commandName(Command command);
