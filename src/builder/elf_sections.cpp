#include "builder/elf_sections.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

constexpr std::uint32_t kSectionAllocated = 0x2;  // SHF_ALLOC
constexpr std::uint32_t kSectionNoBits = 8;       // SHT_NOBITS
constexpr std::uint32_t kSegmentLoad = 1;         // PT_LOAD
constexpr std::uint16_t kExtendedIndex = 0xffff;  // SHN_XINDEX

// Fields of a file in one byte order, each read checked against the file's end.
class Reader {
public:
    Reader(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    // Compares by subtraction because offset + size could wrap: offset 0xfffffffffffffff0 with
    // size 0x20 would add up to 0x10 and seem to fit. The first test keeps the subtraction from
    // going below zero.
    bool Has(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    // The field of size bytes at offset; 0 when it lies past the end (callers check Has first).
    std::uint64_t Field(std::uint64_t offset, unsigned size) const {
        if (!Has(offset, size)) {
            return 0;
        }
        std::uint64_t value = 0;
        for (unsigned i = 0; i < size; ++i) {
            // Takes the most significant byte first in either order. For the little-endian bytes
            // 34 12 and size 2, i = 0 reads index 1 (0x12) and i = 1 reads index 0 (0x34), giving
            // 0x1234.
            const auto byte =
                static_cast<unsigned char>(bytes_[offset + (bigEndian_ ? i : size - 1 - i)]);
            value = (value << 8) | byte;
        }
        return value;
    }
    // The zero-ended text at offset, cut at the file's end.
    std::string Text(std::uint64_t offset) const {
        if (offset >= bytes_.size()) {
            return {};
        }
        std::string_view rest = bytes_.substr(offset);
        // Without a zero byte, find returns npos and substr keeps the whole rest.
        return std::string(rest.substr(0, rest.find('\0')));
    }

private:
    std::string_view bytes_;
    bool bigEndian_;
};

// Where the fields lie in the two classes of ELF files.
struct Layout {
    unsigned word;  // size of addresses, offsets and section flags
    std::uint64_t programOffset, sectionOffset, programEntrySize, programCount, sectionEntrySize,
        sectionCount, namesIndex;
    // In a section header.
    std::uint64_t flags, address, offset, size, link;
    // In a program header.
    std::uint64_t virtualAddress, physicalAddress, memorySize;
    std::uint64_t minimumSectionEntry, minimumProgramEntry;
};

// The values are matched to Layout's members by position alone, so a member added or moved there
// needs the same change in both tables.
constexpr Layout kElf32 = {4, 28, 32, 42, 44, 46, 48, 50, 8, 12, 16, 20, 24, 8, 12, 20, 40, 32};
constexpr Layout kElf64 = {8, 32, 40, 54, 56, 58, 60, 62, 8, 16, 24, 32, 40, 16, 24, 40, 64, 56};

struct Segment {
    std::uint64_t virtualAddress, physicalAddress, memorySize;
    // Whether address lies in the segment (without overflow, however large the segment).
    bool Holds(std::uint64_t address) const {
        return address >= virtualAddress && address - virtualAddress < memorySize;
    }
};

// Gives each section the load address of the first segment, in header order, that holds its
// address. One sweep over the sections in address order, with the segments that hold the current
// address kept by their header order: n log n in sections and segments together.
void AssignLoadAddresses(std::vector<ImageSection>& sections,
                         const std::vector<Segment>& segments) {
    std::vector<std::size_t> byAddress(sections.size());
    std::iota(byAddress.begin(), byAddress.end(), std::size_t{0});
    std::sort(byAddress.begin(), byAddress.end(), [&](std::size_t a, std::size_t b) {
        return sections[a].address < sections[b].address;
    });
    std::vector<std::size_t> byStart(segments.size());
    std::iota(byStart.begin(), byStart.end(), std::size_t{0});
    std::sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
        return segments[a].virtualAddress < segments[b].virtualAddress;
    });

    std::set<std::size_t> open;  // header indexes of the segments started so far
    std::size_t started = 0;
    for (const std::size_t index : byAddress) {
        ImageSection& section = sections[index];
        while (started < byStart.size() &&
               segments[byStart[started]].virtualAddress <= section.address) {
            open.insert(byStart[started++]);
        }
        // A segment that no longer holds this address holds no later one either.
        for (auto it = open.begin(); it != open.end();) {
            if (segments[*it].Holds(section.address)) {
                section.loadAddress = segments[*it].physicalAddress +
                                      (section.address - segments[*it].virtualAddress);
                break;
            }
            it = open.erase(it);
        }
    }
}

}  // namespace

