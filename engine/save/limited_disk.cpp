/*
 * Wraps SQLite's default file layer in one that forwards calls to it and keeps an account of free
 * bytes. The constructor registers the wrapper as the default; vfsOpen then puts a LimitedFile in
 * front of each system file, and SQLite's later calls on that file arrive through kFileMethods.
 * Writes and growing truncates ask the LimitedDisk for room before they touch the file, while
 * shrinking and deleting credit it afterwards. The account is shared by all open files and guarded
 * by one mutex.
 */
#include "engine/save/limited_disk.h"

#include "engine/save/sqlite_memory.h"

#include <sqlite3.h>

#include <filesystem>
#include <new>

namespace engine {
namespace {

struct LimitedVfs {
    // Must stay the first member: SQLite passes back a pointer to it, which systemOf and the
    // destructor cast to the whole LimitedVfs.
    sqlite3_vfs vfs;     // what SQLite sees; pAppData is the LimitedDisk
    sqlite3_vfs* system; // where every call goes on to
};

// An open file: ours in front, the system layer's right behind it.
struct LimitedFile {
    // Must stay first too, since the file functions cast SQLite's pointer to a LimitedFile.
    sqlite3_file base;
    LimitedDisk* disk;
    sqlite3_file* real;
};

sqlite3_vfs* systemOf(sqlite3_vfs* vfs) {
    return reinterpret_cast<LimitedVfs*>(vfs)->system;
}
LimitedDisk* diskOf(sqlite3_vfs* vfs) {
    return static_cast<LimitedDisk*>(vfs->pAppData);
}
sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<LimitedFile*>(file)->real;
}

// ---- an open file ----

int fileClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int fileRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, out, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    auto* f = reinterpret_cast<LimitedFile*>(file);
    sqlite3_file* real = f->real;
    // Checked apart from growth, because an overwrite inside the file grows nothing and would
    // otherwise get through while the disk is set full.
    if (!f->disk->mayWrite()) {
        f->disk->refused();
        return SQLITE_FULL;
    }
    sqlite3_int64 size = 0;
    int rc = real->pMethods->xFileSize(real, &size);
    if (rc != SQLITE_OK) return rc;
    // Only bytes past the present end cost room. With a size of 8192, writing 4096 bytes at offset
    // 4096 gives 0 and is free; at 8192 it gives 4096. Starting beyond the end charges the gap as
    // well: at offset 12288 the growth is 8192.
    const sqlite3_int64 growth = offset + amount - size;
    if (growth > 0 && !f->disk->mayGrow(growth)) {
        f->disk->refused();
        return SQLITE_FULL;
    }
    rc = real->pMethods->xWrite(real, data, amount, offset);
    // mayGrow has already taken the bytes from the account, so a failed write has to return them.
    if (rc != SQLITE_OK && growth > 0) f->disk->gaveBack(growth);
    return rc;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    auto* f = reinterpret_cast<LimitedFile*>(file);
    sqlite3_file* real = f->real;
    sqlite3_int64 before = 0;
    int rc = real->pMethods->xFileSize(real, &before);
    if (rc != SQLITE_OK) return rc;
    // Growing is paid for in advance and refunded if the system call fails; shrinking is credited
    // only once it succeeded. From 8192 to 4096 gives back 4096. A shrink asks for no permission,
    // so it goes through even while the disk is set full.
    if (size > before && !f->disk->mayGrow(size - before)) {
        f->disk->refused();
        return SQLITE_FULL;
    }
    rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK && size < before) f->disk->gaveBack(before - size);
    if (rc != SQLITE_OK && size > before) f->disk->gaveBack(size - before);
    return rc;
}

int fileSync(sqlite3_file* file, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}
int fileLock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}
int fileUnlock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}
int fileCheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}
int fileSectorSize(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}
int fileDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
// The shared-memory index lives in memory maps, not in the disk's room.
int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int fileShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void fileShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    real->pMethods->xShmBarrier(real);
}
int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = realOf(file);
    // kFileMethods promises version 3 whatever the system's file offers, so older method tables
    // are caught here. A null pointer with SQLITE_OK tells SQLite that no mapping is available,
    // and it reads through xRead instead.
    if (real->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, out);
}
int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* at) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3) return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, at);
}

// Filled by position, so the order must match sqlite3_io_methods. The leading 3 is the version
// that makes SQLite consider the shared-memory and fetch entries at all.
constexpr sqlite3_io_methods kFileMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

