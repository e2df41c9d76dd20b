// Drives the readers of the memory map's stored forms: ReadRegionList over any list, the round
// trip through FormatRegionList, ParseAddressRange, and InternalRegionFromDevice over any device
// text.
//
// Input: one byte of flags (bits 0 and 1: how many records to read, 1 to 4; bit 2: the key is
// "IRAM", else "IROM"), 16 bytes of values for one record, and the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "config/memory_regions.h"
#include "config/text_scan.h"
#include "fuzz_input.h"

namespace {

// Cuts each input into flags, sixteen bytes of values and free text, and runs five independent
// checks over those parts. CheckList and CheckDevice give the free text to the readers, so they
// can only hold the result to general rules. CheckFormattedRecord, CheckAddressRange and
// CheckDeviceRange first build well-formed data from the values through Word, so they know the
// exact result to expect.
constexpr int kMaxRecords = 4;

bool Same(const MemoryRegion& a, const MemoryRegion& b) {
    return a.enabled == b.enabled && a.start == b.start && a.length == b.length && a.flag == b.flag;
}

// Records that show a write; one more than is read, which must stay as it was.
struct Regions {
    // The extra slot means records[count] exists even when count is 4, so CheckList can look at
    // the record just behind the ones read.
    MemoryRegion records[kMaxRecords + 1];

    Regions() {
        for (int n = 0; n <= kMaxRecords; ++n) {
            // Each slot gets its own enabled value (-7, -8 and so on), so a record moved from
            // another slot shows too. Two fresh Regions are equal, which lets an untouched one
            // serve as the reference.
            records[n] = MemoryRegion{-7 - n, 0xA5A5A5A5u, 0x5A5A5A5Au, -9};
        }
    }
};

std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t n = 0; n < 4; ++n) {
        // The first byte is the highest: 12 34 56 78 gives 0x12345678. Bytes past the end count as
        // zero, so short input still gives a value. The cast keeps a char of 0x80 or more from
        // spreading its sign over the upper bits.
        value = value << 8 | static_cast<std::uint8_t>(at + n < bytes.size() ? bytes[at + n] : 0);
    }
    return value;
}

void CheckList(std::string_view text, int count) {
    const Regions before;
    Regions read;
    ReadRegionList(text, read.records, count);
    Check(Same(read.records[count], before.records[count]), "no record past count is written");

    // What was read is written and read again unchanged.
    const std::string stored = FormatRegionList(read.records, count);
    // Starts from the fill again rather than from a copy of read, so the values compared below
    // have to come out of the stored text.
    Regions again;
    ReadRegionList(stored, again.records, count);
    for (int n = 0; n < count; ++n) {
        Check(Same(again.records[n], read.records[n]), "a written list reads back the same");
    }
    Check(FormatRegionList(again.records, count) == stored, "a written list writes the same");
}

void CheckFormattedRecord(std::string_view values, int count) {
    MemoryRegion written[kMaxRecords];
    for (int n = 0; n < count; ++n) {
        // Even records take their words from offsets 0, 4, 8 and 12, odd ones from 8, 12, 0 and 4.
        // Sixteen bytes thus give neighbouring records different contents whenever the two halves
        // differ.
        const std::size_t at = static_cast<std::size_t>(n) % 2 * 8;
        // The two int fields take any bit pattern, so 0xFFFFFFFF is written as -1 and has to come
        // back as -1.
        written[n] = MemoryRegion{static_cast<int>(Word(values, at)), Word(values, at + 4),
                                  Word(values, 8 - at), static_cast<int>(Word(values, 12 - at))};
    }
    Regions read;
    ReadRegionList(FormatRegionList(written, count), read.records, count);
    for (int n = 0; n < count; ++n) {
        Check(Same(read.records[n], written[n]), "any record is written and read back");
    }
}

void CheckAddressRange(std::string_view text, std::string_view values) {
    // A recognisable value, to prove that the length is left alone when the text has no dash.
    std::uint32_t length = 0x12345678u;
    const std::uint32_t first = ParseAddressRange(text, length);
    if (text.find('-') == std::string_view::npos) {
        Check(first == 0 && length == 0x12345678u, "without a dash nothing is read");
    }

    const std::uint32_t start = Word(values, 0);
    const std::uint32_t last = Word(values, 4);
    char range[32];
    // The two ends use lower and upper case digits, so both are parsed, and neither has a 0x
    // prefix, unlike in CheckDeviceRange. The longest range is 17 characters and a zero byte.
    std::snprintf(range, sizeof range, "%x-%X", static_cast<unsigned>(start),
                  static_cast<unsigned>(last));
    Check(ParseAddressRange(range, length) == start, "a range gives its start");
    // Both ends are inclusive and the arithmetic is unsigned: 1000-1FFF gives 0x1000, while
    // 0-FFFFFFFF wraps to a length of 0.
    Check(length == last - start + 1, "and its length");
}

void CheckDevice(std::string_view cpu, bool ram) {
    const std::string_view key = ram ? "IRAM" : "IROM";
    const std::string stored = InternalRegionFromDevice(cpu, key);
    MemoryRegion regions[2];
    int e1 = 0, f1 = 0, e2 = 0, f2 = 0;
    std::uint32_t s1 = 0, l1 = 0, s2 = 0, l2 = 0;
    // Only the count of conversions matters here; it proves the shape of the text before
    // ReadRegionList takes the values from it.
    Check(ScanText(stored, "%d,%x,%x,%d#%d,%x,%x,%d", &e1, &s1, &l1, &f1, &e2, &s2, &l2, &f2) == 8,
          "a device gives two whole records");
    ReadRegionList(stored, regions, 2);
    Check(regions[0].enabled == 0 || regions[0].enabled == 1, "the region is on or off");
    Check(regions[0].enabled == 0 || regions[0].length != 0, "an enabled region has a length");
    Check(Same(regions[1], MemoryRegion{}), "the second record is empty");
}

void CheckDeviceRange(std::string_view values, bool ram) {
    const std::uint32_t start = Word(values, 0);
    const std::uint32_t last = Word(values, 4);
    char cpu[96];
    std::snprintf(cpu, sizeof cpu, "CLOCK(8) %s(0x%x-0x%x) CPUTYPE(Z3)", ram ? "IRAM" : "IROM",
                  static_cast<unsigned>(start), static_cast<unsigned>(last));
    MemoryRegion regions[2];
    ReadRegionList(InternalRegionFromDevice(cpu, ram ? "IRAM" : "IROM"), regions, 2);
    const std::uint32_t length = last - start + 1;
    Check(regions[0].start == start, "a device's range gives its start");
    Check(regions[0].length == length, "and its length");
    Check(regions[0].enabled == (length != 0), "an empty range is off");
    // A last address just below the start, such as 0x1000-0xfff, gives length 0, and the region
    // must then be off with flag 10. A range of 0x0-0x7fff for IROM gives length 0x8000, enabled 1
    // and flag 1; the same range for IRAM gives flag 0.
    Check(regions[0].flag == (length == 0 ? 10 : ram ? 0 : 1), "ROM is the startup region");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    const int count = 1 + (flags & 3);
    const bool ram = (flags & 4) != 0;
    // The values are cut before the text, so an input of 17 bytes or fewer leaves the text empty.
    const std::string_view values = in.Take(16);
    const std::string_view text = in.Rest();

    CheckList(text, count);
    CheckFormattedRecord(values, count);
    CheckAddressRange(text, values);
    CheckDevice(text, ram);
    CheckDeviceRange(values, ram);
    return 0;
}
