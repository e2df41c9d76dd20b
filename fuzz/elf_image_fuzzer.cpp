// Drives ReadImageSections over any file, and over images written here the way a linker lays them
// out, which must give back the sections written; then what a link prints of the image: the
// memory usage of the sections in a set of regions (MeasureMemoryUsage, MemoryUsageText).
//
// Input: one byte of flags (bit 0: the rest describes an image to write, not a file; bit 1: 64
// bits; bit 2: big-endian), one byte for how many regions (up to ten) and nine bytes for each
// (start, length, whether it has the external RAM's alias), and the rest. An image to write is a
// byte for how many segments and 17 for each (type, virtual address, physical address, size, each
// address and size 4 bytes), then sections: a byte of flags (bit 0: allocated, bit 1: no bits in
// the file), the address and the size (4 bytes each) and the name up to a line feed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/elf_sections.h"
#include "builder/memory_usage.h"
#include "fuzz_input.h"

namespace {

constexpr const char* kRegionNames[] = {"XROM1", "XROM2", "XROM3", "IROM1", "IROM2",
                                        "XRAM1", "XRAM2", "XRAM3", "IRAM1", "IRAM2"};
constexpr std::uint64_t kRamAlias = 0x800000;
// Below the count that the header cannot hold (0xff00 and up are reserved section numbers).
constexpr std::size_t kMaxWrittenSections = 0xfe00;

std::uint32_t Word(FuzzInput& in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | in.Byte();
    }
    return value;
}

std::vector<RegionUse> RegionsOf(FuzzInput& in) {
    std::vector<RegionUse> regions;
    const std::size_t count = in.Byte() % (std::size(kRegionNames) + 1);
    for (std::size_t i = 0; i < count; ++i) {
        RegionUse region;
        region.name = kRegionNames[i];
        region.start = Word(in);
        region.length = Word(in);
        region.alias = in.Byte() & 1 ? kRamAlias : 0;
        regions.push_back(region);
    }
    return regions;
}

bool Holds(const RegionUse& region, std::uint64_t address) {
    const auto within = [&](std::uint64_t base) {
        return address >= base && address - base < region.length;
    };
    return within(region.start) || (region.alias != 0 && within(region.start + region.alias));
}

bool Counted(const RegionUse& region, const ImageSection& section) {
    return Holds(region, section.address) ||
           (section.initialised && section.loadAddress != section.address &&
            Holds(region, section.loadAddress));
}

void CheckUsage(const std::vector<ImageSection>& sections, const std::vector<RegionUse>& regions) {
    const MemoryUsage usage = MeasureMemoryUsage(sections, regions);
    Check(usage.regions.size() == regions.size(), "every region is measured");
    std::size_t outside = 0;
    for (const ImageSection& section : sections) {
        bool held = false;
        for (const RegionUse& region : regions) {
            held = held || Counted(region, section);
        }
        outside += held ? 0 : 1;
    }
    Check(usage.outside.size() == outside, "outside exactly the sections that no region holds");
    std::size_t overflowing = 0;
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const RegionUse& region = usage.regions[r];
        Check(region.name == regions[r].name && region.start == regions[r].start &&
                  region.length == regions[r].length,
              "the regions in their order");
        std::uint64_t used = 0;
        for (const ImageSection& section : sections) {
            if (Counted(region, section)) {
                used = used > UINT64_MAX - section.size ? UINT64_MAX : used + section.size;
            }
        }
        Check(region.used == used, "a region uses the sizes of the sections it holds");
        Check(region.overflow != 0 || region.used <= region.length,
              "a region used beyond its length overflows");
        overflowing += region.overflow != 0 ? 1 : 0;
    }

    const std::string text = MemoryUsageText(usage);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", at);
        Check(end != std::string::npos && text.find('\n', at) == end + 1,
              "every line ends in CR LF");
        at = end + 2;
    }
    const std::size_t outsideLine = !regions.empty() && !usage.outside.empty() ? 1 : 0;
    Check(lines == regions.size() + overflowing + outsideLine,
          "a line per region, per overflow and for the sections outside");
}

