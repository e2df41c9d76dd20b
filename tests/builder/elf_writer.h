// Linked images for tests: an ELF file with the sections and load segments given, written as
// the tools write one (ELF header, program headers, section names, section headers with the null
// one first and the names last).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SectionSpec {
    const char* name;
    std::uint64_t address;
    std::uint64_t size;
    bool bits = true;  // PROGBITS, else NOBITS
    bool allocated = true;
};

struct SegmentSpec {
    std::uint64_t virtualAddress, physicalAddress, memorySize;
};

class ElfWriter {
public:
    ElfWriter(bool wide, bool bigEndian) : wide_(wide), big_(bigEndian) {}

    std::string Write(const std::vector<SectionSpec>& sections,
                      const std::vector<SegmentSpec>& segments = {});

private:
    void Put(std::uint64_t offset, std::uint64_t value, unsigned size);

    bool wide_;
    bool big_;
    std::string bytes_;
};
