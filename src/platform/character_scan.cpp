#include "platform/character_scan.h"

#include "platform/platform.h"

namespace platform {

namespace {

bool IsOneOf(char c, std::string_view characters) {
    for (const char candidate : characters) {
        if (candidate == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::size_t FindCharacter(std::string_view text, std::string_view characters, std::size_t from) {
    for (std::size_t at = from; at < text.size();) {
        const char c = text[at];
        if (IsOneOf(c, characters)) {
            return at;
        }
        // A byte below 0x80 where a character starts is a character of its own in every code
        // page: only the bytes from 0x80 on may begin a longer one.
        at += static_cast<unsigned char>(c) < 0x80 ? 1 : CharacterSize(text, at);
    }
    return std::string_view::npos;
}

std::size_t FindLastCharacter(std::string_view text, std::string_view characters) {
    // A text of bytes below 0x80 alone is one character per byte, in every code page: it is read
    // from its end.
    unsigned char bits = 0;
    for (const char c : text) {
        bits |= static_cast<unsigned char>(c);
    }
    if (bits < 0x80) {
        for (std::size_t at = text.size(); at > 0; --at) {
            if (IsOneOf(text[at - 1], characters)) {
                return at - 1;
            }
        }
        return std::string_view::npos;
    }
    std::size_t last = std::string_view::npos;
    for (std::size_t at = FindCharacter(text, characters); at != std::string_view::npos;
         at = FindCharacter(text, characters, at + 1)) {
        last = at;
    }
    return last;
}

bool EndsWithCharacter(std::string_view text, char c) {
    const std::size_t last = FindLastCharacter(text, std::string_view(&c, 1));
    return last != std::string_view::npos && last + 1 == text.size();
}

}  // namespace platform