void CheckAnyImage(std::string_view image, const std::vector<RegionUse>& regions) {
    const ImageSections read = ReadImageSections(image);
    Check(read.error.empty() || read.sections.empty(), "no sections with an error");
    for (const ImageSection& section : read.sections) {
        Check(section.size != 0, "no empty section");
        Check(section.name.find('\0') == std::string::npos, "a name ends at its zero");
    }
    CheckUsage(read.sections, regions);
}

struct Segment {
    std::uint32_t type, virtualAddress, physicalAddress, memorySize;
};

struct Written {
    std::uint8_t flags;
    std::uint32_t address, size;
    std::string name;
};

// The fields of an image in one class and byte order.
class ImageWriter {
public:
    ImageWriter(bool wide, bool bigEndian) : wide_(wide), bigEndian_(bigEndian) {}

    void Put(std::uint64_t value, unsigned size) {
        for (unsigned i = 0; i < size; ++i) {
            const unsigned shift = 8 * (bigEndian_ ? size - 1 - i : i);
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    void PutWord(std::uint64_t value) { Put(value, wide_ ? 8 : 4); }
    void PadTo(std::size_t size) { bytes_.resize(size, '\0'); }
    void PutAt(std::size_t at, std::uint64_t value, unsigned size) {
        std::string saved = bytes_.substr(at + size);
        bytes_.resize(at);
        Put(value, size);
        bytes_ += saved;
    }
    void Append(std::string_view text) { bytes_ += text; }
    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    bool wide_, bigEndian_;
    std::string bytes_;
};

// An image as a linker writes it: the header, the program headers, the section names, the section
// headers (a null one first, the names' section last).
std::string WriteImage(bool wide, bool bigEndian, const std::vector<Segment>& segments,
                       const std::vector<Written>& sections) {
    ImageWriter out(wide, bigEndian);
    const unsigned word = wide ? 8 : 4;
    const std::size_t headerSize = wide ? 64 : 52;
    const std::size_t programEntry = wide ? 56 : 32;
    const std::size_t sectionEntry = wide ? 64 : 40;
    out.Append(
        "\x7f"
        "ELF");
    out.Append(std::string(1, wide ? 2 : 1));
    out.Append(std::string(1, bigEndian ? 2 : 1));
    out.Append(std::string(1, 1));
    out.PadTo(16);
    out.Put(2, 2);   // executable
    out.Put(40, 2);  // a machine
    out.Put(1, 4);
    out.PutWord(0);                                  // entry
    out.PutWord(segments.empty() ? 0 : headerSize);  // program headers
    const std::size_t sectionOffsetAt = out.Size();
    out.PutWord(0);  // section headers, below
    out.Put(0, 4);
    out.Put(headerSize, 2);
    out.Put(programEntry, 2);
    out.Put(segments.size(), 2);
    out.Put(sectionEntry, 2);
    out.Put(sections.size() + 2, 2);
    out.Put(sections.size() + 1, 2);
    for (const Segment& segment : segments) {
        out.Put(segment.type, 4);
        if (wide) {
            out.Put(5, 4);  // flags
        }
        out.PutWord(0);  // offset
        out.PutWord(segment.virtualAddress);
        out.PutWord(segment.physicalAddress);
        out.PutWord(segment.memorySize);  // in the file
        if (!wide) {
            out.PutWord(segment.memorySize);
            out.Put(5, 4);
        } else {
            out.PutWord(segment.memorySize);
        }
        out.PutWord(4);  // alignment
    }
    const std::size_t namesAt = out.Size();
    std::vector<std::size_t> nameOffsets;
    out.Append(std::string(1, '\0'));
    for (const Written& section : sections) {
        nameOffsets.push_back(out.Size() - namesAt);
        out.Append(section.name);
        out.Append(std::string(1, '\0'));
    }
    const std::size_t namesName = out.Size() - namesAt;
    out.Append(".shstrtab");
    out.Append(std::string(1, '\0'));
    const std::size_t namesSize = out.Size() - namesAt;
    out.PadTo((out.Size() + 7) / 8 * 8);
    out.PutAt(sectionOffsetAt, out.Size(), word);
    out.PadTo(out.Size() + sectionEntry);  // the null section
    const auto header = [&](std::size_t name, std::uint32_t type, std::uint64_t flags,
                            std::uint64_t address, std::uint64_t offset, std::uint64_t size) {
        const std::size_t at = out.Size();
        out.Put(name, 4);
        out.Put(type, 4);
        out.PutWord(flags);
        out.PutWord(address);
        out.PutWord(offset);
        out.PutWord(size);
        out.Put(0, 4);  // link
        out.Put(0, 4);  // info
        out.PutWord(4);
        out.PutWord(0);
        out.PadTo(at + sectionEntry);
    };
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Written& section = sections[i];
        header(nameOffsets[i], section.flags & 2 ? 8 : 1, section.flags & 1 ? 2 | 4 : 0,
               section.address, 0, section.size);
    }
    header(namesName, 3, 0, 0, namesAt, namesSize);
    return out.Bytes();
}

// The load address that a section at address may have: where a load segment holding it keeps it,
// or the address itself when none holds it.
bool PossibleLoadAddress(const std::vector<Segment>& segments, std::uint64_t address,
                         std::uint64_t loadAddress) {
    bool held = false;
    for (const Segment& segment : segments) {
        if (segment.type == 1 && address >= segment.virtualAddress &&
            address - segment.virtualAddress < segment.memorySize) {
            held = true;
            if (loadAddress == segment.physicalAddress + (address - segment.virtualAddress)) {
                return true;
            }
        }
    }
    return !held && loadAddress == address;
}

void CheckWrittenImage(FuzzInput& in, bool wide, bool bigEndian,
                       const std::vector<RegionUse>& regions) {
    std::vector<Segment> segments(in.Byte() % 8);
    for (Segment& segment : segments) {
        segment = {in.Byte() % 3u, Word(in), Word(in), Word(in)};
    }
    std::vector<Written> sections;
    while (!in.Empty() && sections.size() < kMaxWrittenSections) {
        Written section;
        section.flags = in.Byte();
        section.address = Word(in);
        section.size = Word(in);
        section.name = std::string(in.Until('\n'));
        if (section.name.find('\0') != std::string::npos) {
            continue;  // a name's zero ends it
        }
        sections.push_back(std::move(section));
    }

    const std::string image = WriteImage(wide, bigEndian, segments, sections);
    const ImageSections read = ReadImageSections(image);
    Check(read.error.empty(), "a written image is read");
    std::size_t next = 0;
    for (const Written& section : sections) {
        if ((section.flags & 1) == 0 || section.size == 0) {
            continue;
        }
        Check(next < read.sections.size(), "every allocated section is read");
        const ImageSection& got = read.sections[next++];
        Check(got.name == section.name, "the name as written");
        Check(got.address == section.address && got.size == section.size,
              "the address and the size as written");
        Check(got.initialised == ((section.flags & 2) == 0), "initialised unless it has no bits");
        Check(PossibleLoadAddress(segments, got.address, got.loadAddress),
              "kept where a load segment puts it");
    }
    Check(next == read.sections.size(), "only the allocated sections are read");
    CheckUsage(read.sections, regions);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::vector<RegionUse> regions = RegionsOf(in);
    if (flags & 1) {
        CheckWrittenImage(in, (flags & 2) != 0, (flags & 4) != 0, regions);
    } else {
        CheckAnyImage(in.Rest(), regions);
    }
    return 0;
}
