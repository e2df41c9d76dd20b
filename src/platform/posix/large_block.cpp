// Large blocks of memory on Linux: an anonymous mapping, advised to take transparent huge pages.
#include <sys/mman.h>

#include <cstdint>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLargeBlock(std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        return nullptr;
    }
    // Only the whole huge pages inside the mapping can take one; the advice is a wish, and a
    // system without them keeps the small pages.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    return block;
}

void FreeLargeBlock(void* block, std::size_t size) {
    if (block != nullptr) {
        ::munmap(block, size);
    }
}

}  // namespace platform
