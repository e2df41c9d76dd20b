// The allocated sections of a linked ELF image, read from its section and program headers:
// 32 or 64 bits, either byte order, as the cross tools and the machine's own tools write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImageSection {
    std::string name;
    std::uint64_t address = 0;      // where the program uses it (VMA)
    std::uint64_t loadAddress = 0;  // where the image holds it (LMA); the address when not moved
    std::uint64_t size = 0;
    bool initialised = false;  // has contents in the image (not .bss-like)
};

struct ImageSections {
    std::vector<ImageSection> sections;  // in the order of the section headers
    std::string error;                   // why the image could not be read; empty when it was
};

// The most section headers and program headers that an image may have to be read: far more than a
// linked image for a microcontroller has (tens of sections, a few load segments); a larger count
// is refused with a message.
inline constexpr std::uint64_t kMostImageSections = 1u << 20;
inline constexpr std::uint64_t kMostImageSegments = 4096;

// The sections that occupy memory (SHF_ALLOC) and have a size. Never reads past image; a damaged
// or foreign file gives an error instead.
ImageSections ReadImageSections(std::string_view image);
