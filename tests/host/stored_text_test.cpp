#include "stored_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WellFormedUtf8, TellsSequencesFromMalformedBytes) {
    struct Case {
        const char* text;
        bool wellFormed;
    } const cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"\xc3\xa9", true},                  // é
        {"\xe4\xb8\xad\xe6\x96\x87", true},  // 中文
        {"\xf0\x9f\x98\x80", true},          // U+1F600
        {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF
        {"\x80", false},                     // a continuation byte alone
        {"\xc3", false},                     // cut short
        {"\xc3\x28", false},                 // continuation missing
        {"\xc0\xaf", false},                 // overlong "/"
        {"\xe0\x80\xaf", false},             // overlong, three bytes
        {"\xf0\x80\x80\xaf", false},         // overlong, four bytes
        {"\xed\xa0\x80", false},             // a surrogate
        {"\xf4\x90\x80\x80", false},         // above U+10FFFF
        {"\xff", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << testing::PrintToString(c.text);
    }
}

TEST(StoredText, HexadecimalDigitsComeInPairs) {
    EXPECT_EQ(BytesFromHex("00ff7Fa0"), std::string("\x00\xff\x7f\xa0", 4));
    EXPECT_EQ(BytesFromHex(""), std::string());
    EXPECT_FALSE(BytesFromHex("abc"));
    EXPECT_FALSE(BytesFromHex("zz"));
    EXPECT_FALSE(BytesFromHex("0x"));
}

TEST(StoredText, OnlyTextsThatComeBackArePlain) {
    EXPECT_EQ(TextToJson("Debug"), "Debug");
    // A lead byte without its second byte is no text in any code page.
    nlohmann::ordered_json bytes = TextToJson("A\x81");
    ASSERT_TRUE(bytes.is_object()) << bytes.dump();
    EXPECT_EQ(bytes[kBytesMember], "4181");
    EXPECT_EQ(NameToJsonKey("Name"), "Name");
    EXPECT_EQ(NameToJsonKey("\xfe"), std::string("\0fe", 3));
    EXPECT_EQ(NameFromJsonKey(std::string("\0fe", 3)), "\xfe");
    EXPECT_EQ(NameFromJsonKey("Name"), "Name");
    EXPECT_FALSE(NameFromJsonKey(std::string("\0f", 2)));
}

}  // namespace
