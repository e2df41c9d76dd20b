// Addresses and lengths as the user types them into the pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads text as a hexadecimal number with "0x" (or "0X") in front, or as a decimal one, into out.
// 0 on success, also for an empty text, which leaves out unchanged. A text that is neither, or
// whose value does not fit in 32 bits, gives 5 when which is nonzero, else 4, and leaves out
// unchanged.
int ParseNumber(std::string_view text, int which, std::uint32_t* out);

// An address or length as the pages show it: "0x" and eight hexadecimal digits ("0x00010000").
std::string AddressText(std::uint32_t value);
