// The target's memory map: ten regions of a configuration, stored in four attributes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/settings_keys.h"
#include "document/project_element.h"

struct MemoryRegion {
    int enabled = 0;
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    int flag = 0;  // ROM: the startup region; RAM: not initialised
};

// Reads up to count records ("enabled,start,length,flag" joined by "#", start and length in
// hexadecimal with or without "0x"). Fields that the text does not hold keep their values.
void ReadRegionList(std::string_view text, MemoryRegion* regions, int count);

// The stored form of count records, with "0x%08x" addresses.
std::string FormatRegionList(const MemoryRegion* regions, int count);

// One of the four stored lists and where its records lie among the ten.
struct RegionList {
    const char* key;  // the configuration's attribute, which also names its regions
    std::size_t first;
    std::size_t count;

    bool Holds(std::size_t index) const { return index >= first && index < first + count; }
};

namespace region_list {
inline constexpr RegionList kExternalRom{key::kExternalRom, 0, 3};
inline constexpr RegionList kInternalRom{key::kInternalRom, 3, 2};
inline constexpr RegionList kExternalRam{key::kExternalRam, 5, 3};
inline constexpr RegionList kInternalRam{key::kInternalRam, 8, 2};
}  // namespace region_list

// The ten regions of a configuration in the order of their records: the ROM regions XROM1-3 and
// IROM1-2, then the RAM regions XRAM1-3 and IRAM1-2 (from kFirstRam).
struct MemoryLayout {
    static constexpr std::size_t kCount = 10;
    static constexpr std::size_t kFirstRam = 5;
    static constexpr std::array<RegionList, 4> kLists = {
        region_list::kExternalRom, region_list::kInternalRom, region_list::kExternalRam,
        region_list::kInternalRam};

    // The stored list that holds region index.
    static const RegionList& ListOf(std::size_t index);
    // "XROM1" ... "IRAM2".
    static std::string NameOf(std::size_t index);
    static bool IsRam(std::size_t index) { return index >= kFirstRam; }
    // External RAM, which the linker sees 0x800000 above its addresses.
    static bool IsExternalRam(std::size_t index) { return region_list::kExternalRam.Holds(index); }

    // Reads the configuration's four lists; what a value does not hold (or a missing attribute,
    // or no configuration) keeps the records as they were.
    void Read(const ProjectElement* configuration);
    // Reads one stored list into its records, as Read does.
    void ReadList(const RegionList& list, std::string_view text);
    // The stored form of one list's records.
    std::string ListText(const RegionList& list) const;

    std::span<MemoryRegion> RecordsOf(const RegionList& list) {
        return std::span(regions).subspan(list.first, list.count);
    }
    std::span<const MemoryRegion> RecordsOf(const RegionList& list) const {
        return std::span(regions).subspan(list.first, list.count);
    }
    MemoryRegion& operator[](std::size_t index) { return regions[index]; }
    const MemoryRegion& operator[](std::size_t index) const { return regions[index]; }
    auto begin() { return regions.begin(); }
    auto end() { return regions.end(); }
    auto begin() const { return regions.begin(); }
    auto end() const { return regions.end(); }

    std::array<MemoryRegion, kCount> regions{};
};

// "first-last" in hexadecimal: returns first and sets length to last - first + 1. Without a "-"
// the start is 0 and length keeps its value.
std::uint32_t ParseAddressRange(std::string_view text, std::uint32_t& length);

// The stored "IROM" or "IRAM" value that a device's "CPU" text gives for key.
std::string InternalRegionFromDevice(std::string_view cpu, std::string_view key);
