// What only the file-backed store does: damaged files moved aside, disk errors.
#include "engine/save/damaged_file.h"
#include "engine/save/sqlite_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using engine::SqliteStore;
using storetest::filesContaining;
using storetest::LogCapture;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;

// A real store file with enough rows to span many pages, closed cleanly.
void writeRealStore(const std::filesystem::path& file) {
    // The 400 values alone take about 38 KB, enough for damage in the middle of the file to hit
    // real rows. The batch is declared after the store, so it ends first and its rows are stored
    // before the store closes.
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    auto batch = store->batch();
    for (int i = 0; i < 400; ++i)
        store->setString("key" + std::to_string(i), std::string(96, 'a' + i % 26));
}

// The moved-aside main files (their -wal and -shm siblings left out).
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& folder) {
    // A damaged file may take its siblings along, so counting every match could give three for one
    // damaged save.
    std::vector<std::filesystem::path> found;
    for (const auto& file : filesContaining(folder, "save.db.damaged-")) {
        const std::string name = file.filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) found.push_back(file);
    }
    return found;
}

// A real store with one byte of its 100-byte header set to value.
void writeStoreWithHeaderByte(const std::filesystem::path& file, std::size_t offset, char value) {
    // The store is closed by the time this returns, so the bytes read are complete and no
    // connection is open when they are written back.
    writeRealStore(file);
    std::string bytes = readBytes(file);
    bytes[offset] = value;
    writeBytes(file, bytes);
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

// The cases run from files that were never databases, through real stores cut short or
// overwritten, to stores with a single header byte wrong. In each the writer has closed the file
// before the test opens it.
const DamageCase kDamageCases[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& file) {
         std::string bytes;
         // 251 is prime, so the pattern runs through all values from 0 to 250 before it repeats:
         // 0, 138, 25 and so on. It starts with 0 and so lacks the text every SQLite file begins
         // with.
         for (int i = 0; i < 5000; ++i)
             bytes += static_cast<char>((i * 7919) % 251);
         writeBytes(file, bytes);
     }},
    {"TextFile",
     [](const std::filesystem::path& file) { writeBytes(file, "Currency=100\nTutorialDone=1\n"); }},
    {"TruncatedDatabase",
     [](const std::filesystem::path& file) {
         writeRealStore(file);
         // The header survives and still describes the full length, so the file looks like a
         // database until its pages are needed.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"OverwrittenPages",
     [](const std::filesystem::path& file) {
         writeRealStore(file);
         std::string bytes = readBytes(file);
         // With pages of 4096 bytes these are the third and fourth. The header and the second page
         // stay intact, so checking the header alone would not find this.
         for (std::size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 4; ++i)
             bytes[i] = '\xAA';
         writeBytes(file, bytes);
     }},
    {"ForeignTableOfOurName",
     [](const std::filesystem::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // The table has our name but other columns. With no foreign id and no other table beside
         // it, the file counts as a damaged save rather than as another program's database.
         sqlite3_exec(db, "CREATE TABLE save_entries(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    // The header's schema format number (bytes 44..47): SQLite knows 1 to 4.
    {"SchemaFormatTooNew", [](const std::filesystem::path& file) { writeStoreWithHeaderByte(file, 47, 5); }},
    // File format versions newer than 2: SQLite cannot write (byte 18) or read (byte 19) them.
    {"WriteVersionTooNew", [](const std::filesystem::path& file) { writeStoreWithHeaderByte(file, 18, 3); }},
    {"ReadVersionTooNew", [](const std::filesystem::path& file) { writeStoreWithHeaderByte(file, 19, 3); }},
    {"PageSizeInvalid", [](const std::filesystem::path& file) { writeStoreWithHeaderByte(file, 16, 0); }},
};

class DamagedStoreFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreFile, IsMovedAsideIntactAndANewStoreStarts) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    GetParam().damage(file);
    const std::string damagedBytes = readBytes(file);
    // SQLite takes an empty file for a new database, so a case that wrote nothing would test no
    // damage.
    ASSERT_FALSE(damagedBytes.empty());

    LogCapture log;
    std::string message;
    auto store = SqliteStore::open(file, &message);
    ASSERT_TRUE(store) << message;

    auto moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u) << message;
    const std::string movedBytes = readBytes(moved[0]);
    // Compared inside EXPECT_TRUE so that a failure prints the sizes given below and not the raw
    // bytes of both files.
    EXPECT_TRUE(movedBytes == damagedBytes)
        << moved[0] << " differs from the damaged file: " << movedBytes.size() << " bytes, was "
        << damagedBytes.size() << "; " << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;
    EXPECT_TRUE(log.contains(file.string() + " is damaged")) << message;

    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setString("Currency", "7"));
    // Closed and opened again, so the value has to come from the file and not from the store's
    // memory.
    store.reset();
    std::string secondMessage;
    store = SqliteStore::open(file, &secondMessage);
    ASSERT_TRUE(store);
    EXPECT_EQ(secondMessage, "");
    EXPECT_EQ(store->getString("Currency"), "7");
    // Still one: the second open found the new store in order and moved nothing more.
    EXPECT_EQ(movedAside(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, DamagedStoreFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Whatever one byte of the header says, the game can go on: the file is either
// used as it is or moved aside, and the save written after that is kept.
TEST(SqliteStore, NoSingleHeaderByteLeavesTheSaveUnusable) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    writeRealStore(file);
    const std::string good = readBytes(file);
    ASSERT_GE(good.size(), 100u);
    LogCapture log;
    // 100 offsets with seven values each make 700 rounds.
    for (std::size_t offset = 0; offset < 100; ++offset) {
        // The last value is the good byte plus one, with 0xff wrapping to 0, so every offset has
        // at least one round that really changes it. Rounds where a fixed value equals the good
        // byte just open an intact store.
        for (int value : {0x00, 0x01, 0x03, 0x05, 0x7f, 0xff, (good[offset] + 1) & 0xff}) {
            // Clears what the round before left, moved files and logs included. Its store was
            // closed at the end of that round, so nothing is in use.
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                std::filesystem::remove(entry.path());
            std::string bytes = good;
            bytes[offset] = static_cast<char>(value);
            writeBytes(file, bytes);
            const std::string at = "header byte " + std::to_string(offset) + " = " + std::to_string(value);

            std::string message;
            auto store = SqliteStore::open(file, &message);
            // The message is not checked here, because both using the file and moving it aside are
            // allowed. Only the second open below has to be silent.
            ASSERT_TRUE(store) << at << ": " << message;
            EXPECT_TRUE(store->setString("probe", "1")) << at << ": " << store->lastError();
            store.reset();
            store = SqliteStore::open(file, &message);
            ASSERT_TRUE(store) << at << ": " << message;
            EXPECT_EQ(message, "") << at;
            EXPECT_EQ(store->getString("probe"), "1") << at;
        }
    }
}

TEST(SqliteStore, SecondDamagedFileNeverOverwritesTheFirst) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    LogCapture log;
    writeBytes(file, std::string(3000, '\x01'));
    // The returned store is a temporary that closes at the end of this statement, so the next
    // write does not change a file under an open connection.
    ASSERT_TRUE(SqliteStore::open(file));
    writeBytes(file, std::string(3000, '\x02'));
    ASSERT_TRUE(SqliteStore::open(file));

    auto moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
    // Which of the two files is listed first does not matter once the contents are sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents[0] == std::string(3000, '\x01'));
    EXPECT_TRUE(contents[1] == std::string(3000, '\x02'));
}

