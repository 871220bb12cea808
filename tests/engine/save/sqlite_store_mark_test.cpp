// Our files carry SQLite's application id: another program's database under a
// save's name is set aside, never written into; saves from before the mark are
// kept and marked. And the read-only open that changes nothing on the disk.
#include "engine/save/sqlite_store.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using engine::SqliteStore;
using storetest::filesContaining;
using storetest::LogCapture;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;

// Runs sql on file with a plain SQLite connection, as another program would.
void runSql(const std::filesystem::path& file, const char* sql) {
    // sqlite3_open creates the file when it is missing, which is how the cases below get their
    // databases.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Runs every statement in sql in turn and stops at the first error, so one string can hold a
    // whole case.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << ": " << sql;
    // SQLite allocated the error text, so SQLite has to free it. Null, when nothing failed, is
    // allowed.
    sqlite3_free(error);
    // Closing the last connection of a database in WAL mode copies the log into the file, so the
    // main file then holds the whole case.
    sqlite3_close(db);
}

// Opened read-only so that looking at the mark can neither create the file nor change it. A
// database nobody marked gives 0, and -1 means that no row came back.
long long applicationId(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr);
    long long id = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return id;
}

// Our table as every save has had it, before the mark came.
constexpr const char* kOurTable =
    "CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

struct ForeignCase {
    const char* name;
    const char* sql;
};

// The first two carry an id that is not ours, and the second shows that such an id decides even
// when the table is exactly ours. The last three have no id and are judged by what they contain:
// our table counts as ours only when no other table or view stands beside it.
const ForeignCase kForeignCases[] = {
    {"OtherApplicationId",
     "PRAGMA application_id = 1196444487; CREATE TABLE features(id INTEGER, geom BLOB)"},
    {"OtherApplicationIdWithOurTable",
     "PRAGMA application_id = 1196444487; CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL, "
     "type INTEGER NOT NULL, value) WITHOUT ROWID"},
    {"UnmarkedWithOtherTables", "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes "
                                "VALUES(1, 'shopping')"},
    {"UnmarkedWithOurTableAndMore",
     "CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
     "NULL, value) WITHOUT ROWID; CREATE TABLE accounts(name TEXT)"},
    {"UnmarkedWithOurTableAndAView",
     "CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
     "NULL, value) WITHOUT ROWID; CREATE VIEW money AS SELECT * FROM save_entries"},
};

class ForeignDatabase : public testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignDatabase, IsSetAsideUntouchedAndANewMarkedStoreStarts) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    runSql(file, GetParam().sql);
    // Taken before the store opens the file, since the promise is that not one byte of it changes.
    const std::string foreignBytes = readBytes(file);

    LogCapture log;
    std::string message;
    auto store = SqliteStore::open(file, &message);
    ASSERT_TRUE(store) << message;

    const auto moved = filesContaining(dir.path(), "save.db.not-ours-");
    // Must stop here on failure, because moved[0] is read next.
    ASSERT_EQ(moved.size(), 1u) << message;
    EXPECT_TRUE(readBytes(moved[0]) == foreignBytes) << "the other program's file was changed: " << message;
    // A foreign database has its own name for the moved file and must not be reported as a damaged
    // save.
    EXPECT_TRUE(filesContaining(dir.path(), "damaged").empty());
    EXPECT_NE(message.find(file.string() + " is another program's database"), std::string::npos) << message;
    EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;
    EXPECT_TRUE(log.contains(moved[0].string()));

    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setInt("a", 1));
    // Closes the store, so that the id is read from what it left on the disk.
    store.reset();
    EXPECT_EQ(applicationId(file), SqliteStore::kApplicationId);
    store = SqliteStore::open(file, &message);
    ASSERT_TRUE(store);
    // The same string still held the text about the moved file, so this also shows that a clean
    // open empties it.
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->getInt("a"), 1);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(SqliteStore, ForeignDatabase, testing::ValuesIn(kForeignCases),
                         [](const testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

struct OursCase {
    const char* name;
    const char* sql; // nullptr: no file yet
    int entries;
};

// No case has a foreign id or a foreign table. An empty database, or one with our id and no table,
// therefore counts as ours, and opening it gives a usable store.
const OursCase kOursCases[] = {
    {"NoFileYet", nullptr, 0},
    {"SaveFromBeforeTheMark",
     "PRAGMA journal_mode=WAL; CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
     "NULL, "
     "value) WITHOUT ROWID; INSERT INTO save_entries VALUES('Currency', 1, '1234'), ('GameVersion1', 0, 1)",
     2},
    // Killed after switching to WAL, before the first transaction: nothing in it yet.
    {"DatabaseWithNothingInIt", "PRAGMA journal_mode=WAL", 0},
    {"MarkedButItsTableDropped", "PRAGMA application_id = 1396788302", 0},
};
// The id stands inside an SQL string, where the constant cannot be used, so the build fails if the
// two drift apart.
static_assert(SqliteStore::kApplicationId == 1396788302, "the marked case above carries our id");

class OurFile : public testing::TestWithParam<OursCase> {};

TEST_P(OurFile, IsKeptWithItsEntriesAndMarked) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    if (GetParam().sql) runSql(file, GetParam().sql);

    std::string message;
    auto store = SqliteStore::open(file, &message);
    ASSERT_TRUE(store) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(GetParam().entries));
    if (GetParam().entries > 0) {
        EXPECT_EQ(store->getString("Currency"), "1234");
    }
    // The dot after save.db matches names such as save.db.damaged-, but not the -wal and -shm
    // files beside the open store, whose names go on with a dash.
    EXPECT_EQ(filesContaining(dir.path(), "save.db.").size(), 0u) << "nothing is set aside";
    store.reset();
    EXPECT_EQ(applicationId(file), SqliteStore::kApplicationId);
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, OurFile, testing::ValuesIn(kOursCases),
                         [](const testing::TestParamInfo<OursCase>& info) { return info.param.name; });

