/*
 * Picks an unused name for a set-aside save and renames the database to it along with its -wal and
 * -shm siblings. moveDamagedAside asks damagedFileName for one target, then adds each sibling's
 * own suffix to it, so the set still belongs together afterwards. A name counts as taken when it
 * or either sibling exists.
 */
#include "engine/save/damaged_file.h"

#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

// path's += adds text without a separator, so "a.db" and "-wal" give "a.db-wal", where /= would
// give "a.db/-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool anyExists(const std::filesystem::path& name) {
    std::error_code ec;
    return std::filesystem::exists(name, ec) || std::filesystem::exists(withSuffix(name, "-wal"), ec) ||
           std::filesystem::exists(withSuffix(name, "-shm"), ec);
}

} // namespace

std::filesystem::path damagedFileName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point when, std::string_view label) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);

    std::filesystem::path base = file;
    base += ".";
    base += label;
    base += stamp;
    std::filesystem::path candidate = base;
    // The bare name is the first, so counting begins at 2. Each number goes onto base, not onto
    // the last candidate: "-2" is followed by "-3", not by "-2-3".
    for (int counter = 2; anyExists(candidate); ++counter) {
        char number[16];
        std::snprintf(number, sizeof number, "-%d", counter);
        candidate = withSuffix(base, number);
    }
    return candidate;
}

std::optional<std::filesystem::path> moveDamagedAside(const std::filesystem::path& file, std::string& error,
                                                      std::string_view label) {
    const std::filesystem::path target = damagedFileName(file, std::chrono::system_clock::now(), label);
    // Siblings first: a new database must never start next to a stale -wal of
    // the old one (SQLite would replay it into the new file).
    for (const char* suffix : {"-wal", "-shm", ""}) {
        std::filesystem::path from = withSuffix(file, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        // The main file comes last in the list, so when a sibling cannot be moved it is still
        // under its old name.
        std::filesystem::rename(from, withSuffix(target, suffix), ec);
        if (ec) {
            error = "could not move " + from.string() + " to " + withSuffix(target, suffix).string() + ": " +
                    ec.message();
            return std::nullopt;
        }
    }
    return target;
}

} // namespace engine
