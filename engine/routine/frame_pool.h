#pragma once
// Where timed-routine frames live. Routine::promise_type's operator new/delete
// come here, so starting a routine in steady play reuses a freed frame instead
// of asking the heap. See frame_pool.cpp for how the pool works.
#include <cstddef>

namespace engine::routine_detail {

void* allocateFrame(std::size_t size);
void freeFrame(void* frame, std::size_t size) noexcept;

struct FramePoolStats {
    std::size_t framesInUse = 0;    // pooled frames handed out and not yet freed
    std::size_t chunkBytes = 0;     // memory the pool took from the heap so far
    std::size_t oversizedInUse = 0; // live frames too large for the pool, served by the heap
};
// The calling thread's pool.
FramePoolStats framePoolStats();

} // namespace engine::routine_detail
