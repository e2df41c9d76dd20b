// Large blocks of memory on Linux: an anonymous mapping, advised to take transparent huge pages;
// and the heap of a short run readied the same way.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The heap's own padding of each growth, as the C library starts with it.
constexpr int kDefaultTopPad = 128 * 1024;

// Advises the whole huge pages inside [start, start + size) to take one. The advice is a wish: a
// system without them keeps the small pages.
void AdviseHugePages(std::uintptr_t start, std::size_t size) {
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace

void* AllocateLargeBlock(std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        return nullptr;
    }
    AdviseHugePages(reinterpret_cast<std::uintptr_t>(block), size);
    return block;
}

void FreeLargeBlock(void* block, std::size_t size) {
    if (block != nullptr) {
        ::munmap(block, size);
    }
}

void PrepareHeap(std::size_t expectedBytes) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    constexpr std::size_t kMost = std::size_t{1} << 30;
    if (expectedBytes == 0 || expectedBytes > kMost) {
        return;
    }
    const int bytes = static_cast<int>(expectedBytes);
    // Blocks up to that size come from the heap and are never handed back while the process
    // lives, so a file's text read and freed again leaves its pages to what comes after it.
    ::mallopt(M_MMAP_THRESHOLD, bytes);
    ::mallopt(M_TRIM_THRESHOLD, bytes);
    // One allocation beyond the heap's end makes it grow by the padding at once; the room between
    // it and the new end is then advised, before anything touches it.
    ::mallopt(M_TOP_PAD, bytes);
    void* probe = std::malloc(kHugePage);
    if (probe == nullptr) {
        return;
    }
    // Only a probe that the heap's growth holds: one that a mapping of its own took lies elsewhere.
    const auto start = reinterpret_cast<std::uintptr_t>(probe);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (end > start && end - start <= expectedBytes + 2 * kHugePage) {
        AdviseHugePages(start, end - start);
    }
    std::free(probe);
    ::mallopt(M_TOP_PAD, kDefaultTopPad);
#else
    (void)expectedBytes;
#endif
}

}  // namespace platform
