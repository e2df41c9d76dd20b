// ElementArena: memory for the many small parts of the elements that a reader makes at once. A
// project of 10,000 files has hundreds of thousands of them (each element, its name, each
// attribute node and its two texts); taken one after another from large chunks, they cost no
// allocation each and no room for one.
//
// A part goes back like any other of this module's element memory (ReleaseArenaPart): a
// chunk is freed once its arena is gone and every part made in it is given back, so elements
// made in an arena may outlive it, be changed and be deleted one by one.
#pragma once

#include <cstddef>

struct ArenaChunk;

class ElementArena {
public:
    ElementArena() = default;
    // The arena takes nothing more; each of its chunks goes with its last part.
    ~ElementArena();
    ElementArena(const ElementArena&) = delete;
    ElementArena& operator=(const ElementArena&) = delete;

    // bytes aligned to align (a power of two up to that of any object); null when memory runs
    // out.
    void* Allocate(std::size_t bytes, std::size_t align);

private:
    ArenaChunk* chunk_ = nullptr;  // the one parts come from now
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t chunkSize_ = 0;
};

// Gives back memory that this module's elements hold: true when it was a part of an arena's
// chunk, which then needs nothing more; false for memory of a plain allocation, which the caller
// frees as it was allocated.
bool ReleaseArenaPart(const void* memory);
