#include "config/memory_regions.h"

#include <gtest/gtest.h>

#include "config/device_values.h"

namespace {

TEST(MemoryRegions, InternalRegionsFromTheDevice) {
    struct Case {
        const char* cpu;
        const char* key;
        const char* stored;
    };
    // Ranges include their end: 0x20000000-0x20003FFF gives 0x3FFF + 1 = 0x4000. For
    // 0x0-0xFFFFFFFF the added 1 wraps the 32-bit length to 0, and the region is stored as
    // disabled. Text that is no number, as in "zz-0x10", counts as 0, so the length is 0x11.
    const Case cases[] = {
        {"CLOCK(20) IROM(0x0-0xFFFF) IRAM(0x20000000-0x20003FFF)", "IROM",
         "1,0x00000000,0x00010000,1#0,0,0,0"},
        {"CLOCK(20) IROM(0x0-0xFFFF) IRAM(0x20000000-0x20003FFF)", "IRAM",
         "1,0x20000000,0x00004000,0#0,0,0,0"},
        {"CLOCK(20) IROM(0x0-0xFFFF)", "IRAM", "0,0,0,0#0,0,0,0"},
        {"IROM(0x100)", "IROM", "0,0x00000000,0x00000000,10#0,0,0,0"},
        {"IROM(0x0-0xFFFFFFFF)", "IROM", "0,0x00000000,0x00000000,10#0,0,0,0"},
        {"IROM(0x10-", "IROM", "0,0,0,0#0,0,0,0"},
        {"IROM", "IROM", "0,0,0,0#0,0,0,0"},
        {"", "IROM", "0,0,0,0#0,0,0,0"},
        {"IROM(zz-0x10)", "IROM", "1,0x00000000,0x00000011,1#0,0,0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternalRegionFromDevice(c.cpu, c.key), c.stored) << c.cpu << " " << c.key;
    }
}

TEST(MemoryRegions, ReadingFillsWhatTheValueHolds) {
    MemoryRegion regions[3];
    // Start and length are hexadecimal with or without "0x": "100" is 0x100. The value holds two
    // regions, so the third keeps its defaults.
    ReadRegionList("1,100,200,1#0,0x10,0x20,0", regions, 3);
    EXPECT_EQ(regions[0].enabled, 1);
    EXPECT_EQ(regions[0].start, 0x100u);
    EXPECT_EQ(regions[0].length, 0x200u);
    EXPECT_EQ(regions[0].flag, 1);
    EXPECT_EQ(regions[1].start, 0x10u);
    EXPECT_EQ(regions[2].enabled, 0);

    MemoryRegion partial[2];
    // A marker value: the text ends within the first region, so the second must stay untouched.
    partial[1].start = 77;
    ReadRegionList("1,5", partial, 2);
    EXPECT_EQ(partial[0].start, 5u);
    EXPECT_EQ(partial[0].length, 0u);
    EXPECT_EQ(partial[1].start, 77u);

    // No result is checked; the calls only have to return on broken or oversized text.
    for (const char* junk : {"", "#", "1,ffffffffffffffff,zz", "99999999999,1,1,1#"}) {
        MemoryRegion r[2];
        ReadRegionList(junk, r, 2);
    }
    MemoryRegion huge[1];
    // Numbers too large are held at the limit of their field, and the flag may be negative.
    ReadRegionList("99999999999,ffffffffff,1,-5", huge, 1);
    EXPECT_EQ(huge[0].enabled, 2147483647);
    EXPECT_EQ(huge[0].start, 0xFFFFFFFFu);
    EXPECT_EQ(huge[0].flag, -5);
}

TEST(MemoryRegions, FormattingMatchesTheStoredForm) {
    MemoryRegion regions[2] = {{1, 0x20000000, 0x4000, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(FormatRegionList(regions, 2), "1,0x20000000,0x00004000,0#0,0x00000000,0x00000000,0");
}

TEST(MemoryRegions, TheLayoutNamesAndPlacesTheTenRecords) {
    struct Case {
        std::size_t index;
        const char* name;
        bool ram;
        bool externalRam;
    };
    const Case cases[] = {
        {0, "XROM1", false, false}, {2, "XROM3", false, false}, {3, "IROM1", false, false},
        {4, "IROM2", false, false}, {5, "XRAM1", true, true},   {7, "XRAM3", true, true},
        {8, "IRAM1", true, false},  {9, "IRAM2", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryLayout::NameOf(c.index), c.name);
        EXPECT_EQ(MemoryLayout::IsRam(c.index), c.ram) << c.name;
        EXPECT_EQ(MemoryLayout::IsExternalRam(c.index), c.externalRam) << c.name;
        EXPECT_STREQ(MemoryLayout::ListOf(c.index).key, std::string(c.name, 4).c_str());
    }
}

TEST(MemoryRegions, TheLayoutReadsAndWritesEachList) {
    ProjectElement* configuration = ProjectElement::Create("Configuration");
    configuration->SetAttribute("XROM", "1,100,200,1#0,0,0,0#1,0x300,0x10,0");
    configuration->SetAttribute("IRAM", "1,0x20000000,0x4000,0");
    MemoryLayout layout;
    layout[9].start = 7;  // IRAM2: the value holds one record only
    layout.Read(configuration);
    EXPECT_EQ(layout[0].start, 0x100u);
    EXPECT_EQ(layout[2].start, 0x300u);
    EXPECT_EQ(layout[8].length, 0x4000u);
    EXPECT_EQ(layout[9].start, 7u);
    EXPECT_EQ(layout.ListText(region_list::kExternalRom),
              "1,0x00000100,0x00000200,1#0,0x00000000,0x00000000,0#1,0x00000300,0x00000010,0");
    EXPECT_EQ(layout.ListText(region_list::kInternalRam),
              "1,0x20000000,0x00004000,0#0,0x00000007,0x00000000,0");
    EXPECT_EQ(layout.RecordsOf(region_list::kExternalRam).size(), 3u);
    std::size_t enabled = 0;
    for (const MemoryRegion& region : layout) {
        enabled += region.enabled;
    }
    EXPECT_EQ(enabled, 3u);
    MemoryLayout untouched;
    untouched.Read(nullptr);
    EXPECT_EQ(untouched.ListText(region_list::kInternalRom),
              "0,0x00000000,0x00000000,0#0,0x00000000,0x00000000,0");
    ProjectElement::Delete(configuration);
}

TEST(MemoryRegions, AddressRange) {
    // Starts at 9 to show that a text without '-' leaves the length alone and returns 0.
    std::uint32_t length = 9;
    EXPECT_EQ(ParseAddressRange("0x100", length), 0u);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(ParseAddressRange("0x100-0x1FF", length), 0x100u);
    EXPECT_EQ(length, 0x100u);
    EXPECT_EQ(ParseAddressRange("200-", length), 0x200u);
}

TEST(DeviceValues, FirstPropertyByCaseInsensitivePrefix) {
    // The first match wins whatever its case, so "cpu=" is taken before "CPU=". The list ends with
    // a null pointer.
    const char* properties[] = {"FLASH=64K", "cpu=CLOCK(20)", "CPU=second", "CPU", nullptr};
    DeviceRecord device{"Vexa", "VX1", 0, properties, 0, nullptr, nullptr};
    EXPECT_STREQ(GetDeviceValue(&device, "CPU"), "CLOCK(20)");
    EXPECT_STREQ(GetDeviceValue(&device, "flash"), "64K");
    EXPECT_EQ(GetDeviceValue(&device, "IRAM"), nullptr);
    EXPECT_EQ(GetDeviceValue(nullptr, "CPU"), nullptr);
    EXPECT_EQ(GetDeviceValue(&device, nullptr), nullptr);
    // A key without '=' gives an empty text, which differs from the null for a missing key.
    const char* bare[] = {"CPU", nullptr};
    DeviceRecord keyOnly{"Vexa", "VX2", 0, bare, 0, nullptr, nullptr};
    EXPECT_STREQ(GetDeviceValue(&keyOnly, "CPU"), "");
    DeviceRecord none{"Vexa", "VX3", 0, nullptr, 0, nullptr, nullptr};
    EXPECT_EQ(GetDeviceValue(&none, "CPU"), nullptr);
}

}  // namespace
