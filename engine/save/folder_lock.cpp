#include "engine/save/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {
namespace {

// The holder writes its pid right after it took the lock; a process refused in
// between finds the file still empty and looks again for this long.
constexpr int kPidReadTries = 50;
constexpr std::chrono::milliseconds kPidReadPause{10};

// The pid on the file's first line, or 0 when there is none (yet).
long readHolder(int fd) {
    for (int attempt = 0; attempt < kPidReadTries; ++attempt) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        long pid = 0;
        ssize_t i = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            pid = pid * 10 + (text[i] - '0');
        if (i > 0 && i < n && text[i] == '\n' && pid > 0) return pid;
        std::this_thread::sleep_for(kPidReadPause);
    }
    return 0;
}

} // namespace

std::optional<FolderLock> FolderLock::acquire(const std::filesystem::path& lockFile, std::string& error) {
    const std::filesystem::path folder = lockFile.parent_path();
    const std::string cannot = "cannot lock the folder " + folder.string() + ": ";
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = cannot + "cannot create it: " + ec.message();
        return std::nullopt;
    }
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = cannot + "cannot open " + lockFile.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            const long pid = readHolder(fd);
            error = "the folder " + folder.string() + " is in use by " +
                    (pid > 0 ? "process " + std::to_string(pid) : std::string("another process")) + " (" +
                    lockFile.string() + " is locked)";
        } else {
            error = cannot + lockFile.string() + ": " + std::strerror(errno);
        }
        ::close(fd);
        return std::nullopt;
    }
    // Written over the last holder's pid; the line's end marks it complete.
    // Should this fail the lock still holds: a refused process just cannot
    // name the holder.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool written = ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size()) &&
                         ::ftruncate(fd, static_cast<off_t>(pid.size())) == 0;
    static_cast<void>(written);
    return FolderLock(lockFile, fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : file_(std::move(other.file_)), fd_(other.fd_) {
    other.fd_ = -1;
}

FolderLock::~FolderLock() {
    // Closing the only descriptor of the open file drops the lock.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