// ---- read-only ----

TEST(SqliteStoreReadOnly, ReadsEveryEntryAndChangesNoByte) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    // Built with plain SQLite rather than with SqliteStore::open, which would have marked the
    // file.
    runSql(file, kOurTable);
    runSql(file, "INSERT INTO save_entries VALUES('Currency', 1, '1234'), ('GameVersion1', 0, 1)");
    const std::string before = readBytes(file);

    std::string message;
    auto store = SqliteStore::openReadOnly(file, &message);
    ASSERT_TRUE(store) << message;
    EXPECT_EQ(message, "");
    EXPECT_EQ(store->getString("Currency"), "1234");
    EXPECT_EQ(store->getInt("GameVersion1"), 1);
    LogCapture log;
    EXPECT_FALSE(store->setInt("a", 1)) << "a read-only store stores nothing";
    EXPECT_NE(store->lastError().find(file.string()), std::string::npos) << store->lastError();
    store.reset();
    EXPECT_TRUE(readBytes(file) == before) << "the unmarked save was changed";
    // Still 0, where the writing open would have set the id.
    EXPECT_EQ(applicationId(file), 0);
}

TEST(SqliteStoreReadOnly, SeesWhatAnOpenStoreCommitted) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    auto writer = SqliteStore::open(file);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writer->setString("Currency", "55"));
    {
        // Keeps the transaction open while the reader works. The reader is declared later and so
        // closes before the batch ends.
        auto batch = writer->batch();
        writer->setInt("half", 1); // not committed while the reader reads
        std::string message;
        auto reader = SqliteStore::openReadOnly(file, &message);
        ASSERT_TRUE(reader) << message;
        // The writer is still open, so this value may so far be only in the write-ahead log; the
        // reader has to look there too.
        EXPECT_EQ(reader->getString("Currency"), "55");
        EXPECT_FALSE(reader->hasKey("half"));
    }
}

TEST(SqliteStoreReadOnly, MissingFileIsNotCreated) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    std::string message;
    EXPECT_FALSE(SqliteStore::openReadOnly(file, &message));
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(file));
}

struct RefusedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*make)(const std::filesystem::path& file);
    SqliteStore::Refusal refusal;
    const char* says;
};

const RefusedCase kRefusedCases[] = {
    {"NotADatabase", [](const std::filesystem::path& file) { writeBytes(file, std::string(3000, '\x01')); },
     SqliteStore::Refusal::Damaged, "is damaged"},
    {"SchemaFormatTooNew",
     [](const std::filesystem::path& file) {
         runSql(file, kOurTable);
         std::string bytes = readBytes(file);
         // The last byte of the big-endian schema format number in bytes 44 to 47. SQLite knows
         // formats up to 4, so 5 is one too many.
         bytes[47] = 5;
         writeBytes(file, bytes);
     },
     SqliteStore::Refusal::Damaged, "unsupported file format"},
    {"AnotherProgramsDatabase",
     [](const std::filesystem::path& file) { runSql(file, "CREATE TABLE notes(body TEXT)"); },
     SqliteStore::Refusal::NotOurs, "is another program's database"},
};

class RefusedReadOnly : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedReadOnly, SaysWhyAndLeavesTheFileWhereItIs) {
    TempDir dir;
    const std::filesystem::path file = dir / "save.db";
    GetParam().make(file);
    const std::string before = readBytes(file);
    std::string message;
    // Starts as None, which no case expects, so a refusal that is never filled in fails the test.
    SqliteStore::Refusal refusal = SqliteStore::Refusal::None;
    EXPECT_FALSE(SqliteStore::openReadOnly(file, &message, &refusal));
    EXPECT_EQ(refusal, GetParam().refusal);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_TRUE(readBytes(file) == before);
    // Matches every name containing save.db, so a log, a journal or a moved copy would each raise
    // the count above one.
    EXPECT_EQ(filesContaining(dir.path(), "save.db").size(), 1u) << "nothing moved, no -wal made";
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, RefusedReadOnly, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
