// The system code page on Linux is UTF-8, so its texts need no conversion.
#include "platform/platform.h"

namespace platform {

std::string SystemToUtf8(std::string_view text) {
    return std::string(text);
}

std::string Utf8ToSystem(std::string_view text) {
    return std::string(text);
}

std::size_t CharacterSize(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut short, or broken by a byte that does not continue it, ends early.
    std::size_t length = 1;
    while (length < size && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace platform
