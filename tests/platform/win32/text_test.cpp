// Texts in code page 936, the code page that the build writes its literals in.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// The system-side bytes in the cases below are code page 936 text, so a process running in another
// code page shows up here by its number.
TEST(TextTest, RunsInCodePage936) {
    EXPECT_EQ(GetACP(), 936u);
}

TEST(TextTest, LiteralsAreCodePage936Bytes) {
    // Two characters make four bytes in code page 936; a literal stored as UTF-8 would have six
    // and fail.
    EXPECT_EQ(std::string("中文"), "\xD6\xD0\xCE\xC4");
}

struct TextCase {
    const char* system;
    const char* utf8;
};

class TextConversionTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConversionTest, ConvertsBothWays) {
    // Each pair is checked in both directions, so a case must convert back without loss.
    EXPECT_EQ(platform::SystemToUtf8(GetParam().system), GetParam().utf8);
    EXPECT_EQ(platform::Utf8ToSystem(GetParam().utf8), GetParam().system);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextConversionTest,
                         ::testing::Values(TextCase{"", ""}, TextCase{"plain ascii", "plain ascii"},
                                           TextCase{"\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
                                           TextCase{"\xB1\xE0\xD2\xEB: main.c(12)",
                                                    "\xE7\xBC\x96\xE8\xAF\x91: main.c(12)"}));

TEST(TextTest, EmbeddedZerosSurvive) {
    // The explicit length of 3 keeps the zero and the b; without it the string would end after the
    // a.
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(platform::SystemToUtf8(withZero), withZero);
    EXPECT_EQ(platform::Utf8ToSystem(withZero), withZero);
}

}  // namespace
