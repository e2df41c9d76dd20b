#include "config/value_checks.h"

#include <cmath>
#include <cstdlib>

#include "platform/platform.h"

namespace value_check {

namespace {

int DigitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16) {
        const char lower = static_cast<char>(c | 0x20);
        if (lower >= 'a' && lower <= 'f') {
            return lower - 'a' + 10;
        }
    }
    return -1;
}

bool HasHexPrefix(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x';
}

// Digits of base that fit in 32 bits; at least one.
std::optional<std::uint32_t> Digits(std::string_view digits, unsigned base) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(digit);
        if (value > UINT32_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AddOnce(std::string& found, char c) {
    if (found.find(c) == std::string::npos) {
        found += c;
    }
}

}  // namespace

std::optional<std::uint32_t> Address(std::string_view text) {
    if (HasHexPrefix(text)) {
        return Digits(text.substr(2), 16);
    }
    return Digits(text, 10);
}

std::optional<std::uint32_t> HexNumber(std::string_view text) {
    return Digits(HasHexPrefix(text) ? text.substr(2) : text, 16);
}

std::optional<double> PositiveNumber(std::string_view text) {
    // As "%lf" reads it, with nothing but blanks after the number.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return std::nullopt;
    }
    while (*end == ' ' || *end == '\t') {
        ++end;
    }
    if (*end != '\0' || !std::isfinite(value) || !(value > 0)) {
        return std::nullopt;
    }
    return value;
}

bool Symbol(std::string_view text) {
    if (text.empty() || IsDigit(text[0])) {
        return false;
    }
    for (const char c : text) {
        if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '.' && c != '$') {
            return false;
        }
    }
    return true;
}

namespace {

// The single-byte characters of text that refused holds, each once; the bytes of a multi-byte
// character are never taken for one (a trail byte of code page 936 may be "\\" or "|").
template <typename Refused>
std::string SingleByteRefusals(std::string_view text, Refused refused) {
    std::string found;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = platform::CharacterSize(text, at);
        if (size == 1 && refused(static_cast<unsigned char>(text[at]))) {
            AddOnce(found, text[at]);
        }
        at += size != 0 ? size : 1;
    }
    return found;
}

}  // namespace

std::string PathRefusals(std::string_view text) {
    return SingleByteRefusals(text, [](unsigned char c) { return c == '>' || c == '<'; });
}

std::string FileNameRefusals(std::string_view name) {
    return SingleByteRefusals(name, [](unsigned char c) {
        constexpr std::string_view kForbidden = "\\/:*?\"<>|";
        return c < 0x20 || kForbidden.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool EndsWithDotOrBlank(std::string_view name) {
    return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

bool Accepts(settings::Kind kind, std::string_view text) {
    switch (kind) {
        case settings::Kind::Address:
            return Address(text).has_value();
        case settings::Kind::Number:
            return PositiveNumber(text).has_value();
        case settings::Kind::Symbol:
            return text.empty() || Symbol(text);
        case settings::Kind::Path:
            return PathRefusals(text).empty();
        default:
            return true;
    }
}

}  // namespace value_check
