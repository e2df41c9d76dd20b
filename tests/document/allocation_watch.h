// Watches the allocations of a stretch of code. This test program replaces the global operator
// new and delete: every block is counted, and the nothrow forms, which the document code uses,
// can be made to fail at a chosen allocation.
#pragma once

#include <cstddef>

class AllocationWatch {
public:
    // failAt: the number, from 1, of the nothrow allocation that fails; 0 lets all succeed.
    explicit AllocationWatch(std::size_t failAt = 0);
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // Nothrow allocations asked for since the start, the failed one included.
    std::size_t NothrowAllocations() const;
    // Whether the chosen allocation was reached, so it failed.
    bool Failed() const;
    // Blocks allocated since the start and not freed (negative when older blocks were freed).
    long long Outstanding() const;

private:
    long long liveAtStart_;
};
