#pragma once
// How a salon bot plays, as data: the order it weighs its choices in, how
// much of the next area an upgrade row may cost, how long it waits on things,
// and how it steps aside. A profile is a JSON file under content/bot/; one
// may name a "base" profile and give only what differs from it.
#include <filesystem>
#include <string>
#include <vector>

#include "game/upgrades/upgrade_Type.h"

struct BotRowRule {
    upgrade_Type type = upgrade_Type::Speed;
    float shareOfArea = 0.0f; // of the next area's price a level may cost
};

struct BotPolicy {
    std::string name; // the profile's file name without ".json"
    // The choices weighed whenever a task ends, first that applies wins (names of the choice table).
    std::vector<std::string> choices;
    // Upgrade rows, first comes first; a row not listed is never bought but for free.
    std::vector<BotRowRule> rows;
    float arriveRadius = 0.0f; // on a spot within this (m)
    float approach = 0.0f;     // how far in front of a rack or store the approach point lies (m)
    double jobTimeout = 0.0;   // a task not done by then is left, its spot blocked
    double blockFor = 0.0;     // how long a spot that could not be reached is left alone
    double watchdog = 0.0;     // no progress for this long is written in the report
    double areaPatience = 0.0; // upgrades wait while the next area has waited less than this
    double tapEvery = 0.0;     // between taps on a panel's rows
    // Stuck against something the navmesh does not know: how often it is checked, how little
    // movement counts as stuck, and how long a step aside lasts.
    double stuckCheckEvery = 0.0;
    float stuckDistance = 0.0f;
    double stepAsideFor = 0.0;
    // Supplies no store takes are dropped in the trash box after being carried this long.
    double discardAfter = 0.0;
    // Which rack a fetch goes to: the one the chair needs, any open one at random, or at random
    // any open one but the needed one (that one only when no other is open).
    enum class Rack { Needed, Random, Other };
    Rack rack = Rack::Needed;
    // Walks to a random reachable floor point every so often (0: never), within this radius.
    double detourEvery = 0.0;
    float detourRadius = 0.0f;
    // A player's pace (all 0 for a bot that acts at once). Before a chosen task begins it stands
    // for a time drawn between reactionMin and reactionMax (s): noticing, deciding.
    double reactionMin = 0.0;
    double reactionMax = 0.0;
    // About every pauseEvery seconds (0: never) it stops wherever it is, mid-way or not, for
    // half to one and a half times pauseFor.
    double pauseEvery = 0.0;
    double pauseFor = 0.0;
    // A fetch leaves the rack once the hands hold a share of their capacity drawn between this
    // and 1 (1: fills them).
    float stackShare = 1.0f;
    // Plays for playFor seconds, then puts the game down for awayFor while the staff work
    // (awayFor 0: never away).
    double playFor = 0.0;
    double awayFor = 0.0;
    // Saves for the purchase worth most (the profile's row order and shares, the next area
    // first); without it, a shown panel's first row it can pay is bought there and then.
    bool plans = true;
};

// The profile `name` from `dir` (its "base" first, from the same folder); false with `error`
// naming the file and the field.
bool loadBotPolicy(const std::filesystem::path& dir, const std::string& name, BotPolicy& out,
                   std::string& error);

// The profiles in `dir`, sorted: its *.json files without the extension.
std::vector<std::string> botProfiles(const std::filesystem::path& dir);

// Whether `name` is a choice of the choice table.
bool isBotChoice(const std::string& name);
// The choice table's names, in its order.
std::vector<std::string> botChoiceNames();
