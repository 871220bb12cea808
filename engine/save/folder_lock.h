#pragma once
// One process at a time on a folder of saves: an advisory lock (flock) on a
// file in the folder, held while the FolderLock lives and dropped by the system
// when the process ends, however it ends (a killed process leaves no stale
// lock). The holder writes its pid into the file, so a refused process can say
// which process holds the folder.
//
// The lock belongs to the open file, not to the process: a second acquire in
// the same process is refused like any other, and a child started with exec
// does not inherit it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FolderLock {
public:
    // Takes the lock on lockFile, creating its folder and the file when
    // missing. nullopt with error naming the folder and, when another process
    // holds it, that process's pid.
    static std::optional<FolderLock> acquire(const std::filesystem::path& lockFile, std::string& error);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

    const std::filesystem::path& file() const { return file_; }

private:
    FolderLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}

    std::filesystem::path file_;
    int fd_ = -1;
};

} // namespace engine
