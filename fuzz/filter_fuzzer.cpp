// Drives the diagnostic filter, with the patterns the build passes, over any tool output.
//
// Input: one byte of base-folder length, the base folder, and the rest is the tool's output.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "regexp/diagnostic_filter.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t baseLength = size > 0 ? data[0] : 0;
    if (baseLength + 1 > size) {
        baseLength = size > 0 ? size - 1 : 0;
    }
    const std::string base(reinterpret_cast<const char*>(data) + (size > 0), baseLength);
    const std::size_t offset = size > 0 ? 1 + baseLength : 0;
    std::vector<char> text(data + offset, data + size);  // exact size: reads past it show

    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), base);
    const bool ran = filter.Run("^[^\n]*\n", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
                                "error:", "warning:");
    const std::string_view input(text.data(), text.size());
    const std::string& result = filter.Result();

    Check(ran == !text.empty());

    // Lines cut by an expression that means the same but that the filter does not know take
    // every check, one by one: the same result and counts.
    DiagnosticFilter checked(text.data(), static_cast<int>(text.size()), base);
    Check(checked.Run("^[^\n]*[\n]", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
                      "error:", "warning:") == ran);
    Check(checked.Result() == filter.Result() && checked.Errors() == filter.Errors() &&
          checked.Warnings() == filter.Warnings());
    Check(filter.Errors() >= 0 && filter.Warnings() >= 0);
    Check(result.size() + 1 <= filter.ResultCapacity() || text.empty());

    // Every line is kept and counted at most once, the last one also without a line feed.
    std::size_t lines = 0;
    for (std::size_t at = 0; at < input.size(); ++lines) {
        const std::size_t feed = input.find('\n', at);
        at = feed == std::string_view::npos ? input.size() : feed + 1;
    }
    Check(static_cast<std::size_t>(filter.Errors() + filter.Warnings()) <= lines);
    if (!Contains(base, "\n")) {
        Check(std::count(result.begin(), result.end(), '\n') ==
              std::count(input.begin(), input.end(), '\n'));
    }

    // Without a location or a relative folder, nothing changes.
    if (!Contains(input, ":") && !Contains(input, ".\\")) {
        Check(result == input);
    }
    return 0;
}
