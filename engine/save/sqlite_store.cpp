#include "engine/save/sqlite_store.h"

#include "engine/core/log.h"
#include "engine/core/player_report.h"
#include "engine/save/damaged_file.h"
#include "engine/save/sqlite_memory.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sqlite3.h>

namespace engine {
namespace {

// Milliseconds a write waits for another process (a save tool) to release the lock.
constexpr int kBusyTimeoutMs = 250;

// Bytes of write-ahead log kept on the disk once it starts again: twice what
// the game lets it grow to (a whole import in one transaction is cut back).
constexpr int kLogSizeLimit = 2 * WalCheckpointer::kMaxPages * 4096;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS save_entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// What else a file holds besides the save table (SQLite's own tables left out).
constexpr const char* kOtherObjects =
    "SELECT group_concat(type || ' \"' || name || '\"', ', ') FROM sqlite_schema "
    "WHERE name <> 'save_entries' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";

// SQLite's answers that say the file's bytes are no database it can use, as
// opposed to the place being unusable (permissions, I/O, locks, memory), which
// no renaming would mend.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// While only our own fixed queries read the file, a plain SQLITE_ERROR can only
// come from what it holds: "unsupported file format" for a schema format newer
// than this SQLite knows, or a schema it cannot parse.
bool refusesTheFile(int code) {
    return isDamage(code) || (code & 0xff) == SQLITE_ERROR;
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (text.empty()) text = sqlite3_errstr(code);
    return text;
}

// Runs a statement that returns at most one text value (pragmas).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

} // namespace

namespace {

std::string whatIsWrong(const std::filesystem::path& path, SqliteStore::Refusal refusal,
                        const std::string& reason) {
    return path.string() +
           (refusal == SqliteStore::Refusal::NotOurs ? " is another program's database: " : " is damaged: ") +
           reason;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& path, std::string* message) {
    useSqliteMemoryPool();
    if (message) message->clear();
    auto fail = [&](const std::string& text) -> std::unique_ptr<SqliteStore> {
        reportToPlayer(LogLevel::Warning, text);
        if (message) *message = text;
        return nullptr;
    };

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return fail("save store: cannot create the folder " + path.parent_path().string() + " for " +
                    path.string() + ": " + ec.message());
    }

    std::string reason;
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    OpenResult result = store->openFile(reason);
    if (result == OpenResult::Ok) return store;
    store.reset();
    if (result == OpenResult::Failed) return fail("save store: cannot open " + path.string() + ": " + reason);

    const bool notOurs = result == OpenResult::NotOurs;
    const std::string wrong = whatIsWrong(path, notOurs ? Refusal::NotOurs : Refusal::Damaged, reason);
    std::string moveError;
    std::optional<std::filesystem::path> movedTo =
        moveDamagedAside(path, moveError, notOurs ? kNotOursLabel : kDamagedLabel);
    if (!movedTo) {
        return fail("save store: " + wrong + "; and " + moveError + "; not starting a new store over it");
    }
    std::string notice =
        "save store: " + wrong + "; moved it to " + movedTo->string() + " and started a new empty store";
    reportToPlayer(LogLevel::Warning, notice);