TEST(SqliteStore, DamagedNameAddsACounterWhileAnyOfTheThreeNamesIsTaken) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    // One fixed time for all three calls, so only the files already there can make the names
    // differ.
    const auto when = std::chrono::system_clock::now();
    const std::filesystem::path first = engine::damagedFileName(file, when);
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_TRUE(first.filename().string().starts_with("save.db.damaged-2")) << first;

    writeBytes(first, "x");
    std::filesystem::path second = engine::damagedFileName(file, when);
    EXPECT_EQ(second.string(), first.string() + "-2");
    // Only the -wal name is taken, and \"-2\" itself is still free. The name must be skipped all
    // the same, or moving the siblings along would run into this file.
    writeBytes(second.string() + "-wal", "x");
    EXPECT_EQ(engine::damagedFileName(file, when).string(), first.string() + "-3");
}

TEST(SqliteStore, WalAndShmSiblingsMoveWithTheDamagedFile) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    writeBytes(file, std::string(2048, '\x55'));
    // SQLite finds a log by the name of its database, so one left behind would lie beside the new
    // save.db as if it belonged to it.
    writeBytes(dir / "save.db-wal", "old wal");
    writeBytes(dir / "save.db-shm", "old shm");
    LogCapture log;
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    auto moved = filesContaining(dir.path(), ".damaged-");
    ASSERT_EQ(moved.size(), 3u);
    // Relies on the list being sorted by name: the main file, then -shm, then -wal.
    EXPECT_EQ(readBytes(moved[1]), "old shm");
    EXPECT_EQ(readBytes(moved[2]), "old wal");
    EXPECT_TRUE(store->setInt("a", 1));
}

TEST(SqliteStore, UnusablePathFailsWithAMessageAndMovesNothing) {
    TempDir dir;
    const std::filesystem::path folder = dir / "save.db";
    // A folder in the file's place cannot be opened as a database, but it is no damaged save
    // either, so it has to stay where it is.
    std::filesystem::create_directory(folder);
    LogCapture log;
    std::string message;
    EXPECT_FALSE(SqliteStore::open(folder, &message));
    EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
}

