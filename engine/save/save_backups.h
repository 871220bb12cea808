#pragma once
// The rotating backups of a save: copies named by their UTC time,
// "save-YYYYMMDD-HHMMSS.db" ("-2", "-3"... before ".db" when a second one
// falls in the same second), in one folder. The newest kKeepLatest are kept,
// and the newest of each day of the last kKeepDays days; older ones go.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SqliteStore;

struct BackupFile {
    std::string name;
    std::int64_t time = 0; // UTC seconds since 1970
};

inline constexpr int kKeepLatest = 10;
inline constexpr int kKeepDays = 7;

// "save-20250301-120000.db" for that UTC second; `sequence` > 1 adds "-N".
std::string backupName(std::int64_t utcSeconds, int sequence = 1);
// The time a backup's name carries; nullopt for any other name.
std::optional<std::int64_t> backupTime(std::string_view name);

// The names of `files` the rule above drops at `now`.
std::vector<std::string> backupsToPrune(std::vector<BackupFile> files, std::int64_t now);

// The backups in `dir`, newest first (empty when there is no folder).
std::vector<BackupFile> listBackups(const std::filesystem::path& dir);

// Copies the store into a new backup in `dir` (made when missing), then
// deletes the backups the rule drops. The path of the new backup, or nullopt
// with `error` saying why.
std::optional<std::filesystem::path> makeBackup(const SqliteStore& store, const std::filesystem::path& dir,
                                                std::int64_t now, std::string& error);

// Now in UTC seconds.
std::int64_t utcNow();

} // namespace engine
