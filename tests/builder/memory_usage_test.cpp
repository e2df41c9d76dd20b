// The memory usage after a link: the sections read from ELF images of both classes and byte
// orders, and how they fill the configuration's regions.
#include <gmock/gmock.h>

#include "builder/elf_sections.h"
#include "builder/memory_usage.h"
#include "elf_writer.h"

namespace {

using ::testing::IsEmpty;

// Checks the steps from a linked image to the usage text one by one, on images and tables made in
// memory, without a build. ReadImageSections turns image bytes into sections or an error,
// EnabledRegionsOf takes the regions from a configuration's attributes, MeasureMemoryUsage matches
// the two, and MemoryUsageText prints the result. What ties them together is that a section has
// both the address where it is used and the one where it is loaded, so initialised data can count
// in two regions.
TEST(ImageSections, BothClassesAndByteOrdersGiveTheAllocatedSections) {
    const std::vector<SectionSpec> sections = {
        {".text", 0x0, 0x2d2},
        {".data", 0x20000000, 0x10},
        {".bss", 0x20000010, 0x20, false},
        {".debug_info", 0, 0x400, true, false},
        {".empty", 0x100, 0},
    };
    for (bool wide : {false, true}) {
        for (bool big : {false, true}) {
            // A segment is given as address, load address and size. The second covers .data and
            // .bss (0x10 + 0x20 = 0x30) and loads at 0x2d4, the end of .text at 0x2d2 rounded up
            // to a multiple of 4.
            const std::string image = ElfWriter(wide, big).Write(
                sections, {{0x0, 0x0, 0x2d2}, {0x20000000, 0x2d4, 0x30}});
            ImageSections read = ReadImageSections(image);
            ASSERT_EQ(read.error, "") << wide << big;
            // Two of the five are dropped: .debug_info is not allocated in memory, and .empty has
            // no bytes.
            ASSERT_EQ(read.sections.size(), 3u) << wide << big;
            EXPECT_EQ(read.sections[0].name, ".text");
            EXPECT_EQ(read.sections[0].size, 0x2d2u);
            EXPECT_EQ(read.sections[1].name, ".data");
            EXPECT_EQ(read.sections[1].address, 0x20000000u);
            EXPECT_EQ(read.sections[1].loadAddress, 0x2d4u);  // kept behind the code
            EXPECT_TRUE(read.sections[1].initialised);
            EXPECT_FALSE(read.sections[2].initialised);
        }
    }
}

TEST(ImageSections, DamagedOrForeignFilesAreRefusedWithoutReadingPastThem) {
    // The offsets patched below fit this 32-bit header only; a 64-bit one has these fields at 60
    // and 62. Big-endian order puts the high byte first, so '\x7f' makes the count at least
    // 0x7f00.
    const std::string good = ElfWriter(false, true).Write({{".text", 0, 16}});
    std::string hugeCount = good;
    hugeCount[48] = '\x7f';  // e_shnum far beyond the file
    std::string farNames = good;
    farNames[50] = '\x10';  // e_shstrndx past the headers: names are left empty
    struct Case {
        std::string image;
        const char* error;
    };
    // The header of a 32-bit image takes 52 bytes, so 40 cut it short. Taking 10 bytes off the end
    // damages the section headers instead. "\x7f" stands apart from "ELF" because the E would be
    // read as another hex digit.
    const Case cases[] = {
        {"", "not an ELF image"},
        {"MZ\x90\0 a Windows program", "not an ELF image"},
        {std::string("\x7f"
                     "ELF\x03\x01",
                     6) +
             std::string(10, '\0'),
         "an ELF image of an unknown class or byte order"},
        {good.substr(0, 40), "the ELF header is cut off"},
        {good.substr(0, good.size() - 10), "the section headers lie outside the file"},
        {hugeCount, "the section headers lie outside the file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadImageSections(c.image).error, c.error) << c.error;
    }
    // A bad name index is no error, since the sizes can still be measured without names.
    ImageSections nameless = ReadImageSections(farNames);
    ASSERT_EQ(nameless.sections.size(), 1u);
    EXPECT_EQ(nameless.sections[0].name, "");
    // Every prefix of an image is read safely (the sanitizers watch).
    for (std::size_t size = 0; size <= good.size(); ++size) {
        // The results do not matter here. The last turn reads the complete image.
        ReadImageSections(good.substr(0, size));
    }
}

// The load address that a section at address gets: the first segment in header order that holds
// it moves it, as the linker's program headers say.
std::uint64_t LoadAddressOf(std::uint64_t address, const std::vector<SegmentSpec>& segments) {
    for (const SegmentSpec& segment : segments) {
        if (address >= segment.virtualAddress &&
            address - segment.virtualAddress < segment.memorySize) {
            return segment.physicalAddress + (address - segment.virtualAddress);
        }
    }
    return address;
}

// Segments that overlap, are empty or reach the top of the address space: the first one in header
// order that holds a section's address gives its load address.
TEST(ImageSections, TheFirstLoadSegmentThatHoldsASectionMovesIt) {
    const std::vector<SectionSpec> sections = {
        {".a", 0x1000, 4}, {".b", 0x1900, 4}, {".c", 0x2400, 4}, {".d", 0x3000, 4},
        {".e", 0x17ff, 4}, {".f", 0x0800, 4}, {".g", 0x2800, 4},
    };
    const std::vector<SegmentSpec> orders[] = {
        {{0x1000, 0x8000, 0x1000}, {0x1800, 0x9000, 0x1000}, {0x2800, 0xa000, 0}},
        {{0x1800, 0x9000, 0x1000}, {0x1000, 0x8000, 0x1000}, {0x0, 0x40000, 0x100000}},
        {{0x0, 0x40000, 0xffffffff}, {0x1000, 0x8000, 0x1000}},
        {},
    };
    for (bool wide : {false, true}) {
        for (const std::vector<SegmentSpec>& segments : orders) {
            const ImageSections read =
                ReadImageSections(ElfWriter(wide, !wide).Write(sections, segments));
            ASSERT_EQ(read.error, "");
            ASSERT_EQ(read.sections.size(), sections.size());
            for (std::size_t i = 0; i < sections.size(); ++i) {
                EXPECT_EQ(read.sections[i].name, sections[i].name);
                EXPECT_EQ(read.sections[i].loadAddress,
                          LoadAddressOf(sections[i].address, segments))
                    << sections[i].name << " with " << segments.size() << " segments";
            }
        }
    }
}

// Thousands of sections and segments, as a crafted image may hold them: every section gets the
// load address that the first segment holding it gives, whatever the order of either.
TEST(ImageSections, ManySectionsAndSegmentsGiveTheSameLoadAddresses) {
    std::vector<std::string> names;
    std::vector<SectionSpec> sections;
    std::uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state >> 33;
    };
    for (int i = 0; i < 3000; ++i) {
        names.push_back(".s" + std::to_string(i));
    }
    for (int i = 0; i < 3000; ++i) {
        sections.push_back({names[i].c_str(), next() % 0x100000, 1 + next() % 16});
    }
    std::vector<SegmentSpec> segments;
    for (std::uint64_t i = 0; i < kMostImageSegments; ++i) {
        segments.push_back({next() % 0x100000, 0x80000000 + i * 0x1000, next() % 0x800});
    }
    const ImageSections read = ReadImageSections(ElfWriter(false, false).Write(sections, segments));
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.sections.size(), sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        ASSERT_EQ(read.sections[i].loadAddress, LoadAddressOf(sections[i].address, segments))
            << sections[i].name;
    }
}

