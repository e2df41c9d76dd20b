// "SfMem", the simulator's memory areas: read as users and older versions left it, and written
// back so that it reads as the same areas.
#include "debug/simulator_memory.h"

#include <gtest/gtest.h>

// Areas as the failures show them.
static void PrintTo(const StorageRecord& record, std::ostream* out) {
    *out << "(" << record.type << ", 0x" << std::hex << record.start << ", 0x" << record.size
         << std::dec << ", \"" << record.file << "\", " << record.load << ")";
}

namespace {

using Records = std::vector<StorageRecord>;

// A reader that meets a bad piece drops that piece alone and goes on with the next bracket, so one
// damaged area does not cost the user the others.
TEST(SimulatorMemory, StoredValuesReadAsAreas) {
    struct Case {
        const char* name;
        std::string stored;
        Records records;
    };
    // An area needs five fields: type, start, size, file and load flag. Start and size are
    // hexadecimal with or without "0x", and a value beyond 32 bits becomes 0xFFFFFFFF. In
    // "(0,0x1,0x2,a(1).bin,1)" the first closing bracket ends the piece after "a(1", which leaves
    // four fields, so nothing is read.
    const Case cases[] = {
        {"empty", "", {}},
        {"one area",
         "(0,0x20000000,0x00008000,c:\\Data.bin,1)",
         {{0, 0x20000000, 0x8000, "c:\\Data.bin", 1}}},
        // The second area has no file; it is kept, not dropped.
        {"an empty file name",
         "(0,0x20000000,0x00008000,c:\\Data.bin,1)(1,0x00000000,0x00010000,,1)",
         {{0, 0x20000000, 0x8000, "c:\\Data.bin", 1}, {1, 0, 0x10000, "", 1}}},
        {"lower-case digits, no 0x",
         "(1,ff00,10,a b\\c.hex,0)",
         {{1, 0xFF00, 0x10, "a b\\c.hex", 0}}},
        {"junk between areas",
         "(0,0x1,0x2,a,1)junk(7,0x3,0x4,b,0)(7,0x3,0x4,b,0)",
         {{0, 1, 2, "a", 1}, {7, 3, 4, "b", 0}}},
        {"junk numbers",
         "(x,0x1,0x2,a,1)(0,zz,0x2,b,1)(0,0x1,0x2,c,y)(0,0x5,0x6,d,1)",
         {{0, 5, 6, "d", 1}}},
        {"pieces cut short", "(0,0x1,0x2,a)(0,0x1)(0)()((", {}},
        {"the last area without its bracket",
         "(0,0x1,0x2,a,1)(1,0x3,0x4,b,0",
         {{0, 1, 2, "a", 1}, {1, 3, 4, "b", 0}}},
        // A comma ends the file name; the rest of the piece is read as the load flag.
        {"a comma in the name", "(0,0x1,0x2,a,b.bin,1)", {}},
        {"a bracket in the name", "(0,0x1,0x2,a(1).bin,1)", {}},
        {"beyond 32 bits", "(0,0x123456789,0x2,a,1)", {{0, 0xFFFFFFFF, 2, "a", 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadStorageRecords(c.stored), c.records) << c.name;
    }
}

// The written form is fixed: start and size get "0x" and eight upper-case digits, and an empty
// file name leaves two commas side by side. Spaces, square brackets and an opening parenthesis in
// a name survive the trip.
TEST(SimulatorMemory, AreasRoundTrip) {
    const Records records = {
        {0, 0x20000000, 0x8000, "c:\\Data.bin", 1},
        {1, 0, 0x10000, "", 1},
        {3, 0xFFFFFFFF, 0, "d:\\sim [x86]\\rom (image.hex", 0},
    };
    const std::string stored = FormatStorageRecords(records);
    EXPECT_EQ(stored,
              "(0,0x20000000,0x00008000,c:\\Data.bin,1)(1,0x00000000,0x00010000,,1)"
              "(3,0xFFFFFFFF,0x00000000,d:\\sim [x86]\\rom (image.hex,0)");
    EXPECT_EQ(ReadStorageRecords(stored), records);
    EXPECT_EQ(FormatStorageRecords({}), "");
}

// Forty areas with differing types, starts and names show that neither direction stops at a
// smaller limit or changes the order. The last one starts at 0x27000.
TEST(SimulatorMemory, ManyAreasAreAllKept) {
    Records records;
    for (std::uint32_t i = 0; i < 40; ++i) {
        records.push_back({static_cast<int>(i % 2), i * 0x1000, 0x100, "f" + std::to_string(i), 1});
    }
    EXPECT_EQ(ReadStorageRecords(FormatStorageRecords(records)), records);
}

TEST(SimulatorMemory, LoadFileNamesTheStoredFormCannotHoldAreTold) {
    struct Case {
        std::string name;
        LoadFileName check;
    };
    // The longest name that fits has 259 characters. A comma or a closing parenthesis would end
    // the field early when read, while an opening one does no harm.
    const Case cases[] = {
        {"", LoadFileName::Storable},
        {"c:\\sim [x86]\\data (1.bin", LoadFileName::Storable},
        {"c:\\Program Files (x86)\\data.bin", LoadFileName::Unstorable},
        {std::string(259, 'n'), LoadFileName::Storable},
        {std::string(260, 'n'), LoadFileName::TooLong},
        {"c:\\a,b.bin", LoadFileName::Unstorable},
        {"c:\\a)b.bin", LoadFileName::Unstorable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckLoadFileName(c.name), c.check) << c.name;
        // Ties the check to the reader and the writer: a name reported as storable must really
        // come back unchanged.
        if (c.check == LoadFileName::Storable) {
            const Records one = {{0, 1, 2, c.name, 1}};
            EXPECT_EQ(ReadStorageRecords(FormatStorageRecords(one)), one) << c.name;
        }
    }
}

}  // namespace
