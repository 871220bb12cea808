/*
 * Names database copies by UTC second, reads the time back out of the names and decides from those
 * times which copies to delete. makeBackup() ties it together: it picks a free name, has the store
 * write the copy, then lists the folder and removes what backupsToPrune() returns. The names are
 * the only record of age, so backupName() and backupTime() must agree on the format; a file whose
 * name does not parse is neither listed nor deleted.
 */
#include "engine/save/save_backups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "engine/save/sqlite_store.h"

namespace engine {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::string_view kPrefix = "save-";
constexpr std::string_view kSuffix = ".db";

bool digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, and few of them: overflow is not checked here, and backupTime() passes four
// at most.
int number(std::string_view text) {
    int n = 0;
    for (char c : text)
        n = n * 10 + (c - '0');
    return n;
}

// Days since 1970 of a civil date (Howard Hinnant's algorithm): no time zone involved.
std::int64_t daysFromCivil(int y, int m, int d) {
    // The year is counted from March, so a leap day falls at its end. 1970-01-01 becomes year
    // 1969, month 10: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

// The "-N" a backup made in the same second as another carries (1 without).
long sequenceOf(const std::string& name) {
    const std::size_t end = name.size() - kSuffix.size();
    const std::size_t dash = name.rfind('-', end);
    // The dash before the time ("-HHMMSS") is no sequence.
    if (dash == std::string::npos || end - dash - 1 == 6) return 1;
    return std::strtol(name.c_str() + dash + 1, nullptr, 10);
}

// Newest first; in one second "-2" was made after the plain name, "-10" after "-9".
bool newerFirst(const BackupFile& a, const BackupFile& b) {
    if (a.time != b.time) return a.time > b.time;
    const long sa = sequenceOf(a.name), sb = sequenceOf(b.name);
    return sa != sb ? sa > sb : a.name > b.name;
}

} // namespace

std::string backupName(std::int64_t utcSeconds, int sequence) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "save-%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string name = text;
    if (sequence > 1) name += "-" + std::to_string(sequence);
    return name + std::string(kSuffix);
}

std::optional<std::int64_t> backupTime(std::string_view name) {
    // The length test guards the fixed offsets below: the shortest name,
    // "save-20250301-120000.db", has 5 + 15 + 3 = 23 characters.
    if (name.substr(0, kPrefix.size()) != kPrefix || name.size() < kPrefix.size() + 15 + kSuffix.size() ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    std::string_view body = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    const std::string_view date = body.substr(0, 8), time = body.substr(9, 6);
    if (!digits(date) || body[8] != '-' || !digits(time)) return std::nullopt;
    const std::string_view rest = body.substr(15);
    if (!rest.empty() && (rest[0] != '-' || !digits(rest.substr(1)))) return std::nullopt;
    const int month = number(date.substr(4, 2)), day = number(date.substr(6, 2));
    const int hour = number(time.substr(0, 2)), minute = number(time.substr(2, 2)),
              second = number(time.substr(4, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return daysFromCivil(number(date.substr(0, 4)), month, day) * kDay + hour * 3600 + minute * 60 + second;
}

std::vector<std::string> backupsToPrune(std::vector<BackupFile> files, std::int64_t now) {
    std::sort(files.begin(), files.end(), newerFirst);
    std::set<std::int64_t> daysKept;
    std::vector<std::string> dropped;
    for (size_t i = 0; i < files.size(); ++i) {
        const BackupFile& f = files[i];
        // Integer division rounds toward zero, so times before 1970 are shifted to round down: -1
        // gives (-1 - 86400 + 1) / 86400 = -1, not day 0.
        const std::int64_t day = f.time >= 0 ? f.time / kDay : (f.time - kDay + 1) / kDay;
        const bool recentDay = f.time > now - kKeepDays * kDay;
        // The newest kKeepLatest files claim their days too, which is why this runs before the
        // index test. If the ten newest are all from today, an eleventh from today is dropped,
        // while the newest from yesterday stays.
        const bool firstOfDay = recentDay && daysKept.insert(day).second;
        if (i < static_cast<size_t>(kKeepLatest) || firstOfDay) continue;
        dropped.push_back(f.name);
    }
    return dropped;
}

std::vector<BackupFile> listBackups(const std::filesystem::path& dir) {
    std::vector<BackupFile> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // A copy still being written ends in ".partial", so its name gives no time and it stays
        // out of the list.
        if (auto time = backupTime(name); time && entry.is_regular_file(ec)) files.push_back({name, *time});
    }
    std::sort(files.begin(), files.end(), newerFirst);
    return files;
}

std::optional<std::filesystem::path> makeBackup(const SqliteStore& store, const std::filesystem::path& dir,
                                                std::int64_t now, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the backup folder " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::filesystem::path target = dir / backupName(now);
    for (int sequence = 2; std::filesystem::exists(target, ec); ++sequence)
        target = dir / backupName(now, sequence);
    if (!store.backupTo(target, error)) return std::nullopt;
    // Reached only once the copy has succeeded, so a failed backup deletes no older one. A removal
    // that fails is ignored; the file is considered again at the next backup.
    for (const std::string& name : backupsToPrune(listBackups(dir), now))
        std::filesystem::remove(dir / name, ec);
    return target;
}

std::int64_t utcNow() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace engine
