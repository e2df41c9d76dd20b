// The replaced global operator new and delete behind AllocationWatch. They sit on malloc and free
// so that AddressSanitizer still sees every block and reports what leaks.
#include "document/allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The counters are atomic because the replaced operators serve all threads of the program.
std::atomic<long long> liveBlocks{0};
std::atomic<std::size_t> nothrowAllocations{0};
std::atomic<std::size_t> failAtAllocation{0};

void* Allocate(std::size_t size) {
    // malloc may return null for a size of 0, but operator new must not, so one byte is requested.
    // Null then means failure only.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr) {
        ++liveBlocks;
    }
    return block;
}

void* AllocateNothrow(std::size_t size) {
    // Counting starts at 1, so a limit of 0 fails nothing. With a limit of 3 the third request
    // returns null and the fourth succeeds again.
    const std::size_t number = ++nothrowAllocations;
    if (number == failAtAllocation.load()) {
        return nullptr;
    }
    return Allocate(size);
}

void* AllocateOrThrow(std::size_t size) {
    void* block = Allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void Free(void* block) {
    // Deleting null is legal and must not lower the count.
    if (block != nullptr) {
        --liveBlocks;
        std::free(block);
    }
}

}  // namespace

// Remembers the blocks already alive and restarts the shared count, so two watches must not
// overlap.
AllocationWatch::AllocationWatch(std::size_t failAt) : liveAtStart_(liveBlocks.load()) {
    nothrowAllocations = 0;
    failAtAllocation = failAt;
}

AllocationWatch::~AllocationWatch() {
    failAtAllocation = 0;
}

std::size_t AllocationWatch::NothrowAllocations() const {
    return nothrowAllocations.load();
}

bool AllocationWatch::Failed() const {
    const std::size_t failAt = failAtAllocation.load();
    return failAt != 0 && nothrowAllocations.load() >= failAt;
}

// Blocks from before the watch that are freed during it make this negative.
long long AllocationWatch::Outstanding() const {
    return liveBlocks.load() - liveAtStart_;
}

// The single, array, nothrow and sized forms share the same helpers, so a block is counted alike
// whichever pair handles it.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNothrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNothrow(size);
}
void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
