// Finding separators ("|", "\", "<", ">", ";", ...) in stored text.
//
// Stored text is in the system code page: code page 936 under a Chinese Windows, where the second
// byte of a double-byte character (lead byte 0x81-0xFE) may be any byte from 0x40 on, so "奬" is
// 8A 5C and "億" is 83 7C, a "\" and a "|" when read byte by byte. These functions step over whole
// characters (CharacterSize) and so only ever find a separator that is a character of its own. The
// Linux build keeps UTF-8, whose multi-byte characters hold no ASCII byte at all.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The position of the first character from position from on that is one of the bytes of
// characters; npos when there is none. from must be the start of a character.
std::size_t FindCharacter(std::string_view text, std::string_view characters, std::size_t from = 0);

// The position of the last character that is one of the bytes of characters; npos when none is.
std::size_t FindLastCharacter(std::string_view text, std::string_view characters);

// Whether text holds one of characters as a character of its own.
inline bool HoldsCharacter(std::string_view text, std::string_view characters) {
    return FindCharacter(text, characters) != std::string_view::npos;
}

// Whether the last character of text is c.
bool EndsWithCharacter(std::string_view text, char c);

}  // namespace platform
