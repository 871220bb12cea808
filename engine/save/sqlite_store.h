#pragma once
// The SaveStore on a SQLite file: the game's durable settings.
//
// Every change is one transaction in WAL mode with synchronous=NORMAL: the
// commit is in the log (the system's file cache) when the call returns, with
// no flush to wait for, so a killed or crashed process leaves either the old
// or the new value; only a power cut or a system crash can lose the last
// commits before the next flush (never the file: it opens with an older
// state). The log goes back into the file on a thread of its own
// (WalCheckpointer), where that flush happens. Statements are prepared once
// at open; the whole table is read into the cache at open and reads never
// touch the disk after that.
//
// Every file of ours carries kApplicationId in its header. A file that is not a
// database or fails its check at open (SQLite calls it corrupt or not a
// database, or its format is newer than this SQLite reads and writes) is moved
// aside (with its -wal and -shm siblings) under "<name>.damaged-<date>-<time>[-<n>]",
// another program's database (another mark, or unmarked with more than our
// table) under "<name>.not-ours-<date>-<time>[-<n>]", never over an earlier one;
// the log says which file and what was wrong, and the store starts empty. An
// unmarked file holding our table alone is a save from before the mark: it is
// kept and marked. Only a file that cannot be opened at all (no permission,
// missing drive) makes open() fail.
#include "engine/save/save_store.h"
#include "engine/save/wal_checkpointer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public SaveStore {
public:
    // SQLite's application id of our files ("SALN" in ASCII, header bytes
    // 68..71): another program's database lying under a save's name is told
    // apart from a save and never written into. Never change it: the files
    // written before would no longer be known as ours.
    static constexpr std::int32_t kApplicationId = 0x53414C4E;

    // Why a file was refused.
    enum class Refusal { None, Damaged, NotOurs };

    // The file open() found unusable and moved aside before starting anew.
    struct SetAside {
        Refusal why = Refusal::Damaged;
        std::filesystem::path movedTo;
        std::string reason;  // what was wrong with it
        std::int64_t at = 0; // when, UTC seconds since 1970
    };

    // Opens or creates the store at path (creating missing directories).
    // Returns nullptr when the file cannot be used at all; message says why.
    // When a damaged file was moved aside the store is returned and message
    // (when given) tells where the old file went; empty when all was well.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path,
                                             std::string* message = nullptr);

    // Reads the file's entries in one snapshot and changes nothing on the disk:
    // no file is created, marked or moved aside. Returns nullptr when the file
    // is missing, cannot be read, is damaged or is not ours; message says why
    // and refusal (when given) tells the last two apart. Writes to the store
    // stay in memory (they fail).
    static std::unique_ptr<SqliteStore> openReadOnly(const std::filesystem::path& path,
                                                     std::string* message = nullptr,
                                                     Refusal* refusal = nullptr);

    ~SqliteStore() override;

    const std::filesystem::path& path() const { return path_; }
    // Set when this store began anew because the file at path() was moved aside.
    const std::optional<SetAside>& setAside() const { return setAside_; }

    // Writes a consistent copy of the file to `to` through SQLite's online
    // backup: into a temporary file beside it, renamed into place once whole,
    // so `to` is never half a database. False with `error` saying why.
    bool backupTo(const std::filesystem::path& to, std::string& error) const;

    // Checkpoints the log thread has run since open.
    int checkpointsDone() const { return checkpointer_.checkpoints(); }
    // Waits for a checkpoint asked for or under way (for tests).
    void waitForCheckpoint() const { checkpointer_.waitIdle(); }

protected:
    bool persist(const Pending& pending, std::string& error) override;

private:
    enum class OpenResult { Ok, Damaged, NotOurs, Failed };

    explicit SqliteStore(std::filesystem::path path) : path_(std::move(path)) {}
    static OpenResult checkFile(const std::filesystem::path& path, std::string& reason);
    OpenResult openFile(std::string& reason);
    bool loadRows(std::string& reason, OpenResult& result);
    bool run(sqlite3_stmt* statement, std::string& error);
    void close();
    static int walCommitted(void* store, sqlite3* db, const char* name, int pages);

    std::filesystem::path path_;
    std::optional<SetAside> setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    WalCheckpointer checkpointer_;
};

} // namespace engine
