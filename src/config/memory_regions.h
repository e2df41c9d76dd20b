// The target's memory map: ten regions of a configuration, stored in four attributes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names of a configuration's ten regions in the order of their records: the ROM regions
// (external, then internal) before the RAM regions, which begin at kFirstRamRegion.
inline constexpr const char* kRegionNames[] = {"XROM1", "XROM2", "XROM3", "IROM1", "IROM2",
                                               "XRAM1", "XRAM2", "XRAM3", "IRAM1", "IRAM2"};
inline constexpr int kFirstRamRegion = 5;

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

// "first-last" in hexadecimal: returns first and sets length to last - first + 1. Without a "-"
// the start is 0 and length keeps its value.
std::uint32_t ParseAddressRange(std::string_view text, std::uint32_t& length);

// The stored "IROM" or "IRAM" value that a device's "CPU" text gives for key.
std::string InternalRegionFromDevice(std::string_view cpu, std::string_view key);
