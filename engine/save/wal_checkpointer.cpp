#include "engine/save/wal_checkpointer.h"

#include <sqlite3.h>

#include "engine/core/log.h"

#include <system_error>

namespace engine {

namespace {

// A checkpoint that meets a save tool's lock tries again at the next wake-up.
constexpr int kBusyTimeoutMs = 250;

} // namespace

bool WalCheckpointer::start(const std::filesystem::path& path, std::string& error) {
    stop();
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // This connection only checkpoints: closing it must not try one of its own
    // while the game's connection may still write.
    sqlite3_wal_autocheckpoint(db_, 0);
    // A connection that has read nothing has not opened the log, and its
    // checkpoints would do nothing.
    const int read = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (read != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    stopping_ = false;
    due_ = false;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        error = std::string("no thread could be started: ") + e.what();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void WalCheckpointer::stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void WalCheckpointer::walGrew(int pages) {
    if (pages < kPages) return;
    checkpointSoon();
    // The game writes faster than the thread copies (a headless run at full
    // speed): it waits for the copy, so the log never takes more room than this.
    if (pages >= kMaxPages) waitIdle();
}

void WalCheckpointer::checkpointSoon() {
    if (!running()) return;
    std::string failure;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failure.swap(failure_);
        wake = !due_;
        due_ = true;
    }
    if (wake) wake_.notify_one();
    // Told here, on the game thread, which owns the log.
    if (!failure.empty())
        logWarning("save store: copying the write-ahead log back into the file failed: " + failure);
}

int WalCheckpointer::checkpoints() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void WalCheckpointer::waitIdle() const {
    if (!running()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !due_; });
}

void WalCheckpointer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) {
            due_ = false;
            idle_.notify_all();
            return;
        }
        lock.unlock();
        int logPages = 0, copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (rc == SQLITE_OK && logPages > 0 && copied == logPages) {
            // All of it is in the file now, yet the game's next commit does not
            // always start the log again by itself, and a log that only grows
            // fills a nearly full disk. A restart copies nothing more and holds
            // the locks for a moment; busy (the game writes), the next try does it.
            sqlite3_busy_timeout(db_, 0);
            const int restarted =
                sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            if (restarted != SQLITE_OK && restarted != SQLITE_BUSY) rc = restarted;
        }
        const std::string why = rc != SQLITE_OK && rc != SQLITE_BUSY ? sqlite3_errmsg(db_) : "";
        lock.lock();
        // Told once until a checkpoint goes through again: a full disk fails every one.
        if (!why.empty() && failedInARow_++ == 0) failure_ = why;
        if (why.empty() && rc == SQLITE_OK) failedInARow_ = 0;
        due_ = false;
        if (rc == SQLITE_OK && logPages >= 0) ++done_;
        idle_.notify_all();
    }
}

} // namespace engine
