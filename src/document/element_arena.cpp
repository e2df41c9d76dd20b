#include "document/element_arena.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// A chunk: its memory follows this header. live counts the parts not given back, and one more
// while its arena may still take parts from it.
struct ArenaChunk {
    std::size_t live;
    std::size_t bytes;  // the memory after the header
};

namespace {

constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{8} << 20;
constexpr std::size_t kHeader = (sizeof(ArenaChunk) + alignof(std::max_align_t) - 1) /
                                alignof(std::max_align_t) * alignof(std::max_align_t);

// The chunks alive, by address, to tell a part of one from memory of its own. Elements are made and
// deleted on one thread at a time, but a lock costs little beside what it keeps safe; the count
// spares every module without an arena the lock.
struct Chunks {
    std::mutex lock;
    std::vector<ArenaChunk*> byAddress;
    std::atomic<std::size_t> count{0};
};

// Made in place on first use and never destroyed, since parts may go back during static
// teardown; made without an allocation of its own.
Chunks& AllChunks() {
    alignas(Chunks) static unsigned char storage[sizeof(Chunks)];
    static Chunks* const chunks = new (storage) Chunks;
    return *chunks;
}

// Addresses compared as numbers: pointers into different objects have no order of their own.
bool Earlier(ArenaChunk* left, ArenaChunk* right) {
    return reinterpret_cast<std::uintptr_t>(left) < reinterpret_cast<std::uintptr_t>(right);
}

// The first address from at on that is a multiple of align.
std::uintptr_t AlignUp(std::uintptr_t at, std::size_t align) {
    return (at + align - 1) & ~(std::uintptr_t{align} - 1);
}

char* Start(ArenaChunk* chunk) {
    return reinterpret_cast<char*>(chunk) + kHeader;
}

// Takes one from the chunk's count, and frees it at none; the lock is held.
void Drop(Chunks& chunks, ArenaChunk* chunk) {
    if (--chunk->live != 0) {
        return;
    }
    chunks.byAddress.erase(std::find(chunks.byAddress.begin(), chunks.byAddress.end(), chunk));
    chunks.count.store(chunks.byAddress.size(), std::memory_order_relaxed);
    ::operator delete(chunk);
}

}  // namespace

ElementArena::~ElementArena() {
    if (chunk_ != nullptr) {
        Chunks& chunks = AllChunks();
        const std::lock_guard<std::mutex> hold(chunks.lock);
        Drop(chunks, chunk_);
    }
}

void* ElementArena::Allocate(std::size_t bytes, std::size_t align) {
    std::uintptr_t at = AlignUp(reinterpret_cast<std::uintptr_t>(next_), align);
    if (chunk_ != nullptr && at + bytes <= reinterpret_cast<std::uintptr_t>(end_)) {
        next_ = reinterpret_cast<char*>(at + bytes);
        ++chunk_->live;
        return reinterpret_cast<void*>(at);
    }
    // A new chunk, each twice the last up to a limit, and always room for the part.
    chunkSize_ = std::min(chunkSize_ == 0 ? kFirstChunk : 2 * chunkSize_, kLargestChunk);
    const std::size_t size = std::max(chunkSize_, bytes + align);
    void* memory = ::operator new(kHeader + size, std::nothrow);
    if (memory == nullptr) {
        return nullptr;
    }
    auto* chunk = new (memory) ArenaChunk{2, size};  // the part, and the arena
    Chunks& chunks = AllChunks();
    {
        const std::lock_guard<std::mutex> hold(chunks.lock);
        try {
            chunks.byAddress.insert(
                std::upper_bound(chunks.byAddress.begin(), chunks.byAddress.end(), chunk, Earlier),
                chunk);
        } catch (const std::bad_alloc&) {
            ::operator delete(memory);
            return nullptr;
        }
        chunks.count.store(chunks.byAddress.size(), std::memory_order_relaxed);
        if (chunk_ != nullptr) {
            Drop(chunks, chunk_);
        }
    }
    chunk_ = chunk;
    at = AlignUp(reinterpret_cast<std::uintptr_t>(Start(chunk)), align);
    next_ = reinterpret_cast<char*>(at + bytes);
    end_ = Start(chunk) + size;
    return reinterpret_cast<void*>(at);
}

bool ReleaseArenaPart(const void* memory) {
    Chunks& chunks = AllChunks();
    if (memory == nullptr || chunks.count.load(std::memory_order_relaxed) == 0) {
        return false;
    }
    const std::lock_guard<std::mutex> hold(chunks.lock);
    // The last chunk that begins at or before the part.
    const auto part = reinterpret_cast<std::uintptr_t>(memory);
    auto after = std::upper_bound(chunks.byAddress.begin(), chunks.byAddress.end(), part,
                                  [](std::uintptr_t address, ArenaChunk* chunk) {
                                      return address < reinterpret_cast<std::uintptr_t>(chunk);
                                  });
    if (after == chunks.byAddress.begin()) {
        return false;
    }
    ArenaChunk* chunk = *(after - 1);
    const auto start = reinterpret_cast<std::uintptr_t>(Start(chunk));
    if (part < start || part - start >= chunk->bytes) {
        return false;
    }
    Drop(chunks, chunk);
    return true;
}
