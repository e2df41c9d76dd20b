#include <gtest/gtest.h>

#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

// The literals are in the system code page of each build: UTF-8 on Linux, code page 936 under
// Windows, where the second byte of 奬 (8A 5C) is a "\" and that of 億 (83 7C) a "|".
TEST(CharacterScan, FindsOnlySeparatorsThatAreCharactersOfTheirOwn) {
    const std::string text = "C:\\奬|億\\a";
    const std::size_t bar = std::string("C:\\奬").size();
    const std::size_t last = text.size() - 2;
    EXPECT_EQ(platform::FindCharacter(text, "|"), bar);
    EXPECT_EQ(platform::FindCharacter(text, "\\", 3), last);
    EXPECT_EQ(platform::FindCharacter(text, "|\\"), 2u);
    EXPECT_EQ(platform::FindLastCharacter(text, "|"), bar);
    EXPECT_EQ(platform::FindLastCharacter(text, "\\"), last);
    EXPECT_EQ(platform::FindCharacter("奬億", "\\|"), std::string_view::npos);
    EXPECT_EQ(platform::FindLastCharacter("奬億", "\\|"), std::string_view::npos);
    EXPECT_FALSE(platform::HoldsCharacter("奬億", "\\|<>"));
    EXPECT_TRUE(platform::HoldsCharacter("奬>", ">"));
    EXPECT_TRUE(platform::EndsWithCharacter("c:\\", '\\'));
    EXPECT_FALSE(platform::EndsWithCharacter("c:\\奬", '\\'));
    EXPECT_FALSE(platform::EndsWithCharacter("", '\\'));
}

TEST(CharacterScan, PathsAreCutAtWholeSeparators) {
    EXPECT_EQ(platform::FolderOf("C:\\奬\\億\\a.c"), "C:\\奬\\億");
    EXPECT_EQ(platform::FolderOf("C:\\p\\奬"), "C:\\p");
    EXPECT_EQ(platform::FileNameOf("C:\\p\\奬"), "奬");
    EXPECT_EQ(platform::FileNameOf("奬"), "奬");
    EXPECT_EQ(platform::FolderOf("奬", platform::PathStyle::kWindows), "");
}

TEST(CharacterScan, CommandLinesQuoteAndSplitWholeCharacters) {
    EXPECT_EQ(platform::QuotedText("C:\\奬"), "\"C:\\奬\"");
    EXPECT_EQ(platform::QuotedText("C:\\奬\\"), "\"C:\\奬\\\\\"");
    EXPECT_EQ(platform::SplitCommandLine("prog \"C:\\奬\" -I\"億\" next"),
              (std::vector<std::string>{"prog", "C:\\奬", "-I億", "next"}));
}

}  // namespace
