// The stored form of path lists, read into entries and written back.
#include <gmock/gmock.h>

#include "settings/path_list_text.h"

namespace {

using Entries = std::vector<std::string>;

TEST(PathListText, StoredListsGiveTheirEntries) {
    struct Case {
        const char* stored;
        Entries entries;
    };
    const Case cases[] = {
        {"", {}},
        {".\\inc", {".\\inc"}},
        {".\\inc|C:\\lib\\inc|", {".\\inc", "C:\\lib\\inc"}},  // the stored form
        {"a|b", {"a", "b"}},                                   // no closing "|"
        {"a;b;c", {"a", "b", "c"}},                            // an older project's list
        {"a;b;c;", {"a", "b", "c"}},
        {"a||b|", {"a", "", "b"}},  // an empty entry between two others stays one
        {"|", {""}},
        {"a;b|c|", {"a;b", "c"}},  // with a "|", only "|" separates
        {"src\\頭文件|lib|", {"src\\頭文件", "lib"}},
        // The second byte of this character is "|" in code page 936.
        {"src\\東|lib|", {"src\\東", "lib"}},
        {"src\\東;lib", {"src\\東", "lib"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitPathList(c.stored), c.entries) << c.stored;
    }
}

TEST(PathListText, EveryEntryIsFollowedByTheSeparator) {
    EXPECT_EQ(JoinPathList({}), "");
    EXPECT_EQ(JoinPathList({".\\inc", "C:\\lib\\inc"}), ".\\inc|C:\\lib\\inc|");
    EXPECT_EQ(JoinPathList({"a", "", "b"}), "a||b|");
}

TEST(PathListText, LongListsAndLongPathsComeBackWhole) {
    Entries entries;
    for (int i = 0; i < 500; ++i) {
        entries.push_back(".\\inc\\" + std::to_string(i));
    }
    entries.push_back("C:\\" + std::string(256, 'p'));  // 259 characters
    entries.push_back("C:\\" + std::string(257, 'q'));  // 260
    EXPECT_EQ(SplitPathList(JoinPathList(entries)), entries);
}

}  // namespace
