/*
 * Turns the store's text into records by cutting it first into records and then into fields, and
 * picks one by name.
 */
#include "toolchain/toolchain_text.h"

#include <algorithm>
#include <string>
#include <vector>

ToolchainRecord ParseToolchainRecord(std::string_view record) {
    std::vector<std::string> fields = SplitText(record, "|");
    // Padding to six makes the indexes below valid: "A|x" gives "A", "x" and four empty fields.
    fields.resize(std::max<std::size_t>(fields.size(), 6));
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

std::optional<ToolchainRecord> FindToolchainRecord(std::string_view text, std::string_view name) {
    const std::vector<std::string> records = SplitText(text, "*");
    for (const std::string& record : records) {
        ToolchainRecord parsed = ParseToolchainRecord(record);
        if (parsed.name == name) {
            return parsed;
        }
    }
    if (records.empty()) {
        return std::nullopt;
    }
    // Reached when no name matched, so an unknown toolchain name still yields a usable candidate.
    return ParseToolchainRecord(records.front());
}
