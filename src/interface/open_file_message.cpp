/*
 * Turns a path into a fixed-size block of rotated bytes and back. Encoding rotates left and
 * decoding rotates right by the same constant, so both directions must change together. Input that
 * breaks the format gives no value rather than a shortened path.
 */
#include "interface/open_file_message.h"

#include <cstring>

namespace {

std::uint8_t RotateLeft(std::uint8_t byte, unsigned bits) {
    // The shift works on an int, and the cast drops what passes bit 7: 0x41 by 3 gives 0x208 |
    // 0x02, cut to 0x0A.
    return static_cast<std::uint8_t>((byte << bits) | (byte >> (8 - bits)));
}

std::uint8_t RotateRight(std::uint8_t byte, unsigned bits) {
    return static_cast<std::uint8_t>((byte >> bits) | (byte << (8 - bits)));
}

}  // namespace

std::optional<OpenFileMessage> EncodeOpenFileMessage(std::string_view path) {
    // At most 271 characters fit, and an inner zero would end the decoded path early.
    if (path.size() >= kOpenFileMessageSize || path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    OpenFileMessage message{};
    std::memcpy(message.data(), path.data(), path.size());
    for (std::uint8_t& byte : message) {
        byte = RotateLeft(byte, kOpenFileMessageRotation);
    }
    return message;
}

std::optional<std::string> DecodeOpenFileMessage(const void* data, std::size_t size) {
    if (data == nullptr || size != kOpenFileMessageSize) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::string path;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint8_t byte = RotateRight(bytes[i], kOpenFileMessageRotation);
        if (byte == 0) {
            return path;
        }
        path += static_cast<char>(byte);
    }
    return std::nullopt;
}
