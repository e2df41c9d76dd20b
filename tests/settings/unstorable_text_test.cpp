#include <gtest/gtest.h>

#include "settings/unstorable_text.h"

namespace {

TEST(UnstorableText, TheMessageNamesEachCharacterByItsCodePoint) {
    EXPECT_EQ(UnstorableTextMessage({0xD0}), "项目的文本不能保存这些字符，未接受：U+00D0");
    EXPECT_EQ(UnstorableTextMessage({0xD0, 0x1F600}),
              "项目的文本不能保存这些字符，未接受：U+00D0 U+1F600");
}

}  // namespace