ImageSections ReadImageSections(std::string_view image) {
    ImageSections result;
    if (image.size() < 16 || image.substr(0, 4) !=
                                 "\x7f"
                                 "ELF") {
        result.error = "not an ELF image";
        return result;
    }
    const char elfClass = image[4];
    const char byteOrder = image[5];
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2)) {
        result.error = "an ELF image of an unknown class or byte order";
        return result;
    }
    const Layout& layout = elfClass == 1 ? kElf32 : kElf64;
    const Reader reader(image, byteOrder == 2);
    const unsigned word = layout.word;

    if (!reader.Has(0, layout.namesIndex + 2)) {
        result.error = "the ELF header is cut off";
        return result;
    }
    const std::uint64_t sectionOffset = reader.Field(layout.sectionOffset, word);
    const std::uint64_t sectionEntry = reader.Field(layout.sectionEntrySize, 2);
    std::uint64_t sectionCount = reader.Field(layout.sectionCount, 2);
    std::uint64_t namesIndex = reader.Field(layout.namesIndex, 2);
    if (sectionOffset == 0) {
        return result;  // no section headers: nothing to count
    }
    if (sectionEntry < layout.minimumSectionEntry || !reader.Has(sectionOffset, sectionEntry)) {
        result.error = "the section headers lie outside the file";
        return result;
    }
    // Many sections: the counts are kept in the first section header.
    if (sectionCount == 0) {
        sectionCount = reader.Field(sectionOffset + layout.size, word);
    }
    if (namesIndex == kExtendedIndex) {
        namesIndex = reader.Field(sectionOffset + layout.link, 4);
    }
    if (sectionCount > kMostImageSections) {
        result.error = "the ELF image has " + std::to_string(sectionCount) +
                       " section headers, more than the " + std::to_string(kMostImageSections) +
                       " that are read";
        return result;
    }
    if (sectionCount > (image.size() - sectionOffset) / sectionEntry) {
        result.error = "the section headers lie outside the file";
        return result;
    }

    std::vector<Segment> segments;
    const std::uint64_t programOffset = reader.Field(layout.programOffset, word);
    const std::uint64_t programEntry = reader.Field(layout.programEntrySize, 2);
    const std::uint64_t programCount = reader.Field(layout.programCount, 2);
    if (programOffset != 0 && programCount > kMostImageSegments) {
        result.error = "the ELF image has " + std::to_string(programCount) +
                       " program headers, more than the " + std::to_string(kMostImageSegments) +
                       " that are read";
        return result;
    }
    if (programOffset != 0 && programEntry >= layout.minimumProgramEntry) {
        for (std::uint64_t i = 0; i < programCount; ++i) {
            const std::uint64_t at = programOffset + i * programEntry;
            if (!reader.Has(at, programEntry)) {
                break;  // the rest lies outside the file: sections keep their own addresses
            }
            if (reader.Field(at, 4) == kSegmentLoad) {
                segments.push_back({reader.Field(at + layout.virtualAddress, word),
                                    reader.Field(at + layout.physicalAddress, word),
                                    reader.Field(at + layout.memorySize, word)});
            }
        }
    }

    const std::uint64_t namesHeader = sectionOffset + namesIndex * sectionEntry;
    const std::uint64_t names =
        namesIndex < sectionCount ? reader.Field(namesHeader + layout.offset, word) : image.size();
    for (std::uint64_t i = 1; i < sectionCount; ++i) {
        const std::uint64_t at = sectionOffset + i * sectionEntry;
        const std::uint64_t flags = reader.Field(at + layout.flags, word);
        ImageSection section;
        section.size = reader.Field(at + layout.size, word);
        if ((flags & kSectionAllocated) == 0 || section.size == 0) {
            continue;
        }
        const std::uint64_t nameOffset = reader.Field(at, 4);
        if (names < image.size() && nameOffset < image.size() - names) {
            section.name = reader.Text(names + nameOffset);
        }
        section.address = reader.Field(at + layout.address, word);
        section.initialised = reader.Field(at + 4, 4) != kSectionNoBits;
        section.loadAddress = section.address;
        result.sections.push_back(std::move(section));
    }
    AssignLoadAddresses(result.sections, segments);
    return result;
}
