/*
 * Checks that a path survives encoding into a fixed-size message and decoding again, and that
 * texts too long and malformed messages are refused.
 */
#include "interface/open_file_message.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenFileMessage, RoundTripsAPathAndRotatesEveryByte) {
    std::string path = "Z:\\work\\demo\\main.c";
    std::optional<OpenFileMessage> message = EncodeOpenFileMessage(path);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE((*message)[0], static_cast<std::uint8_t>('Z'));
    EXPECT_EQ(DecodeOpenFileMessage(message->data(), message->size()), path);

    // Bytes above 0x7F, which are negative where char is signed, must come back unchanged too.
    std::string bytes = "\xC4\xE3\xBA\xC3\x80\xFF";
    message = EncodeOpenFileMessage(bytes);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(DecodeOpenFileMessage(message->data(), message->size()), bytes);
}

TEST(OpenFileMessage, RefusesWhatDoesNotFit) {
    // 271 bytes is the longest path that fits; one more is refused rather than cut short.
    EXPECT_TRUE(EncodeOpenFileMessage(std::string(271, 'a')).has_value());
    EXPECT_FALSE(EncodeOpenFileMessage(std::string(272, 'a')).has_value());
    OpenFileMessage full;
    // Rotating the bits of a nonzero byte never gives zero, so the decoder finds no end of text
    // here.
    full.fill(0x5A);  // no zero byte after decoding
    EXPECT_FALSE(DecodeOpenFileMessage(full.data(), full.size()).has_value());
    EXPECT_FALSE(DecodeOpenFileMessage(full.data(), 100).has_value());
    EXPECT_FALSE(DecodeOpenFileMessage(nullptr, kOpenFileMessageSize).has_value());
}

}  // namespace
