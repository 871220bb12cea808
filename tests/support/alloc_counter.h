#pragma once
// Counts heap allocations made by this thread through the global operator new
// and the C allocator (malloc, calloc, realloc and the aligned ones), which
// alloc_counter.cpp replaces. Linked into the test and benchmark programs
// only, never into the game.
#include <cstdint>

namespace testsupport {

uint64_t allocationCount();
// False in sanitizer builds, where the sanitizer's allocator must stay in charge;
// tests that pin allocation counts skip themselves then.
bool allocationCounterActive();

// Allocations made between construction and count().
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    uint64_t count() const { return allocationCount() - start_; }

private:
    uint64_t start_;
};

} // namespace testsupport
