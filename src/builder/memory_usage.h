// How much of each enabled memory region a linked image uses: the lines printed after the size
// table of a link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/elf_sections.h"
#include "document/project_element.h"

struct RegionUse {
    std::string name;  // "XROM1" ... "IRAM2"
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    // External RAM also appears where the linker sees it, 0x800000 above its addresses.
    std::uint64_t alias = 0;
    std::uint64_t used = 0;      // bytes of the sections counted in the region
    std::uint64_t overflow = 0;  // bytes beyond its end
};

struct MemoryUsage {
    std::vector<RegionUse> regions;
    std::vector<ImageSection> outside;  // sections that no region holds
};

// The configuration's enabled regions in the order XROM1-3, IROM1-2, XRAM1-3, IRAM1-2.
std::vector<RegionUse> EnabledRegionsOf(const ProjectElement* configuration);

// Counts each section in every region that holds its address; a section of initialised data that
// the image keeps elsewhere (its load address) is also counted where it is kept, so .data uses
// both ROM and RAM.
MemoryUsage MeasureMemoryUsage(const std::vector<ImageSection>& sections,
                               std::vector<RegionUse> regions);

// One line per region ("IROM1: 722 B of 128 KB (0.6 %)"), a warning line per region used beyond
// its length ("warning: region IRAM1 overflowed by 96 bytes") and one line naming the sections
// outside every region; each line ends in "\r\n". Empty without regions.
std::string MemoryUsageText(const MemoryUsage& usage);
