// How the texts of the project tree are spelled in the project file.
//
// Names and values are bytes in the system code page. The file holds them as UTF-8 strings when
// that spelling gives the same bytes back; any other text is held as its bytes in hexadecimal, so
// that every text comes back exactly:
//   a value or an element name:  {"bytes": "c0ff"}
//   an attribute name:           the key "\u0000" followed by the hexadecimal digits
// No real text starts with a zero byte, so neither form can be mistaken for a plain string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The member that holds a text's bytes.
inline constexpr const char* kBytesMember = "bytes";

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

// The UTF-8 spelling of a system text when it comes back byte for byte; none otherwise.
std::optional<std::string> PlainSpelling(std::string_view systemText);

// The file's form of a value or an element name: a string, or the object of its bytes.
nlohmann::ordered_json TextToJson(std::string_view systemText);
// The file's form of an attribute name: the name, or "\u0000" and its bytes.
std::string NameToJsonKey(std::string_view systemText);

// The system text of a file's string (UTF-8).
std::string TextFromUtf8(std::string_view utf8);
// The bytes spelled by hexadecimal digits; none when the count is odd or a digit is not one.
std::optional<std::string> BytesFromHex(std::string_view hex);
// The system text of an attribute key; none when an escaped key is malformed.
std::optional<std::string> NameFromJsonKey(std::string_view key);
