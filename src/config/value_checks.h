// The checks of a typed value, one per kind of the settings table: what a page accepts into a
// setting, and what the reference host's "set" may share. Each takes the text as the user typed
// it and says whether it can be stored as it is (or what it means, for the numbers); none
// changes the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/settings_table.h"

namespace value_check {

// Address and length: decimal digits, or "0x" (or "0X") and hexadecimal digits, with a value
// that fits in 32 bits. No sign, no blank, nothing else.
std::optional<std::uint32_t> Address(std::string_view text);

// The simulator's start and size: hexadecimal digits with or without "0x" in front ("1000" and
// "0x1000" both 4096), fitting in 32 bits.
std::optional<std::uint32_t> HexNumber(std::string_view text);

// Number (the clock in MHz): one number as "%lf" reads it ("40", "40.5", "4e1"), blanks around
// it allowed, finite and above zero.
std::optional<double> PositiveNumber(std::string_view text);

// Symbol: the characters GNU as lets a symbol hold (ASCII letters, digits, "_", "." and "$"), not
// starting with a digit. An empty text is no symbol.
bool Symbol(std::string_view text);

// Path: the characters of text that no Windows path holds and that would end a stored "<…>"
// form: ">" (and "<"), each once, in the order they first appear; empty for a path to accept.
std::string PathRefusals(std::string_view text);

// File name (without folder): the characters Windows forbids in one (\ / : * ? " < > | and the
// control characters), each once, in the order they first appear.
std::string FileNameRefusals(std::string_view name);
// Whether a file name ends with a dot or a blank, which Windows drops.
bool EndsWithDotOrBlank(std::string_view name);

// Server options: what the configurator's field holds with its terminating zero.
inline constexpr std::size_t kMostServerOptionBytes = 4095;
inline bool ServerOptions(std::string_view text) {
    return text.size() <= kMostServerOptionBytes;
}

// Whether text can be stored as a value of a setting of kind, by the check of that kind:
// Address, Number (a clock, above zero), Symbol (empty: none) and Path (empty: none). Every other
// kind passes here; its page or reader has rules of its own.
bool Accepts(settings::Kind kind, std::string_view text);

}  // namespace value_check
