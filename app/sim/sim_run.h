#pragma once
// Simulated games: one seed played by the bot on this thread, or a batch of
// seeds on threads, one game each. Every game has its own world, store, bot,
// analytics and log, so a seed played in a batch gives exactly the report and
// state hash it gives alone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/bot_policy.h"
#include "app/bot/bot_report.h"
#include "app/game_session.h"

struct SimSetup {
    // The seed is each run's own; the files are the save to start from (none: a store in memory).
    SessionOptions session;
    BotPolicy policy;
    double seconds = 10.0;
    int salon = -1; // start in this salon; -1: the one the save holds
    bool verbose = false;
    bool tagLog = false; // verbose lines led by their seed (several games at once)
    // Set: each seed plays on its own copy of this data folder, made in copiesDir/seed-S (the
    // original is only read).
    std::filesystem::path copyFrom;
    std::filesystem::path copiesDir;
    // Set: each seed's analytics files go to analyticsRoot/seed-S (the folder given for a batch).
    std::filesystem::path analyticsRoot;
    // How the save file is named in the report ("(memory)" or its path).
    std::string saveShown;
};

struct SeedRun {
    uint64_t seed = 0;
    bool ok = false;
    bool stored = true; // false: progress that a failed write kept in memory never reached the save
    std::vector<std::string> errors; // why it did not run to the end
    std::string text;                // the report as `salon sim --seed S` prints it
    nlohmann::ordered_json json;     // the same as report.json holds it
    BotReport bot;
    double seconds = 0.0; // game seconds played
    std::string hash;     // the state hash at the end
};

// Plays one seed to the end on this thread.
SeedRun runSeed(const SimSetup& setup, uint64_t seed);

// Plays every seed, `jobs` games at once; the runs come back in the seeds' order.
std::vector<SeedRun> runSeeds(const SimSetup& setup, const std::vector<uint64_t>& seeds, int jobs);

// The data folder's files worth copying for a run of its own: all but the lock and the backups.
bool copyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