// Counts that no linked image has are refused with a message before anything is read.
TEST(ImageSections, CountsThatNoImageHasAreRefused) {
    std::vector<SegmentSpec> segments(kMostImageSegments + 1, SegmentSpec{0, 0, 0x10});
    EXPECT_EQ(ReadImageSections(ElfWriter(false, false).Write({{".text", 0, 16}}, segments)).error,
              "the ELF image has 4097 program headers, more than the 4096 that are read");
    // The count of sections in the first section header, as images with many sections keep it.
    for (bool wide : {false, true}) {
        std::string image = ElfWriter(wide, false).Write({{".text", 0, 16}});
        const std::size_t sectionOffset = static_cast<unsigned char>(image[wide ? 40 : 32]) |
                                          static_cast<unsigned char>(image[wide ? 41 : 33]) << 8;
        image[wide ? 60 : 48] = 0;
        image[wide ? 61 : 49] = 0;
        const std::size_t size = sectionOffset + (wide ? 32 : 20);
        image[size] = 0;
        image[size + 1] = 0;
        image[size + 2] = 0x20;  // 0x200000 sections
        EXPECT_EQ(ReadImageSections(image).error,
                  "the ELF image has 2097152 section headers, more than the 1048576 that are "
                  "read");
    }
}

RegionUse Region(const char* name, std::uint64_t start, std::uint64_t length) {
    RegionUse region;
    region.name = name;
    region.start = start;
    region.length = length;
    return region;
}

