#pragma once
// The event files of one run: one per service (the first analytics service,
// the second, attribution) in a folder, and the run's session number.
//
// Games run side by side never share a file: a run claims a set with an
// advisory lock held while it lives (analytics.lock), and a set in use by
// another run is passed over for the next one ("analytics-2.jsonl", ...).
// A set is appended to run after run; its session number counts the runs
// that claimed it (kept beside it in analytics.session).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/save/folder_lock.h"

namespace engine {

class AnalyticsFiles {
public:
    // Sets tried before giving up on a folder.
    static constexpr int kMaxSets = 64;

    // nullopt with `error` naming the folder when no set can be claimed.
    static std::optional<AnalyticsFiles> claim(const std::filesystem::path& folder, std::string& error);

    std::filesystem::path analytics;     // "analytics.jsonl"
    std::filesystem::path gameAnalytics; // "game_analytics.jsonl"
    std::filesystem::path attribution;   // "attribution.jsonl"
    int session = 1;

private:
    explicit AnalyticsFiles(FolderLock lock) : lock_(std::move(lock)) {}
    FolderLock lock_;
};

} // namespace engine
