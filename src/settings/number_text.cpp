/*
 * Converts between the number text of the pages and 32-bit values, refusing bad digits and
 * overflow with an error code.
 */
#include "settings/number_text.h"

#include <cstdio>

namespace {

int Digit(char c, bool hexadecimal) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hexadecimal) {
        const char lower = static_cast<char>(c | 0x20);
        if (lower >= 'a' && lower <= 'f') {
            return lower - 'a' + 10;
        }
    }
    return -1;
}

}  // namespace

int ParseNumber(std::string_view text, int which, std::uint32_t* out) {
    const int refused = which != 0 ? 5 : 4;
    // A bare "0x" is too short to count as hexadecimal, so it is read as decimal and refused at
    // the "x".
    const bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x';
    if (hexadecimal) {
        text.remove_prefix(2);
    }
    const unsigned base = hexadecimal ? 16 : 10;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = Digit(c, hexadecimal);
        if (digit < 0) {
            return refused;
        }
        value = value * base + static_cast<unsigned>(digit);
        // Checking after each digit keeps the 64-bit sum from wrapping: "4294967296" is refused at
        // its last digit.
        if (value > UINT32_MAX) {
            return refused;
        }
    }
    if (!text.empty() && out != nullptr) {
        *out = static_cast<std::uint32_t>(value);
    }
    return 0;
}

std::string AddressText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}
