#include "config/memory_regions.h"

#include <cstdio>
#include <vector>

#include "config/settings_keys.h"
#include "config/text_scan.h"

void ReadRegionList(std::string_view text, MemoryRegion* regions, int count) {
    // One scan over the whole value, as "%d,%x,%x,%d#%d,%x,%x,%d#...": the first field that does
    // not read ends it, and the fields after it keep their values.
    std::string format;
    std::vector<ScanTarget> targets;
    // Format and targets grow in step, four fields a record; two regions give eight fields and
    // eight targets. A mismatch would store values in the wrong fields.
    for (int i = 0; i < count; ++i) {
        format += i == 0 ? "%d,%x,%x,%d" : "#%d,%x,%x,%d";
        targets.insert(targets.end(),
                       {ScanTarget(&regions[i].enabled), ScanTarget(&regions[i].start),
                        ScanTarget(&regions[i].length), ScanTarget(&regions[i].flag)});
    }
    ScanText(text, format, targets.data(), targets.size());
}

std::string FormatRegionList(const MemoryRegion* regions, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The longest record has 45 characters: two signed numbers of 11, two addresses of 10 and
        // three commas.
        char record[64];
        std::snprintf(record, sizeof record, "%d,0x%08x,0x%08x,%d", regions[i].enabled,
                      static_cast<unsigned>(regions[i].start),
                      static_cast<unsigned>(regions[i].length), regions[i].flag);
        if (i > 0) {
            text += '#';
        }
        text += record;
    }
    return text;
}

const RegionList& MemoryLayout::ListOf(std::size_t index) {
    for (const RegionList& list : kLists) {
        if (list.Holds(index)) {
            return list;
        }
    }
    return kLists.back();
}

std::string MemoryLayout::NameOf(std::size_t index) {
    const RegionList& list = ListOf(index);
    return list.key + std::to_string(index - list.first + 1);
}

void MemoryLayout::Read(const ProjectElement* configuration) {
    if (configuration == nullptr) {
        return;
    }
    for (const RegionList& list : kLists) {
        if (const char* value = configuration->GetAttribute(list.key)) {
            ReadList(list, value);
        }
    }
}

void MemoryLayout::ReadList(const RegionList& list, std::string_view text) {
    ReadRegionList(text, &regions[list.first], static_cast<int>(list.count));
}

std::string MemoryLayout::ListText(const RegionList& list) const {
    return FormatRegionList(&regions[list.first], static_cast<int>(list.count));
}

std::uint32_t ParseAddressRange(std::string_view text, std::uint32_t& length) {
    std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return 0;
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ScanText(text.substr(0, dash), "%x", &first);
    ScanText(text.substr(dash + 1), "%x", &last);
    // Both ends are inclusive: "20000000-20004FFF" gives a length of 0x5000. The arithmetic is
    // 32-bit, so "0-FFFFFFFF" wraps to a length of 0.
    length = last - first + 1;
    return first;
}

std::string InternalRegionFromDevice(std::string_view cpu, std::string_view key) {
    std::string_view value;
    std::size_t found = cpu.find(key);
    if (found != std::string_view::npos) {
        // The search starts behind the key, so parentheses of earlier items are not taken for its
        // own.
        std::size_t open = cpu.find('(', found + key.size());
        std::size_t close = open == std::string_view::npos ? open : cpu.find(')', open + 1);
        if (close != std::string_view::npos) {
            value = cpu.substr(open + 1, close - open - 1);
        }
    }
    if (value.empty()) {
        return defaults::kNoInternalRegions;
    }
    std::uint32_t length = 0;
    std::uint32_t start = ParseAddressRange(value, length);
    char text[64];
    // The length is still 0 when the value had no "-"; such a region is written as disabled.
    if (length == 0) {
        std::snprintf(text, sizeof text, "0,0x%08x,0x%08x,10#0,0,0,0", static_cast<unsigned>(start),
                      0u);
    } else {
        // For the internal ROM key, "8000000-800FFFF" becomes "1,0x08000000,0x00010000,1#0,0,0,0";
        // another key gets 0 as the first record's last field.
        std::snprintf(text, sizeof text, "1,0x%08x,0x%08x,%d#0,0,0,0", static_cast<unsigned>(start),
                      static_cast<unsigned>(length), key == device_property::kInternalRom ? 1 : 0);
    }
    return text;
}
