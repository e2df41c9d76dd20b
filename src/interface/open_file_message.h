// The open-file message: the path that the plug-in asks the host's editor to open, sent to the
// host's main window as the data of a data-copy message (tag 0). Every byte of the 272-byte block
// is rotated within itself so that the host can tell the block from other data-copy traffic; the
// host rotates back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr std::size_t kOpenFileMessageSize = 272;
constexpr unsigned kOpenFileMessageRotation = 3;  // bits, to the left when encoding

using OpenFileMessage = std::array<std::uint8_t, kOpenFileMessageSize>;

// The block for a path: the path, a terminating zero and zeros to the end, each byte rotated.
// None when the path does not fit with its terminating zero.
std::optional<OpenFileMessage> EncodeOpenFileMessage(std::string_view path);

// The path of a received block; none when the block has the wrong size or no terminating zero.
std::optional<std::string> DecodeOpenFileMessage(const void* data, std::size_t size);
