/*
 * Rewrites a bar-separated filter in one pass, then pads its end.
 */
#include "platform/win32/file_filter.h"

namespace platform::win32 {

std::string NulSeparatedFilter(std::string_view filter) {
    std::string result;
    for (char c : filter) {
        result += c == '|' ? '\0' : c;
    }
    if (result.empty()) {
        return result;
    }
    // Adds only what is missing: "A|*.a" gains two zeros, "A|*.a|" one.
    while (result.size() < 2 || result[result.size() - 1] != '\0' ||
           result[result.size() - 2] != '\0') {
        result += '\0';
    }
    return result;
}

}  // namespace platform::win32