TEST(MemoryUsage, SectionsFillTheRegionsThatHoldThem) {
    const RegionUse irom = Region("IROM1", 0x0, 0x20000);
    const RegionUse iram = Region("IRAM1", 0x20000000, 0x100);
    struct Case {
        const char* what;
        std::vector<ImageSection> sections;
        std::vector<RegionUse> regions;
        std::string text;
    };
    const Case cases[] = {
        {"fits",
         {{".text", 0x0, 0x0, 722, true}, {".bss", 0x20000000, 0x20000000, 32, false}},
         {irom, iram},
         "IROM1: 722 B of 128 KB (0.6 %)\r\nIRAM1: 32 B of 256 B (12.5 %)\r\n"},
        {"exactly full",
         {{".bss", 0x20000000, 0x20000000, 0x100, false}},
         {iram},
         "IRAM1: 256 B of 256 B (100.0 %)\r\n"},
        {"one byte too many",
         {{".data", 0x20000000, 0x20000000, 0x80, true},
          {".bss", 0x20000080, 0x20000080, 0x81, false}},
         {iram},
         "IRAM1: 257 B of 256 B (100.4 %)\r\nwarning: region IRAM1 overflowed by 1 bytes\r\n"},
        {"past the end though small",
         {{".stack", 0x200000f0, 0x200000f0, 0x20, false}},
         {iram},
         "IRAM1: 32 B of 256 B (12.5 %)\r\nwarning: region IRAM1 overflowed by 16 bytes\r\n"},
        {"initialised data kept in ROM, used in RAM",
         {{".text", 0x0, 0x0, 0x100, true}, {".data", 0x20000000, 0x100, 0x10, true}},
         {irom, iram},
         "IROM1: 272 B of 128 KB (0.2 %)\r\nIRAM1: 16 B of 256 B (6.3 %)\r\n"},
        {"outside every region",
         {{".text", 0x401000, 0x401000, 430, true}, {".bss", 0x403000, 0x403000, 32, false}},
         {irom},
         "IROM1: 0 B of 128 KB (0.0 %)\r\n"
         "outside every region: .text (430 B at 0x00401000), .bss (32 B at 0x00403000)\r\n"},
        {"a damaged name stays on its line",
         {{".te\r\nerror: x\x7f", 0x401000, 0x401000, 4, true}},
         {irom},
         "IROM1: 0 B of 128 KB (0.0 %)\r\n"
         "outside every region: .te??error: x? (4 B at 0x00401000)\r\n"},
        {"overlapping regions both hold it",
         {{".text", 0x100, 0x100, 0x100, true}},
         {irom, Region("XROM1", 0x0, 0x1000)},
         "IROM1: 256 B of 128 KB (0.2 %)\r\nXROM1: 256 B of 4 KB (6.3 %)\r\n"},
        {"a region of no length holds nothing",
         {{".text", 0x0, 0x0, 8, true}},
         {Region("XROM1", 0x0, 0)},
         "XROM1: 0 B of 0 B\r\noutside every region: .text (8 B at 0x00000000)\r\n"},
        {"an image without sections", {}, {irom}, "IROM1: 0 B of 128 KB (0.0 %)\r\n"},
        {"no region enabled", {{".text", 0x0, 0x0, 8, true}}, {}, ""},
        {"absurd sizes from a damaged image",
         {{".text", 0x10, 0x10, UINT64_MAX, true}, {".rodata", 0x20, 0x20, 0x100, true}},
         {Region("XROM1", 0x0, 0x1000)},
         "XROM1: 18446744073709551615 B of 4 KB (450359962737049600.0 %)\r\n"
         "warning: region XROM1 overflowed by 18446744073709547519 bytes\r\n"},
        {"megabytes",
         {{".text", 0x0, 0x0, 0x80000, true}},
         {Region("XROM1", 0x0, 0x200000)},
         "XROM1: 524288 B of 2 MB (25.0 %)\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryUsageText(MeasureMemoryUsage(c.sections, c.regions)), c.text) << c.what;
    }
}

TEST(MemoryUsage, EnabledRegionsInTheirOrderWithExternalRamWhereTheLinkerSeesIt) {
    ProjectElement* configuration = ProjectElement::Create("Configuration");
    // The number in a name is the region's position, not a count of enabled ones: the first XROM
    // entry is off, so the second is still XROM2.
    configuration->SetAttribute("XROM", "0,0x0,0x1000,0#1,0x10000,0x1000,0#0,0,0,0");
    configuration->SetAttribute("IROM", "1,0x0,0x20000,1#0,0,0,0");
    configuration->SetAttribute("XRAM", "1,0x60000000,0x1000,0#0,0,0,0#0,0,0,0");
    configuration->SetAttribute("IRAM", "1,0x20000000,0x4000,0#0,-1,0,0");
    std::vector<RegionUse> regions = EnabledRegionsOf(configuration);
    // The regions are used after this, so they must not refer back to the configuration.
    ProjectElement::Delete(configuration);
    std::vector<std::string> names;
    for (const RegionUse& region : regions) {
        names.push_back(region.name);
    }
    EXPECT_THAT(names, ::testing::ElementsAre("XROM2", "IROM1", "XRAM1", "IRAM1"));
    // The load address 0x100 lies in IROM1, and XROM2 starts only at 0x10000, so the 0x40 bytes
    // count once in ROM and once in RAM.
    const MemoryUsage usage =
        MeasureMemoryUsage({{".data", 0x60800000, 0x100, 0x40, true}}, regions);
    EXPECT_EQ(usage.regions[2].used, 0x40u);  // XRAM1, at 0x60000000 + 0x800000
    EXPECT_EQ(usage.regions[1].used, 0x40u);  // IROM1 keeps its contents
    EXPECT_THAT(usage.outside, IsEmpty());
}

}  // namespace
