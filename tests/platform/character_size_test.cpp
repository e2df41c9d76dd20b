#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// The literals are in the system code page of each build: UTF-8 on Linux, code page 936 under
// Windows.
TEST(CharacterSize, WholeCharactersOfTheCodePage) {
    const std::string wide = "源";
    const std::string text = "a" + wide + "b";
    EXPECT_EQ(platform::CharacterSize(text, 0), 1u);
    EXPECT_EQ(platform::CharacterSize(text, 1), wide.size());
    EXPECT_GE(wide.size(), 2u);
    EXPECT_EQ(platform::CharacterSize(text, 1 + wide.size()), 1u);
    EXPECT_EQ(platform::CharacterSize(text, text.size()), 0u);
    // A character cut off at the end of the text takes only what is there.
    const std::string cut = "a" + wide.substr(0, 1);
    EXPECT_EQ(platform::CharacterSize(cut, 1), 1u);
}

}  // namespace
