#include "builder/memory_usage.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "config/memory_regions.h"

namespace {

// External RAM is also recognised this far above its configured start; other regions have an alias
// of 0, meaning none.
constexpr std::uint64_t kLinkerRamOffset = 0x800000;

// Where address lies in the region (at its start or its alias); none when outside.
bool Holds(const RegionUse& region, std::uint64_t address, std::uint64_t& offset) {
    // With start 0x20000000, alias 0x800000 and length 0x1000, address 0x20800010 misses the first
    // base and gives offset 0x10 at the second. offset is written only on a match, and a region of
    // length 0 holds nothing.
    for (std::uint64_t base : {region.start, region.start + region.alias}) {
        if (address >= base && address - base < region.length) {
            offset = address - base;
            return true;
        }
        if (region.alias == 0) {
            break;
        }
    }
    return false;
}

// a + b, or the largest value when that does not fit (sizes from a damaged image).
std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

void Count(RegionUse& region, const ImageSection& section, std::uint64_t offset,
           std::uint64_t& furthest) {
    region.used = SaturatingSum(region.used, section.size);
    furthest = std::max(furthest, SaturatingSum(offset, section.size));
}

std::string Size(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = 1024 * 1024;
    char text[48];
    // Larger units are used only when they divide exactly, so nothing is rounded: 65536 gives "64
    // KB", 1536 stays "1536 B".
    if (bytes >= kMega && bytes % kMega == 0) {
        std::snprintf(text, sizeof text, "%" PRIu64 " MB", bytes / kMega);
    } else if (bytes >= kKilo && bytes % kKilo == 0) {
        std::snprintf(text, sizeof text, "%" PRIu64 " KB", bytes / kKilo);
    } else {
        std::snprintf(text, sizeof text, "%" PRIu64 " B", bytes);
    }
    return text;
}

// used / length in tenths of a percent, rounded half up: the same figure on every system.
// Region lengths are 32-bit, so the remainder times 1000 fits.
std::uint64_t SharePerMille(std::uint64_t used, std::uint64_t length) {
    // length must not be 0. For 2000 of 3000, whole is 0 and (2000 * 1000 + 1500) / 3000 gives
    // 667, or 66.7 %. The cap keeps whole * 1000 from overflowing when used is saturated.
    const std::uint64_t whole = std::min<std::uint64_t>(used / length, UINT64_MAX / 2000);
    return whole * 1000 + ((used % length) * 1000 + length / 2) / length;
}

// A section's name as it is printed: a damaged image's control characters (a line end would
// begin a line of its own, which the diagnostic filter reads) as "?".
std::string PrintedName(const std::string& name) {
    std::string printed = name;
    for (char& c : printed) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return printed;
}

}  // namespace

std::vector<RegionUse> EnabledRegionsOf(const ProjectElement* configuration) {
    MemoryLayout layout;
    layout.Read(configuration);
    std::vector<RegionUse> regions;
    for (std::size_t i = 0; i < MemoryLayout::kCount; ++i) {
        if (layout[i].enabled == 0) {
            continue;
        }
        RegionUse region;
        region.name = MemoryLayout::NameOf(i);
        region.start = layout[i].start;
        region.length = layout[i].length;
        region.alias = MemoryLayout::IsExternalRam(i) ? kLinkerRamOffset : 0;
        regions.push_back(std::move(region));
    }
    return regions;
}

MemoryUsage MeasureMemoryUsage(const std::vector<ImageSection>& sections,
                               std::vector<RegionUse> regions) {
    MemoryUsage usage;
    std::vector<std::uint64_t> furthest(regions.size(), 0);
    for (const ImageSection& section : sections) {
        bool held = false;
        for (std::size_t r = 0; r < regions.size(); ++r) {
            std::uint64_t offset = 0;
            const bool running = Holds(regions[r], section.address, offset);
            // An initialised section that runs elsewhere also takes room where it is loaded: 0x100
            // bytes of data running in RAM and kept in ROM add 0x100 to both. Testing !running
            // stops a region that holds both addresses from counting the section twice.
            const bool kept = !running && section.initialised &&
                              section.loadAddress != section.address &&
                              Holds(regions[r], section.loadAddress, offset);
            if (running || kept) {
                Count(regions[r], section, offset, furthest[r]);
                held = true;
            }
        }
        if (!held) {
            usage.outside.push_back(section);
        }
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        RegionUse& region = regions[r];
        // Either figure can be the larger. A section of 0x200 bytes at offset 0xf00 of a 0x1000
        // region uses only 0x200 but ends at 0x1100, an overflow of 0x100; overlapping sections
        // can exceed the length in sum without passing the end.
        const std::uint64_t beyondLength =
            region.used > region.length ? region.used - region.length : 0;
        const std::uint64_t beyondEnd =
            furthest[r] > region.length ? furthest[r] - region.length : 0;
        region.overflow = std::max(beyondLength, beyondEnd);
    }
    usage.regions = std::move(regions);
    return usage;
}

std::string MemoryUsageText(const MemoryUsage& usage) {
    std::string text;
    char line[160];
    for (const RegionUse& region : usage.regions) {
        if (region.length == 0) {
            std::snprintf(line, sizeof line, "%s: %" PRIu64 " B of 0 B\r\n", region.name.c_str(),
                          region.used);
        } else {
            const std::uint64_t tenths = SharePerMille(region.used, region.length);
            std::snprintf(line, sizeof line,
                          "%s: %" PRIu64 " B of %s (%" PRIu64 ".%" PRIu64 " %%)\r\n",
                          region.name.c_str(), region.used, Size(region.length).c_str(),
                          tenths / 10, tenths % 10);
        }
        text += line;
        if (region.overflow != 0) {
            std::snprintf(line, sizeof line,
                          "warning: region %s overflowed by %" PRIu64 " bytes\r\n",
                          region.name.c_str(), region.overflow);
            text += line;
        }
    }
    if (!usage.regions.empty() && !usage.outside.empty()) {
        text += "outside every region:";
        for (std::size_t i = 0; i < usage.outside.size(); ++i) {
            const ImageSection& section = usage.outside[i];
            std::snprintf(line, sizeof line, "%s %s (%" PRIu64 " B at 0x%08" PRIx64 ")",
                          i == 0 ? "" : ",", PrintedName(section.name).c_str(), section.size,
                          section.address);
            text += line;
        }
        text += "\r\n";
    }
    return text;
}
