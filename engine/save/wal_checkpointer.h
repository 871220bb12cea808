#pragma once
// Copies a store's write-ahead log back into its database file on a thread of
// its own, so the game thread never waits for that copy or for its flush.
//
// The game's connection runs with checkpoints off and calls walGrew() after
// each commit (from SQLite's WAL hook) with the log's size in pages; from
// kPages on the worker wakes and checkpoints PASSIVE on its own connection:
// it copies what no reader still needs, flushes the database file, and never
// holds a lock a writer waits on. Once a checkpoint has taken the whole log,
// the next commit starts the log again from its beginning, so it stays small
// (a game that writes faster than the copies go waits for one at kMaxPages):
// a disk with little room left must still hold it. A write that failed asks
// for one at once (checkpointSoon()): the log that could not grow is then
// written again from its beginning, in the room it already has.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // About 128 KB of log with SQLite's default 4 KB pages: SQLite's own
    // automatic checkpoint waits for 4 MB, which a nearly full disk may not
    // have although the save itself is a few KB. A checkpoint costs the worker
    // one flush; the game does not wait for it.
    static constexpr int kPages = 32;
    // Past this the game waits for the copy: the log and the file it is copied
    // into must both still fit in the room a nearly full disk has.
    static constexpr int kMaxPages = 2 * kPages;

    WalCheckpointer() = default;
    ~WalCheckpointer() { stop(); }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Opens its own connection to `path` and starts the worker. False (with
    // `error` saying why) when the connection cannot be had.
    bool start(const std::filesystem::path& path, std::string& error);
    // Waits for a checkpoint under way, then closes the connection.
    void stop();
    bool running() const { return thread_.joinable(); }

    // The log holds `pages` pages now. Cheap below kPages; past it a lock and
    // at most a wake-up. A failed checkpoint is logged from here.
    void walGrew(int pages);
    // A checkpoint now, whatever the log's size (after a write that failed).
    void checkpointSoon();
    // Checkpoints that went through so far (for tests and benchmarks).
    int checkpoints() const;
    // Waits until no checkpoint is asked for or under way (for tests: the
    // file is then still while the game does not write).
    void waitIdle() const;

private:
    void run();

    sqlite3* db_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::string failure_; // the worker's last error, for the game thread to tell
    bool due_ = false;
    bool stopping_ = false;
    int failedInARow_ = 0; // checkpoints that failed since the last that went through
    int done_ = 0;
};

} // namespace engine