    std::string retryReason;
    store.reset(new SqliteStore(path));
    if (store->openFile(retryReason) != OpenResult::Ok) {
        return fail("save store: cannot create a new store at " + path.string() + ": " + retryReason);
    }
    if (message) *message = notice;
    store->setAside_ = SetAside{notOurs ? Refusal::NotOurs : Refusal::Damaged, *movedTo, reason,
                                static_cast<std::int64_t>(std::time(nullptr))};
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::openReadOnly(const std::filesystem::path& path,
                                                       std::string* message, Refusal* refusal) {
    useSqliteMemoryPool();
    if (message) message->clear();
    if (refusal) *refusal = Refusal::None;
    auto fail = [&](const std::string& text) -> std::unique_ptr<SqliteStore> {
        if (message) *message = text;
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return fail("save store: cannot read " + path.string() + ": " +
                    (ec ? ec.message() : std::string("there is no such file")));
    }
    std::string reason;
    OpenResult checked = checkFile(path, reason);
    if (checked == OpenResult::Failed)
        return fail("save store: cannot read " + path.string() + ": " + reason);
    if (checked != OpenResult::Ok) {
        const Refusal why = checked == OpenResult::NotOurs ? Refusal::NotOurs : Refusal::Damaged;
        if (refusal) *refusal = why;
        return fail("save store: " + whatIsWrong(path, why, reason) + "; it was left as it is");
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failed = [&](int code) {
        return fail("save store: cannot read " + path.string() + ": " + describe(store->db_, code));
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);
    // One read transaction: the table's existence and its rows are one snapshot,
    // whatever a game writing the file meanwhile commits.
    rc = sqlite3_exec(store->db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    std::string tables;
    rc = queryText(store->db_, "SELECT count(*) FROM sqlite_schema WHERE name = 'save_entries'", tables);
    if (rc != SQLITE_OK) return failed(rc);
    // A file killed before its first transaction holds no table yet: an empty store.
    if (tables != "0") {
        OpenResult result = OpenResult::Ok;
        if (!store->loadRows(reason, result))
            return fail("save store: cannot read " + path.string() + ": " + reason);
    }
    sqlite3_exec(store->db_, "COMMIT", nullptr, nullptr, nullptr);
    store->close();
    return store;
}

// Looks at an existing file without changing a byte of it: SQLite itself would
// replay or delete a -wal next to a garbage file, and switching the journal
// mode rewrites the header, so nothing writes until the file passed.
SqliteStore::OpenResult SqliteStore::checkFile(const std::filesystem::path& path, std::string& reason) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) return OpenResult::Ok;         // absent or empty: SQLite starts a new database
    static constexpr char kMagic[] = "SQLite format 3"; // 16 bytes with its terminating zero
    unsigned char header[100] = {};
    {
        std::ifstream in(path, std::ios::binary);
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (!in && !in.eof()) {
            reason = "cannot read the file";
            return OpenResult::Failed;
        }
    }
    if (size < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        reason = "not a database file (no SQLite header)";
        return OpenResult::Damaged;
    }
    // File format versions above 2: SQLite opens a file it cannot write (byte
    // 18) read-only, so every save would fail while the game played on.
    for (int at : {18, 19}) {
        if (header[at] > 2) {
            reason = "its file format version (header byte " + std::to_string(at) + ") is " +
                     std::to_string(header[at]) + ", newer than SQLite " + sqlite3_libversion() + " can " +
                     (at == 18 ? "write" : "read");
            return OpenResult::Damaged;
        }
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    OpenResult result = OpenResult::Ok;
    auto failed = [&](int code) {
        reason = describe(db, code);
        return refusesTheFile(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    auto check = [&]() -> OpenResult {
        if (rc != SQLITE_OK) return failed(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        std::string text;
        if ((rc = queryText(db, "PRAGMA application_id", text)) != SQLITE_OK) return failed(rc);
        const long long id = std::strtoll(text.c_str(), nullptr, 10);
        if (id != SqliteStore::kApplicationId) {
            // Unmarked: a save from before the mark holds our table and nothing else.
            if (id != 0) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(id) & 0xffffffffu);
                reason = std::string("its application id is ") + hex + ", not this game's";
                return OpenResult::NotOurs;
            }
            if ((rc = queryText(db, kOtherObjects, text)) != SQLITE_OK) return failed(rc);
            if (!text.empty()) {
                reason = "it holds " + text + ", which no file of this game has";
                return OpenResult::NotOurs;
            }
        }

        if ((rc = queryText(db, "PRAGMA quick_check", text)) != SQLITE_OK) return failed(rc);
        if (text != "ok") {
            reason = "integrity check says: " + text;
            return OpenResult::Damaged;
        }
        rc = queryText(db, "SELECT group_concat(name, ',') FROM pragma_table_info('save_entries')", text);
        if (rc != SQLITE_OK) return failed(rc);
        if (!text.empty() && text != "key,type,value") {
            // A table of our name but another shape: not a save of ours.
            reason = "the save table has unexpected columns (" + text + ")";
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    };
    result = check();
    sqlite3_close_v2(db);
    return result;
}

SqliteStore::OpenResult SqliteStore::openFile(std::string& reason) {
    OpenResult checked = checkFile(path_, reason);
    if (checked != OpenResult::Ok) return checked;

    auto failed = [&](int rc) {
        reason = describe(db_, rc);
        return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal") {
        reason = "cannot switch to WAL journal (journal mode stays \"" + mode + "\")";
        return OpenResult::Failed;
    }
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // A log that once grew long (an import, a checkpoint held up) is cut back
    // when it starts again, so the room it took returns to the disk.
    const std::string sizeLimit = "PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimit);
    rc = sqlite3_exec(db_, sizeLimit.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    // A new file, or a save from before the mark: the table and the mark arrive
    // in one transaction, so no new file of ours is ever left with only one of
    // them. A marked file gets its table back should something have dropped it.
    std::string id;
    rc = queryText(db_, "PRAGMA application_id", id);
    if (rc != SQLITE_OK) return failed(rc);
    const bool marked = std::strtoll(id.c_str(), nullptr, 10) == SqliteStore::kApplicationId;
    const std::string prepare =
        marked ? std::string(kCreateTable)
               : std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                     "; PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) + "; COMMIT";
    rc = sqlite3_exec(db_, prepare.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const OpenResult result = failed(rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }

    struct Prepared {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Prepared statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO save_entries(key, type, value) VALUES(?1, ?2, ?3)"},
        {&remove_, "DELETE FROM save_entries WHERE key = ?1"},
        {&removeAll_, "DELETE FROM save_entries"},
    };
    for (const Prepared& p : statements) {
        rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        if (rc != SQLITE_OK) {
            reason = "the save table cannot be used: " + describe(db_, rc);
            return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }

    OpenResult result = OpenResult::Ok;
    if (!loadRows(reason, result)) return result;

    // Checkpoints on their own thread; without it SQLite's own, in the commit
    // that fills the log, still keep the log from growing.
    std::string why;
    if (checkpointer_.start(path_, why))
        sqlite3_wal_hook(db_, &SqliteStore::walCommitted, this);
    else
        logWarning("save store: " + path_.string() + ": no checkpoint thread (" + why +
                   "); the game's writes copy the log into the file themselves");
    return OpenResult::Ok;
}

int SqliteStore::walCommitted(void* store, sqlite3*, const char*, int pages) {
    static_cast<SqliteStore*>(store)->checkpointer_.walGrew(pages);
    return SQLITE_OK;
}

bool SqliteStore::loadRows(std::string& reason, OpenResult& result) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM save_entries", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        reason = "the save table cannot be read: " + describe(db_, rc);
        result = isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        return false;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        sqlite3_int64 type = sqlite3_column_int64(select, 1);
        int valueType = sqlite3_column_type(select, 2);
        if (type == static_cast<int>(ValueType::Int) && valueType == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(select, 2);
            if (value >= INT_MIN && value <= INT_MAX) {
                loadCached(std::move(key), Value{ValueType::Int, static_cast<int>(value), {}});
                continue;
            }
        } else if (type == static_cast<int>(ValueType::String) && valueType == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            loadCached(std::move(key), Value{ValueType::String, 0, std::move(value)});
            continue;
        }
        logWarning("save store: " + path_.string() + ": key \"" + key +
                   "\" holds a value of unknown kind (type " + std::to_string(type) +
                   "); it reads as absent");
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        reason = "the save table cannot be read: " + describe(db_, rc);
        result = isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        return false;
    }
    return true;
}

SqliteStore::~SqliteStore() {
    if (db_ && pendingCount() > 0 && !retryPending()) {
        reportToPlayer(LogLevel::Warning, "save store: closing " + path_.string() + " with " +
                                              std::to_string(pendingCount()) +
                                              " change(s) that never reached the disk: " + lastError());
    }
    close();
}

void SqliteStore::close() {
    checkpointer_.stop();
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, remove_, removeAll_}) {
        sqlite3_finalize(statement);
    }
    begin_ = commit_ = rollback_ = upsert_ = remove_ = removeAll_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::run(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return true;
    error = describe(db_, rc);
    return false;
}

bool SqliteStore::persist(const Pending& pending, std::string& error) {
    if (!db_) {
        error = path_.string() + " was opened only to be read";
        return false;
    }
    if (!run(begin_, error)) return false;
    bool ok = true;
    if (pending.clearAll) ok = run(removeAll_, error);
    for (auto key = pending.keys.begin(); ok && key != pending.keys.end(); ++key) {
        auto cached = cache().find(*key);
        sqlite3_stmt* statement = cached == cache().end() ? remove_ : upsert_;
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (cached != cache().end()) {
            const Value& value = cached->second;
            sqlite3_bind_int(statement, 2, static_cast<int>(value.type));
            if (value.type == ValueType::Int) {
                sqlite3_bind_int(statement, 3, value.intValue);
            } else {
                sqlite3_bind_text(statement, 3, value.stringValue.data(),
                                  static_cast<int>(value.stringValue.size()), SQLITE_STATIC);
            }
        }
        ok = run(statement, error);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = run(commit_, error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        run(rollback_, ignored);
    }
    // A log that could not grow is written again from its beginning once a
    // checkpoint has taken it all: the retry then needs no new room.
    if (!ok) checkpointer_.checkpointSoon();
    return ok;
}

} // namespace engine

namespace engine {

bool SqliteStore::backupTo(const std::filesystem::path& to, std::string& error) const {
    if (!db_) {
        error = "the store " + path_.string() + " is not open";
        return false;
    }
    std::filesystem::path temporary = to;
    temporary += ".partial";
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK)
        error = "cannot copy " + path_.string() + " to " + to.string() + ": " + describe(copy, rc);
    // A copy in rollback mode: a backup is one plain file with no -wal beside it.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) error = "cannot finish the copy " + to.string() + ": " + describe(copy, rc);
    }
    sqlite3_close(copy);
    if (rc == SQLITE_OK) {
        std::filesystem::rename(temporary, to, ec);
        if (!ec) return true;
        error = "cannot move the copy into place at " + to.string() + ": " + ec.message();
    }
    std::filesystem::remove(temporary, ec);
    std::filesystem::remove(temporary.string() + "-journal", ec);
    return false;
}

} // namespace engine
