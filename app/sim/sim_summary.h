#pragma once
// What a batch of seeds came to together: when each purchase came (the
// earliest, the median and the latest seed), the wallet over time as a band,
// customers served, the bot's idle share, and every wall longer than a limit
// with what the player was waiting for.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/bot_report.h"
#include "app/sim/sim_run.h"

// A wall counts from this long, unless the command line says otherwise.
constexpr double kDefaultWallLimit = 180.0;

// Over the seeds that have a value; count 0 when none has.
struct Spread {
    double min = 0.0;
    double median = 0.0;
    double max = 0.0;
    size_t count = 0;
};
Spread spreadOf(std::vector<double> values);

struct PurchaseSpread {
    int salon = -1;
    std::string name; // as purchaseName() gives it; a second one of that name has " (2)"
    int price = 0;    // of the first seed that bought it
    Spread time;      // over the seeds that bought it
};

struct MoneyBand {
    double time;
    Spread wallet;
};

struct SeedWall {
    uint64_t seed;
    BotWall wall;
};

struct SimSummary {
    std::string saveFile; // the save the seeds started from, as shown; empty: the first seed's
    size_t seeds = 0;
    size_t failed = 0; // seeds that did not run to the end (not in the rest)
    double seconds = 0.0;
    double wallLimit = kDefaultWallLimit;
    std::vector<PurchaseSpread> purchases; // by median time
    std::vector<MoneyBand> money;          // every 30 s
    Spread tutorialDone;
    std::vector<Spread> areasDone; // by salon: from entering it to every area bought
    Spread served;
    Spread idleShare;            // of the game time, 0 to 1
    std::vector<SeedWall> walls; // as long as the limit or longer, by seed, then time
};

SimSummary summarize(const std::vector<SeedRun>& runs, double wallLimit);

// One line a seed, then the summary.
void printSummary(std::FILE* out, const SimSummary& summary, const std::vector<SeedRun>& runs);

nlohmann::ordered_json summaryJson(const SimSummary& summary);

// The longest wall of a run between `from` and `to` (clipped to them); 0 without one.
double longestWall(const BotReport& report, double from, double to);
