/*
 * Checks how backup names carry their time, which backups pruning picks for deletion, and in what
 * order a folder's backups are listed. The helpers turn times into file records or names through
 * the same naming function the tests check, so the expected lists follow its format. Pruning gets
 * its records and the current time as arguments and touches no disk. Only the listing check writes
 * files, in a folder of its own that it removes.
 */
#include "engine/save/save_backups.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using engine::BackupFile;

// All in seconds, the unit of the times passed to backupName.
constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;
// 2025-03-10 12:00:00 UTC.
constexpr std::int64_t kNow = 1741608000;

std::vector<BackupFile> named(const std::vector<std::int64_t>& times) {
    std::vector<BackupFile> files;
    for (std::int64_t t : times)
        files.push_back({engine::backupName(t), t});
    return files;
}

// Sorted because the tests compare which names are dropped, not their order. The result of
// backupsToPrune has to be sorted the same way before the comparison.
std::vector<std::string> names(const std::vector<std::int64_t>& times) {
    std::vector<std::string> out;
    for (std::int64_t t : times)
        out.push_back(engine::backupName(t));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SaveBackups, NamesCarryTheirUtcTime) {
    EXPECT_EQ(engine::backupName(kNow), "save-20250310-120000.db");
    EXPECT_EQ(engine::backupName(kNow, 3), "save-20250310-120000-3.db");
    EXPECT_EQ(engine::backupTime("save-20250310-120000.db"), kNow);
    EXPECT_EQ(engine::backupTime("save-20250310-120000-3.db"), kNow);
    // Each name breaks one part of the pattern: no time at all, four digits for the time, month
    // 13, text after the ending, a dash with no sequence, a letter among the digits.
    for (const char* other :
         {"save.db", "save-20250310-1200.db", "save-20251310-120000.db", "save-20250310-120000.db-journal",
          "save-20250310-120000-.db", "save-2025031x-120000.db", "notes.txt"})
        EXPECT_FALSE(engine::backupTime(other)) << other;
}

TEST(SaveBackups, PruningKeepsTheLastTenAndOneADayForAWeek) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> times;
        std::vector<std::int64_t> dropped;
    };
    // From 12:00 back to 10:10 in steps of ten minutes, so all twelve fall on the same UTC day.
    std::vector<std::int64_t> twelveRecent;
    for (int i = 0; i < 12; ++i)
        twelveRecent.push_back(kNow - i * 10 * kMinute);
    std::vector<std::int64_t> twelveAndDays = twelveRecent;
    for (int d = 1; d <= 9; ++d)
        twelveAndDays.push_back(kNow - d * kDay);
    // The week counts today: with backups 1 to 9 days old, days 1 to 6 stay and 7 to 9 go. A day
    // whose newest backup is already among the ten gets no second one.
    const Case cases[] = {
        {"nothing to prune", {}, {}},
        {"ten are all kept", {twelveRecent.begin(), twelveRecent.begin() + 10}, {}},
        // Both extra ones fall on today, whose newest is among the ten.
        {"the eleventh and twelfth of today go", twelveRecent, {twelveRecent[10], twelveRecent[11]}},
        // One a day for the days of the last week; older days go.
        {"days of the week stay, older ones go",
         twelveAndDays,
         {twelveRecent[10], twelveRecent[11], kNow - 7 * kDay, kNow - 8 * kDay, kNow - 9 * kDay}},
        {"only the newest of an old day stays",
         {kNow, kNow - 2 * kDay, kNow - 2 * kDay - kHour, kNow - 2 * kDay - 2 * kHour, kNow - 1, kNow - 2,
          kNow - 3, kNow - 4, kNow - 5, kNow - 6, kNow - 7, kNow - 8},
         {kNow - 2 * kDay - kHour, kNow - 2 * kDay - 2 * kHour}},
        {"an old backup among the ten stays", {kNow, kNow - 30 * kDay}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> dropped = engine::backupsToPrune(named(c.times), kNow);
        std::sort(dropped.begin(), dropped.end());
        EXPECT_EQ(dropped, names(c.dropped)) << c.what;
    }
}

// Backups made within one second (a restore backs up, then the reloaded game
// does): "-2" came after the plain name and "-10" after "-9", so the newest is
// the one offered and the oldest are the ones pruned.
TEST(SaveBackups, InOneSecondTheHigherSequenceIsNewer) {
    // Twelve records share one time, given out of order, so only the sequence can rank them: 3 to
    // 12 are the ten kept.
    std::vector<BackupFile> files;
    for (int sequence : {1, 2, 9, 10, 11, 3, 4, 5, 6, 7, 8, 12})
        files.push_back({engine::backupName(kNow, sequence), kNow});
    std::vector<std::string> dropped = engine::backupsToPrune(files, kNow);
    std::sort(dropped.begin(), dropped.end());
    // As text "-2.db" sorts before ".db", so sequence 2 comes first here although it is the newer
    // one.
    EXPECT_EQ(dropped, (std::vector<std::string>{engine::backupName(kNow, 2), engine::backupName(kNow, 1)}));

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("salon-backups-order-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int sequence : {1, 2, 10, 9})
        std::ofstream(dir / engine::backupName(kNow, sequence)) << "x";
    // Written last but expected last in the newest-first list, so the order has to come from the
    // time in the name, not from when the file was written.
    std::ofstream(dir / engine::backupName(kNow - 1)) << "x";
    std::vector<std::string> order;
    for (const BackupFile& f : engine::listBackups(dir))
        order.push_back(f.name);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(order, (std::vector<std::string>{engine::backupName(kNow, 10), engine::backupName(kNow, 9),
                                               engine::backupName(kNow, 2), engine::backupName(kNow),
                                               engine::backupName(kNow - 1)}));
}

} // namespace
