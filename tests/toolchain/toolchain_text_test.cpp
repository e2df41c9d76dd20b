// The store's records text read without the store: which record a name picks, and how short,
// long and empty records read.
#include "toolchain/toolchain_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolchainText, RecordsReadFieldByField) {
    struct Case {
        const char* record;
        // Filled by position in the rows below, so the order of the members in ToolchainRecord
        // matters here.
        ToolchainRecord fields;
    };
    const Case cases[] = {
        {"A|x|y|inc1?inc2|bin1?bin2|z", {"A", "x", "y", "inc1?inc2", "bin1?bin2", "z"}},
        {"A|x", {"A", "x", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
        {"|||||", {"", "", "", "", "", ""}},
        {"A|||inc|bin|", {"A", "", "", "inc", "bin", ""}},
        // Fields after the sixth are not read.
        {"A|1|2|3|4|5|6|7", {"A", "1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        const ToolchainRecord record = ParseToolchainRecord(c.record);
        // Compared one by one, so that a failure names the field that differs.
        EXPECT_EQ(record.name, c.fields.name) << c.record;
        EXPECT_EQ(record.field1, c.fields.field1) << c.record;
        EXPECT_EQ(record.field2, c.fields.field2) << c.record;
        EXPECT_EQ(record.includeFolders, c.fields.includeFolders) << c.record;
        EXPECT_EQ(record.binFolders, c.fields.binFolders) << c.record;
        EXPECT_EQ(record.field5, c.fields.field5) << c.record;
    }
}

// Of two records with the same name the earlier one is picked. A "*" at the start makes an empty
// first record, which an empty name then finds, giving empty bin folders. A "*" at the end makes
// none, so with "B||||binB|*" the empty name matches nothing and falls back to B. Only an empty
// text yields no record.
TEST(ToolchainText, PicksTheFirstRecordOfTheNameOrTheFirstRecord) {
    struct Case {
        const char* text;
        const char* name;
        const char* binFolders;  // of the record picked; null for none
    };
    const Case cases[] = {
        {"A|x|y|inc|binA|z*B|x|y||binB|z", "B", "binB"},
        {"A|x|y|inc|binA|z*B|x|y||binB|z", "C", "binA"},
        {"A||||first|*A||||second|", "A", "first"},
        {"*B||||binB|", "B", "binB"},
        {"*B||||binB|", "", ""},
        {"B||||binB|*", "", "binB"},
        {"", "A", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<ToolchainRecord> record = FindToolchainRecord(c.text, c.name);
        // Fatal on a mismatch, so the comparison below runs only when a record was expected and
        // binFolders is not null.
        ASSERT_EQ(record.has_value(), c.binFolders != nullptr) << c.text;
        if (record) {
            EXPECT_EQ(record->binFolders, c.binFolders) << c.text << " for " << c.name;
        }
    }
}

}  // namespace
