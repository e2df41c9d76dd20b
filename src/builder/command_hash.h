// A 64-bit hash of a tool's command line, which the command log keeps for each output: any change
// of the text changes it, and it reads eight bytes at a time.
#pragma once

#include <cstdint>
#include <string_view>

// The hash of the exact text; the same on every system.
std::uint64_t CommandHash(std::string_view text);
