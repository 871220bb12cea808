#pragma once
// A nearly full disk, played under SQLite: while one of these lives it is the
// file layer every new SQLite connection of the process writes through (the
// saves, their checkpoints and backups), passing everything to the system's
// layer but counting the bytes files grow by against a budget of free space.
// A write past the budget fails as a full disk does (SQLITE_FULL); shrinking
// or deleting a file gives its bytes back. "Full" refuses every write, also
// one inside a file, as a copy-on-write file system with no room left does.
//
// Tests make the disk fill up and empty again at will; `--disk-free` lets a
// player or a tester try a game on a disk with that much room. Connections
// opened before it keep the layer they had. One at a time per process.
#include <cstdint>
#include <mutex>
#include <optional>

struct sqlite3_vfs;

namespace engine {

class LimitedDisk {
public:
    // The layer SQLite knows it by.
    static constexpr const char* kName = "salon-limited-disk";

    // Becomes the default layer with `freeBytes` of room (none: no limit).
    explicit LimitedDisk(std::optional<std::int64_t> freeBytes = std::nullopt);
    // Puts the system's layer back as the default; every connection opened
    // through this one must be closed by then.
    ~LimitedDisk();
    LimitedDisk(const LimitedDisk&) = delete;
    LimitedDisk& operator=(const LimitedDisk&) = delete;

    // False when SQLite refused the layer (then nothing is limited).
    bool installed() const { return installed_; }

    // Room left from now on (none: no limit); clears `full`.
    void setFreeBytes(std::optional<std::int64_t> bytes);
    // Every write fails while set, whatever the room.
    void setFull(bool full);

    std::optional<std::int64_t> freeBytes() const;
    // Writes refused so far.
    std::int64_t refusedWrites() const;

    // For the file layer's calls (any thread).
    bool mayGrow(std::int64_t bytes);
    bool mayWrite() const;
    void gaveBack(std::int64_t bytes);
    void refused();

private:
    sqlite3_vfs* vfs_ = nullptr; // ours, wrapping the system's
    bool installed_ = false;
    mutable std::mutex mutex_;
    std::optional<std::int64_t> free_;
    bool full_ = false;
    std::int64_t refused_ = 0;
};

} // namespace engine
