// The messages that refuse a typed value: each names the field, says what was wrong and which
// forms are accepted, and that the stored value stays as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An address or length of the linker or target page: decimal or 0x hexadecimal, 32 bits.
std::string AddressRefusal(std::string_view field, std::string_view text);
// A start or size of the simulator's memory list: hexadecimal, "0x" optional, 32 bits.
std::string HexNumberRefusal(std::string_view field, std::string_view text);
// The clock in MHz: a number above zero.
std::string ClockRefusal(std::string_view text);
// A linker symbol.
std::string SymbolRefusal(std::string_view field, std::string_view text);
// A typed path holding characters no path may hold.
std::string PathRefusal(std::string_view field, std::string_view refused);
// A file name holding characters Windows forbids in one.
std::string FileNameRefusal(std::string_view field, std::string_view refused);
// A file name ending with a dot or a blank.
std::string FileNameEndRefusal(std::string_view field);
// Server options longer than the configurator's field holds.
std::string ServerOptionsRefusal(std::size_t length);
