// A disk with little room left (a file layer under SQLite plays it): the
// write-ahead log stays short enough to fit, a log that cannot grow is written
// again from its beginning, and what a full disk refused is stored by a later
// try once there is room, with nothing lost.
#include "engine/save/limited_disk.h"
#include "engine/save/sqlite_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::LimitedDisk;
using engine::SqliteStore;
using storetest::LogCapture;
using storetest::TempDir;

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

// A save of about 16 KB, as a game's is.
void fillSave(SqliteStore& store) {
    auto batch = store.batch();
    for (int i = 0; i < 150; ++i)
        store.setString("area" + std::to_string(i), std::string(96, 'a' + i % 26));
}

TEST(NearlyFullDisk, LongPlayFitsInHalfAMegabyte) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    LimitedDisk disk(512 * 1024);
    ASSERT_TRUE(disk.installed());
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    fillSave(*store);
    // An hour of payments written as fast as a headless run goes: the log is
    // copied back and started again before it takes the room the file needs.
    std::uintmax_t longestLog = 0;
    for (int i = 0; i < 4000; ++i) {
        ASSERT_TRUE(store->setString("Currency", std::to_string(1000 + i)))
            << i << ": " << store->lastError();
        longestLog = std::max(longestLog, sizeOf(file.string() + "-wal"));
    }
    EXPECT_EQ(disk.refusedWrites(), 0);
    EXPECT_LE(longestLog, 512u * 1024u);
    store.reset();
    store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("Currency"), "4999");
    EXPECT_EQ(store->getString("area149"), std::string(96, 'a' + 149 % 26));
}

// No room at all once the log has some: after the first refused write the log
// is checkpointed and starts again in the room it has.
TEST(NearlyFullDisk, LogThatCannotGrowIsWrittenAgainFromItsBeginning) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    LimitedDisk disk;
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    fillSave(*store);
    // Long enough a play for the log to have been copied into the file once:
    // the file has its pages, the log its room.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(store->setInt("Level", i));
        store->waitForCheckpoint();
    }
    ASSERT_GE(store->checkpointsDone(), 1);

    LogCapture log;
    disk.setFreeBytes(0);
    int failed = 0;
    for (int i = 0; i < 300; ++i) {
        if (!store->setInt("Level", 100 + i)) ++failed;
        store->waitForCheckpoint();
    }
    EXPECT_LE(failed, 2) << store->lastError();
    EXPECT_TRUE(store->retryPending()) << store->lastError();
    EXPECT_EQ(store->pendingCount(), 0u);
    store.reset();
    disk.setFreeBytes(std::nullopt);
    store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("Level"), 399);
}

TEST(NearlyFullDisk, RefusedWritesWaitInMemoryUntilThereIsRoom) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    LimitedDisk disk;
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    fillSave(*store);
    ASSERT_TRUE(store->setString("Currency", "100"));

    LogCapture log;
    disk.setFull(true);
    EXPECT_FALSE(store->setString("Currency", "250"));
    EXPECT_FALSE(store->setInt("Level", 3));
    EXPECT_FALSE(store->deleteKey("area0"));
    EXPECT_EQ(store->getString("Currency"), "250");
    EXPECT_EQ(store->pendingKeys(), (std::vector<std::string>{"Currency", "Level", "area0"}));
    EXPECT_NE(store->lastError().find("disk is full"), std::string::npos) << store->lastError();
    EXPECT_FALSE(store->retryPending());
    EXPECT_EQ(store->pendingCount(), 3u);

    disk.setFull(false);
    EXPECT_TRUE(store->retryPending()) << store->lastError();
    EXPECT_TRUE(log.contains("writes reach the disk again"));
    store.reset();
    store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("Currency"), "250");
    EXPECT_EQ(store->getInt("Level"), 3);
    EXPECT_FALSE(store->hasKey("area0"));
}

// The layer counts what files grow by and gives back what shrinking and
// deleting frees, so a game that trims its log keeps its room.
TEST(NearlyFullDisk, DeletedAndTruncatedFilesGiveTheirRoomBack) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    LimitedDisk disk(4 * 1024 * 1024);
    {
        auto store = SqliteStore::open(file);
        ASSERT_TRUE(store);
        fillSave(*store);
        EXPECT_LT(*disk.freeBytes(), 4 * 1024 * 1024);
    }
    // Closed, the log is gone: only the file itself still takes room.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_EQ(*disk.freeBytes(), 4 * 1024 * 1024 - static_cast<std::int64_t>(sizeOf(file)));
}

} // namespace
