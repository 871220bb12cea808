/*
 * Adds one to a per-thread counter for each allocation call and passes the request to glibc.
 * Operator new reaches glibc through allocate() and not through malloc, so one request is counted
 * once. Frees never lower the number: it tells how many allocations were made, not how many are
 * live. With SALON_NO_ALLOC_COUNTER defined nothing is replaced and the count stays 0.
 */
#include "tests/support/alloc_counter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if !defined(SALON_NO_ALLOC_COUNTER)

// glibc's own entry points, under the C allocator's names this file takes over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Initialized with a constant, so malloc can use it before any constructor has run.
thread_local uint64_t tAllocations = 0;

// An alignment of 0 means the default. Only one above max_align_t's, such as 64, goes to memalign.
void* allocate(std::size_t size, std::size_t alignment) {
    ++tAllocations;
    // Operator new must return a non-null pointer even for size 0.
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t) ? __libc_memalign(alignment, size) : __libc_malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

// The C allocator counts too: SQLite, Recast and Detour, Box2D and the C
// library allocate through it, never through operator new. Freeing is glibc's.
extern "C" {
void* malloc(std::size_t size) {
    ++tAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++tAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    // One per call, even if the block grows in place.
    ++tAllocations;
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++tAllocations;
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    ++tAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // A refused alignment is not counted. 24 fails, since 24 & 23 is 16; 64 passes, since 64 & 63
    // is 0.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    ++tAllocations;
    void* p = __libc_memalign(alignment, size);
    // Reports failure by its return value and leaves *out untouched.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace testsupport {
uint64_t allocationCount() {
    return tAllocations;
}
bool allocationCounterActive() {
    return true;
}
} // namespace testsupport

void* operator new(std::size_t size) {
    return allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // allocate() throws on failure, but this form must return null.
    try {
        return allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
// Memory from both glibc calls goes back through free, so the delete forms can ignore size and
// alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#else

namespace testsupport {
// Constant, so callers check allocationCounterActive() before trusting a 0.
uint64_t allocationCount() {
    return 0;
}
bool allocationCounterActive() {
    return false;
}
} // namespace testsupport

#endif