// ---- the layer ----

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<LimitedFile*>(file);
    f->base.pMethods = nullptr;
    f->disk = diskOf(vfs);
    // SQLite allocates szOsFile bytes for each file, which the constructor sets to both sizes
    // added up. The system's file therefore sits directly behind ours in the same block and needs
    // no allocation or release of its own.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    sqlite3_vfs* system = systemOf(vfs);
    const int rc = system->xOpen(system, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A failed xOpen may still have set the system file's methods, and then it needs closing.
        // SQLite will not do that: it calls xClose only when base.pMethods is set, and that stays
        // null on this path.
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        f->real->pMethods = nullptr;
        return rc;
    }
    f->base.pMethods = &kFileMethods;
    return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    std::error_code ec;
    // Measured before the delete, as the name is gone afterwards. If the size cannot be read, ec
    // is set and nothing is credited.
    const auto size = std::filesystem::file_size(name, ec);
    sqlite3_vfs* system = systemOf(vfs);
    const int rc = system->xDelete(system, name, syncDir);
    if (rc == SQLITE_OK && !ec) diskOf(vfs)->gaveBack(static_cast<std::int64_t>(size));
    return rc;
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xAccess(system, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xFullPathname(system, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xDlOpen(system, name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* system = systemOf(vfs);
    system->xDlError(system, size, out);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xDlSym(system, handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) {
    sqlite3_vfs* system = systemOf(vfs);
    system->xDlClose(system, handle);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xRandomness(system, size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xSleep(system, microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xCurrentTime(system, out);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* system = systemOf(vfs);
    return system->xGetLastError ? system->xGetLastError(system, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* system = systemOf(vfs);
    if (system->iVersion >= 2 && system->xCurrentTimeInt64) return system->xCurrentTimeInt64(system, out);
    // The layer registers as version 2 and so must offer this call even over a version 1 system.
    // xCurrentTime counts days and this call milliseconds: half a day becomes 43200000.
    double days = 0.0;
    const int rc = system->xCurrentTime(system, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

} // namespace

LimitedDisk::LimitedDisk(std::optional<std::int64_t> freeBytes) : free_(freeBytes) {
    // Registering starts SQLite: its memory must be ours before that.
    useSqliteMemoryPool();
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    // vfs_ stays null and installed_ false, which leaves the destructor nothing to undo.
    if (!system) return;
    auto* layer = new LimitedVfs{};
    layer->system = system;
    sqlite3_vfs& v = layer->vfs;
    v.iVersion = 2;
    v.szOsFile = static_cast<int>(sizeof(LimitedFile)) + system->szOsFile;
    v.mxPathname = system->mxPathname;
    v.zName = kName;
    v.pAppData = this;
    v.xOpen = vfsOpen;
    v.xDelete = vfsDelete;
    v.xAccess = vfsAccess;
    v.xFullPathname = vfsFullPathname;
    v.xDlOpen = vfsDlOpen;
    v.xDlError = vfsDlError;
    v.xDlSym = vfsDlSym;
    v.xDlClose = vfsDlClose;
    v.xRandomness = vfsRandomness;
    v.xSleep = vfsSleep;
    v.xCurrentTime = vfsCurrentTime;
    v.xGetLastError = vfsGetLastError;
    v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    vfs_ = &layer->vfs;
    // The 1 makes this the default layer. If SQLite refuses, vfs_ still owns the allocation and
    // the destructor frees it without touching the registration.
    installed_ = sqlite3_vfs_register(vfs_, 1) == SQLITE_OK;
}

LimitedDisk::~LimitedDisk() {
    if (!vfs_) return;
    if (installed_) {
        sqlite3_vfs* system = reinterpret_cast<LimitedVfs*>(vfs_)->system;
        // Unregister before the delete below, since SQLite keeps a pointer to the layer while it
        // is registered. Registering the system's layer again with 1 makes it the default whatever
        // SQLite chose in between.
        sqlite3_vfs_unregister(vfs_);
        sqlite3_vfs_register(system, 1);
    }
    delete reinterpret_cast<LimitedVfs*>(vfs_);
}

void LimitedDisk::setFreeBytes(std::optional<std::int64_t> bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_ = bytes;
    full_ = false;
}

// Leaves the byte account alone, so clearing the flag resumes with the room there was before.
void LimitedDisk::setFull(bool full) {
    std::lock_guard<std::mutex> lock(mutex_);
    full_ = full;
}

std::optional<std::int64_t> LimitedDisk::freeBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return free_;
}

std::int64_t LimitedDisk::refusedWrites() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

// Test and deduction happen under one lock, so two threads cannot spend the same bytes. With 10000
// free, a request for 4096 leaves 5904; a following one for 6000 is refused and the 5904 remain.
bool LimitedDisk::mayGrow(std::int64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (full_) return false;
    if (!free_) return true;
    if (bytes > *free_) return false;
    *free_ -= bytes;
    return true;
}

bool LimitedDisk::mayWrite() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !full_;
}

// There is no upper cap: deleting a file that existed before the budget was set can raise the
// account above its starting figure. Without a limit there is nothing to credit.
void LimitedDisk::gaveBack(std::int64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_) *free_ += bytes;
}

void LimitedDisk::refused() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++refused_;
}

} // namespace engine
