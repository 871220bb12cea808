/*
 * Gives a run its own set of event files by taking the first set whose lock is free, then raises
 * that set's session counter. The lock moves into the returned object, so the set stays claimed as
 * long as that object lives.
 */
#include "engine/platform/analytics_files.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The runs counted so far in `file`; 0 when it is missing or unreadable.
int readCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    int count = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Text that is no number, or one too large for an int, counts as 0, so the next session is 1.
    return ec == std::errc() && count >= 0 ? count : 0;
}

} // namespace

std::optional<AnalyticsFiles> AnalyticsFiles::claim(const std::filesystem::path& folder, std::string& error) {
    std::string lastError;
    for (int set = 1; set <= kMaxSets; ++set) {
        // Set 1 has no suffix; set 2 gives "analytics-2.lock" and "analytics-2.jsonl".
        const std::string suffix = set == 1 ? "" : "-" + std::to_string(set);
        std::string why;
        std::optional<FolderLock> lock = FolderLock::acquire(folder / ("analytics" + suffix + ".lock"), why);
        if (!lock) {
            lastError = why;
            continue;
        }
        AnalyticsFiles files(std::move(*lock));
        files.analytics = folder / ("analytics" + suffix + ".jsonl");
        files.gameAnalytics = folder / ("game_analytics" + suffix + ".jsonl");
        files.attribution = folder / ("attribution" + suffix + ".jsonl");
        const std::filesystem::path counter = folder / ("analytics" + suffix + ".session");
        // Read and rewritten only while the lock is held, so two runs cannot take the same number:
        // a stored 4 makes this session 5.
        files.session = readCount(counter) + 1;
        std::ofstream(counter, std::ios::trunc) << files.session << '\n';
        return files;
    }
    error = "no set of analytics files in " + folder.string() + " can be claimed (" + lastError + ")";
    return std::nullopt;
}

} // namespace engine
