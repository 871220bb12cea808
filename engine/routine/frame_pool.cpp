// Routine frame pool.
//
// Guarantees: once a frame of a given size class has been freed, the next
// frame of that class comes from the free list without touching the heap, so a
// game that keeps starting and ending routines stops allocating after warm-up.
//
// Assumes: routines run on the thread that started them (the game thread), and
// a frame is freed on the thread that allocated it. There is one pool per
// thread (thread_local), so no locks are needed.
//
// How: frames are rounded up to one of a few power-of-two size classes
// (64 bytes to 4 KiB). Each class has an intrusive singly linked free list;
// when it is empty the class takes a chunk of at least 16 KiB from the heap and
// threads all of its blocks onto the list. Chunks are never returned while the
// thread runs; at thread exit they are freed if every frame came back. Frames
// above 4 KiB (a routine with huge locals) go straight to the heap and are
// counted in the stats. Coroutine frames are freed through the sized delete,
// so blocks need no header. Under AddressSanitizer free blocks are poisoned,
// so a routine frame used after it was freed is still caught.
#include "engine/routine/frame_pool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SALON_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SALON_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SALON_POISON(p, n) ((void)(p), (void)(n))
#define SALON_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::routine_detail {
namespace {

constexpr std::size_t kMinShift = 6;   // 64 bytes
constexpr std::size_t kClassCount = 7; // 64 .. 4096
constexpr std::size_t kMaxPooled = std::size_t{1} << (kMinShift + kClassCount - 1);
constexpr std::size_t kChunkBytes = 16 * 1024;
// Chunk header: link to the previous chunk, padded so blocks stay aligned for any type.
constexpr std::size_t kChunkHeader = alignof(std::max_align_t) > sizeof(void*) ? alignof(std::max_align_t)
                                                                               : sizeof(void*);

// Set when this thread's pool was torn down; plain data, so it stays readable
// by frames freed later in the thread's exit.
thread_local bool tPoolGone = false;

struct FreeBlock {
    FreeBlock* next;
};

std::size_t classOf(std::size_t size) {
    std::size_t cls = 0;
    while ((std::size_t{1} << (kMinShift + cls)) < size)
        ++cls;
    return cls;
}

class FramePool {
public:
    ~FramePool() {
        tPoolGone = true;
        // Frames still out (a world outliving its thread) keep their chunks.
        if (stats_.framesInUse != 0) return;
        while (chunks_) {
            void* chunk = chunks_;
            SALON_UNPOISON(chunk, kChunkHeader);
            chunks_ = *static_cast<void**>(chunk);
            ::operator delete(chunk);
        }
    }

    void* allocate(std::size_t size) {
        if (size > kMaxPooled) {
            ++stats_.oversizedInUse;
            return ::operator new(size);
        }
        std::size_t cls = classOf(size);
        if (!free_[cls]) refill(cls);
        FreeBlock* block = free_[cls];
        SALON_UNPOISON(block, sizeof(FreeBlock));
        free_[cls] = block->next;
        SALON_UNPOISON(block, blockSize(cls));
        ++stats_.framesInUse;
        return block;
    }

    void free(void* p, std::size_t size) {
        if (size > kMaxPooled) {
            --stats_.oversizedInUse;
            ::operator delete(p);
            return;
        }
        if (tPoolGone) return; // thread exit: the chunk was kept for this frame
        std::size_t cls = classOf(size);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = free_[cls];
        free_[cls] = block;
        SALON_POISON(block, blockSize(cls));
        --stats_.framesInUse;
    }

    const FramePoolStats& stats() const { return stats_; }

private:
    static std::size_t blockSize(std::size_t cls) { return std::size_t{1} << (kMinShift + cls); }

    void refill(std::size_t cls) {
        const std::size_t block = blockSize(cls);
        std::size_t blocks = (kChunkBytes - kChunkHeader) / block;
        if (blocks < 4) blocks = 4;
        const std::size_t bytes = kChunkHeader + blocks * block;
        auto* chunk = static_cast<unsigned char*>(::operator new(bytes));
        *reinterpret_cast<void**>(chunk) = chunks_;
        chunks_ = chunk;
        stats_.chunkBytes += bytes;
        for (std::size_t i = blocks; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(chunk + kChunkHeader + i * block);
            b->next = free_[cls];
            free_[cls] = b;
        }
        SALON_POISON(chunk, bytes);
    }

    FreeBlock* free_[kClassCount] = {};
    void* chunks_ = nullptr;
    FramePoolStats stats_;
};

thread_local FramePool tPool;

} // namespace

void* allocateFrame(std::size_t size) {
    return tPool.allocate(size);
}
void freeFrame(void* frame, std::size_t size) noexcept {
    tPool.free(frame, size);
}
FramePoolStats framePoolStats() {
    return tPool.stats();
}

} // namespace engine::routine_detail
