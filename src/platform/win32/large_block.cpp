// Large blocks of memory on Windows: committed pages of their own (large pages need a privilege
// that a user seldom holds).
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

void* AllocateLargeBlock(std::size_t size) {
    if (size == 0) {
        return nullptr;
    }
    return VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void FreeLargeBlock(void* block, std::size_t) {
    if (block != nullptr) {
        VirtualFree(block, 0, MEM_RELEASE);
    }
}

void PrepareHeap(std::size_t) {}

}  // namespace platform
