/*
 * Converts between system code page bytes and their spelling in the project file. Writing tries
 * UTF-8 first and turns to hexadecimal when the conversion there and back would change the bytes.
 * Reading reverses this: a leading zero byte marks an escaped attribute key, while the object form
 * of a value is unpacked by the caller, which passes its digits to BytesFromHex.
 */
#include "stored_text.h"

#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::string ToHex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xff would be negative and its shifted value would
        // index outside the digit table.
        auto byte = static_cast<unsigned char>(c);
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0f];
    }
    return hex;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The length of the sequence that starts with lead, or 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 are left out because they could only start overlong forms; leads above 0xf4
    // would go past U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = SequenceLength(lead);
        // The length test comes before the inner loop, which would otherwise read past the end of
        // a cut-off sequence.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the payload bits of the lead: for length 3 it is 0x0f. The bytes e2 82 ac
        // give 2, then 0x82, then 0x20ac.
        std::uint32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3f);
        }
        // Two-byte overlong forms need no test here, since SequenceLength has refused their leads.
        bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        bool surrogate = code >= 0xd800 && code <= 0xdfff;
        if (overlong || surrogate || code > 0x10ffff) {
            return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::string> PlainSpelling(std::string_view systemText) {
    if (systemText.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string utf8 = platform::SystemToUtf8(systemText);
    // Both tests are needed: the first refuses a malformed conversion, the second one that lost or
    // replaced a character and so would not restore the same bytes.
    if (!IsWellFormedUtf8(utf8) || platform::Utf8ToSystem(utf8) != systemText) {
        return std::nullopt;
    }
    return utf8;
}

nlohmann::ordered_json TextToJson(std::string_view systemText) {
    if (std::optional<std::string> plain = PlainSpelling(systemText)) {
        return *plain;
    }
    nlohmann::ordered_json bytes = nlohmann::ordered_json::object();
    bytes[kBytesMember] = ToHex(systemText);
    return bytes;
}

std::string NameToJsonKey(std::string_view systemText) {
    if (std::optional<std::string> plain = PlainSpelling(systemText)) {
        return *plain;
    }
    // Built by count, because a "\0" literal would be taken as an empty C string and the marker
    // would be lost.
    return std::string(1, '\0') + ToHex(systemText);
}

std::string TextFromUtf8(std::string_view utf8) {
    return platform::Utf8ToSystem(utf8);
}

std::optional<std::string> BytesFromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // The even length checked above makes i + 1 valid. The digits "c0" give 12 and 0, so the
        // byte is 192.
        int high = HexValue(hex[i]);
        int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::optional<std::string> NameFromJsonKey(std::string_view key) {
    if (key.empty() || key[0] != '\0') {
        return TextFromUtf8(key);
    }
    return BytesFromHex(key.substr(1));
}
