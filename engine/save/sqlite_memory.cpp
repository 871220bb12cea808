/*
 * Gives SQLite allocation functions that round requests of up to 65536 bytes to a power of two,
 * try a free list before malloc, and pass larger requests straight to malloc and free. A 16-byte
 * header lies in front of the memory SQLite sees; poolSize(), poolRealloc() and poolFree() find it
 * by stepping back from the pointer. One mutex guards the free lists, and calls to malloc and free
 * happen outside it.
 */
#include "engine/save/sqlite_memory.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// Block sizes 2^4 to 2^16; each block has a header saying its class.
constexpr int kSmallestShift = 4;
constexpr int kClasses = 13;
constexpr int kUnpooled = kClasses; // the class of a block straight from malloc
constexpr std::size_t kHeader = 16; // keeps the payload 16-byte aligned

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex; // the game thread and the checkpoint thread both use SQLite
    FreeBlock* free[kClasses] = {};
};

Pool& pool() {
    static Pool p;
    return p;
}

std::size_t classBytes(int c) {
    return std::size_t(1) << (c + kSmallestShift);
}

// Gives the smallest class that holds the size, or kClasses when none does: 100 bytes passes 16,
// 32 and 64 and gives class 3 (128 bytes), while 65537 gives 13.
int classFor(std::size_t bytes) {
    int c = 0;
    while (c < kClasses && classBytes(c) < bytes)
        ++c;
    return c;
}

// The header holds the class and, for an unpooled block, its size.
struct Header {
    int klass;
    int unused;
    std::size_t bytes;
};
static_assert(sizeof(Header) <= kHeader);

Header* headerOf(void* payload) {
    return reinterpret_cast<Header*>(static_cast<char*>(payload) - kHeader);
}

void* poolMalloc(int bytes) {
    if (bytes <= 0) return nullptr;
    const std::size_t want = static_cast<std::size_t>(bytes);
    const int c = classFor(want);
    char* block = nullptr;
    if (c < kClasses) {
        Pool& p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (FreeBlock* f = p.free[c]) {
            p.free[c] = f->next;
            block = reinterpret_cast<char*>(f);
        }
    }
    // The whole class size is recorded, not the size asked for, so poolRealloc() can grow in
    // place: a 100-byte request has 128 usable bytes, and growing it to 120 returns the same
    // pointer.
    const std::size_t payload = c < kClasses ? classBytes(c) : want;
    if (!block) block = static_cast<char*>(std::malloc(kHeader + payload));
    if (!block) return nullptr;
    Header* h = reinterpret_cast<Header*>(block);
    h->klass = c < kClasses ? c : kUnpooled;
    h->bytes = payload;
    return block + kHeader;
}

void poolFree(void* payload) {
    if (!payload) return;
    Header* h = headerOf(payload);
    if (h->klass == kUnpooled) {
        std::free(h);
        return;
    }
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    FreeBlock* f = reinterpret_cast<FreeBlock*>(h);
    f->next = p.free[h->klass];
    p.free[h->klass] = f;
}

int poolSize(void* payload) {
    return payload ? static_cast<int>(headerOf(payload)->bytes) : 0;
}

void* poolRealloc(void* payload, int bytes) {
    if (!payload) return poolMalloc(bytes);
    if (bytes <= poolSize(payload)) return payload;
    void* grown = poolMalloc(bytes);
    // On failure the old block stays valid and still belongs to the caller, as with realloc.
    if (!grown) return nullptr;
    std::memcpy(grown, payload, static_cast<std::size_t>(poolSize(payload)));
    poolFree(payload);
    return grown;
}

// Has to match the sizes poolMalloc() hands out: 100 becomes 128, while a size above 65536 stays
// as it is.
int poolRoundup(int bytes) {
    const int c = classFor(static_cast<std::size_t>(bytes > 0 ? bytes : 1));
    return c < kClasses ? static_cast<int>(classBytes(c)) : bytes;
}

int poolInit(void*) {
    return SQLITE_OK;
}

void poolShutdown(void*) {}

} // namespace

bool useSqliteMemoryPool() {
    // The static initializer runs once, so later calls return the first answer without configuring
    // SQLite again.
    static const bool inUse = [] {
        static const sqlite3_mem_methods methods = {poolMalloc,  poolFree, poolRealloc,  poolSize,
                                                    poolRoundup, poolInit, poolShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return inUse;
}

} // namespace engine
