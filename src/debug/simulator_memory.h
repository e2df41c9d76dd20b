// "SfMem" of "VEXA_Debug": the memory areas of the software simulator, each with the file that is
// loaded into it. One "(%d,0x%08X,0x%08X,%s,%d)" per area, without separators: type, start,
// size, file, load flag; no areas, the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One simulated memory area.
struct StorageRecord {
    int type = 0;  // 0 ROM, any other value RAM
    std::uint32_t start = 0;
    std::uint32_t size = 0;
    std::string file;  // "LoadFile"
    int load = 1;      // 1 load the file, 0 not

    friend bool operator==(const StorageRecord&, const StorageRecord&) = default;
};

// The longest load file name that the simulator's record holds.
inline constexpr std::size_t kMaxLoadFileName = 259;

// The areas of a stored value, in order. The value is cut at every ")"; each piece that reads as
// "(%d,%x,%x,%[^,],%d" is an area, and so is one whose file name is empty ("(1,0x0,0x100,,1").
// Pieces that read as neither are left out.
std::vector<StorageRecord> ReadStorageRecords(std::string_view stored);

// The stored value of the areas.
std::string FormatStorageRecords(const std::vector<StorageRecord>& records);

// Whether a load file name can be stored and read back as it is: the stored form ends the name at
// its first "," and the area at the first ")".
enum class LoadFileName { Storable, TooLong, Unstorable };
LoadFileName CheckLoadFileName(std::string_view name);
