// The text that holds the per-user registry on Linux.
//
// One entry a line: a key line names the key that the value lines after it belong to.
//
//     key "Software\\Vexa\\Settings"
//     string "Last project" "Z:\\work\\demo.prj"
//     number "Count" 3
//
// Names and texts are quoted; inside quotes a backslash escapes "\\", "\"", "\n", "\r", "\t"
// and "\xHH" for any other byte below 0x20 and 0x7F. Other bytes stand for themselves. A line that
// does not read as one of the entries is skipped, as are values before the first key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform::posix {

struct RegistryKey {
    std::string name;
    std::vector<RegistryValue> values;  // in the order they were first written
};

std::vector<RegistryKey> ParseRegistry(std::string_view text);
std::string PrintRegistry(const std::vector<RegistryKey>& keys);

// Key and value names compare without regard to the case of ASCII letters, as the Windows
// registry compares them.
bool SameRegistryName(std::string_view a, std::string_view b);

}  // namespace platform::posix