TEST(SqliteStore, CreatesMissingFolders) {
    TempDir dir;
    const std::filesystem::path file = dir / "data" / "salon-idle" / "save.db";
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setInt("a", 1));
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Another process holding the write lock: the write fails after a short wait,
// the value stays in the cache, and the next write stores both.
TEST(SqliteStore, LockedFileFailsTheWriteAndALaterWriteStoresIt) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    store->setInt("a", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without writing anything, which is enough to keep the store
    // from committing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    EXPECT_FALSE(store->setInt("a", 2));
    // Read from the store's memory, which keeps the new value although the file still has 1.
    EXPECT_EQ(store->getInt("a"), 2);
    EXPECT_NE(store->lastError().find("locked"), std::string::npos) << store->lastError();
    EXPECT_TRUE(log.contains("\"a\""));
    // Gives the lock back; until then the store could not write \"b\" either.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Only \"b\" is set here, yet this write also has to bring the waiting \"a\" = 2 to the disk.
    EXPECT_TRUE(store->setInt("b", 3));
    store.reset();
    store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt("a"), 2);
    EXPECT_EQ(store->getInt("b"), 3);
}

// Run in a child process: fills the disk (a file-size limit standing in for it)
// and exits 0 when the failing write kept its value and named its key.
[[noreturn]] void writeUntilTheDiskIsFull(const std::filesystem::path& file) {
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    auto store = SqliteStore::open(file);
    // Each way to fail has its own exit code, from 10 to 14, so the code tells which step went
    // wrong.
    if (!store) std::_Exit(10);
    const std::string value(96, '5');
    for (int i = 0; i < 20; ++i)
        store->setString("before" + std::to_string(i), value);
    rlimit limit{};
    // The log's present size becomes the limit, so it cannot grow by a single byte. The limit
    // holds for each file by itself, and with the hard limit lowered too it cannot simply be
    // raised again, hence the child process.
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(std::filesystem::file_size(file.string() + "-wal"));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(11);
    int failed = -1;
    // Stops at the first refused write and remembers its index, so the checks below look at
    // exactly that key. If all 2000 go through, the limit did not work and the child exits with
    // 12.
    for (int i = 0; i < 2000 && failed < 0; ++i) {
        if (!store->setString("after" + std::to_string(i), value)) failed = i;
    }
    if (failed < 0) std::_Exit(12);
    const std::string key = "after" + std::to_string(failed);
    if (store->getString(key) != value) std::_Exit(13);
    if (store->lastError().find(key) == std::string::npos) std::_Exit(14);
    // Leaves without running destructors, so the store is never closed, much as if the game had
    // been killed. The parent then has to find the earlier rows in whatever files are left.
    std::_Exit(0);
}

TEST(SqliteStore, DiskFullKeepsTheGameGoingAndLosesNothingStoredBefore) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    // Runs the call in a child process and matches the pattern against what it wrote to stderr, so
    // the failing key must be named there too. The size limit ends with the child.
    EXPECT_EXIT(writeUntilTheDiskIsFull(file), testing::ExitedWithCode(0),
                "could not store key \"after[0-9]+\"");

    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(store->getString("before" + std::to_string(i)), std::string(96, '5'));
}

} // namespace

namespace {

// A long play: the log passes the checkpoint size several times. The thread
// copies it back into the file while the store is open (the file itself grows
// to hold the rows, where without it they would all sit in the log), and
// nothing is lost on reopening.
TEST(SqliteStore, LongPlayCopiesTheLogIntoTheFileWhileTheGameRuns) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    auto store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    const auto emptySize = std::filesystem::file_size(file);
    const std::string value(96, '7');
    // No batch here: each write is stored by itself, which makes the log grow much faster than the
    // rows alone would.
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(store->setString("k" + std::to_string(i), value));
    // Nothing is written meanwhile: once the thread is idle, the file is still.
    store->waitForCheckpoint();
    // Must hold before the size is compared: without a finished checkpoint the rows could all
    // still be in the log.
    ASSERT_GE(store->checkpointsDone(), 1);
    // 3000 rows of about 100 bytes: well over 100 KB once in the file.
    EXPECT_GT(std::filesystem::file_size(file), emptySize + 100'000);

    store.reset();
    store = SqliteStore::open(file);
    ASSERT_TRUE(store);
    // Samples twelve keys, k0 to k2750, spread over the whole run, so both early and late rows are
    // checked.
    for (int i = 0; i < 3000; i += 250)
        EXPECT_EQ(store->getString("k" + std::to_string(i)), value) << i;
}

} // namespace
