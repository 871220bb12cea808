#pragma once
// `salon analytics`: what a player's local analytics files say, summed up:
// the tutorial's steps with when each began and was done, the events of each
// file by name, and the rewarded videos requested (loads asked of a
// network), shown (impressions) and completed (rewards earned).
//
// The files are those the game writes in the state folder, JSON lines of
// {"time", "session", "event", "params"}: analytics.jsonl,
// game_analytics.jsonl and attribution.jsonl.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace analytics {

struct Event {
    int64_t timeMs = 0; // since 1970, UTC
    int session = 0;
    std::string name;
    nlohmann::json params; // an object, maybe empty
};

struct FileEvents {
    std::string name; // "analytics.jsonl"
    bool present = false;
    int lines = 0;
    std::vector<Event> events;
};

// Reads one file; every line that is not an event is told in `problems` as
// "FILE:LINE: what is wrong", and the rest is kept. A missing file is not
// present, with no problem (a service the player never started writes none).
FileEvents readFile(const std::filesystem::path& file, std::vector<std::string>& problems);

struct TutorialStep {
    int number = 0;
    std::string name;
    int64_t startedMs = -1;
    int64_t completedMs = -1;
};

struct Summary {
    std::vector<FileEvents> files; // analytics, game analytics, attribution, in that order
    int64_t firstMs = -1;          // the first event of all, times are told from it
    int firstSession = 0, lastSession = 0;
    std::vector<TutorialStep> tutorial; // by step number
    struct Rewarded {
        int requested = 0, shown = 0, completed = 0;
    };
    Rewarded rewarded;
    // Shown and completed by the placement asked for ("PowerUp_Cash").
    std::map<std::string, Rewarded> rewardedByPlacement;
};

Summary summarize(std::vector<FileEvents> files);
void printSummary(std::FILE* out, const std::filesystem::path& folder, const Summary& summary);

// The command: reads the three files in `folder`. 0 when they were read
// whole; 1 when a line was broken (told on `err`, naming file and line; the
// summary of the rest printed) or no file is there at all.
int runAnalyticsSummary(const std::filesystem::path& folder, std::FILE* out, std::FILE* err);

} // namespace analytics
