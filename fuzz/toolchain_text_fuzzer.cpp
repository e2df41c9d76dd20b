// Drives the reading of the toolchain store's records text and SplitText, which cuts it: any text
// with any separator, and records written field by field, which must read back as written.
//
// Input: one byte of flags (bit 0: the rest is records to write, fields up to a line feed, six to
// a record, at most 32 records; else bits 1 to 3 give the separator's length), the separator, the
// name looked for up to a line feed, and the rest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "toolchain/toolchain_record.h"
#include "toolchain/toolchain_text.h"

namespace {

std::string Joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        text += n == 0 ? "" : std::string(separator);
        text += pieces[n];
    }
    return text;
}

bool Same(const ToolchainRecord& a, const ToolchainRecord& b) {
    return a.name == b.name && a.field1 == b.field1 && a.field2 == b.field2 &&
           a.includeFolders == b.includeFolders && a.binFolders == b.binFolders &&
           a.field5 == b.field5;
}

// The pieces joined give the text back, less a separator at its end; no piece holds one.
void CheckSplit(std::string_view text, std::string_view separator) {
    const std::vector<std::string> pieces = SplitText(text, separator);
    if (separator.empty()) {
        Check(pieces.size() == (text.empty() ? 0u : 1u), "no separator: the text is one piece");
        Check(pieces.empty() || pieces[0] == text, "the piece is the text");
        return;
    }
    const std::string joined = Joined(pieces, separator);
    Check(joined == text || (!pieces.empty() && joined + std::string(separator) == text) ||
              (pieces.empty() && text.empty()),
          "the pieces make the text");
    for (const std::string& piece : pieces) {
        Check(piece.find(separator) == std::string::npos, "no piece holds a separator");
    }
}

// Any text: the record found is the first of the name, or the first of all.
void CheckAnyText(std::string_view text, std::string_view name) {
    const std::vector<std::string> records = SplitText(text, "*");
    const std::optional<ToolchainRecord> found = FindToolchainRecord(text, name);
    Check(found.has_value() == !records.empty(), "a record exactly when the text holds one");
    if (!found) {
        return;
    }
    const std::string* expected = &records.front();
    for (const std::string& record : records) {
        if (ParseToolchainRecord(record).name == name) {
            expected = &record;
            break;
        }
    }
    Check(Same(*found, ParseToolchainRecord(*expected)),
          "the first record of the name, or the first");
    for (const std::string& record : records) {
        const std::vector<std::string> fields = SplitText(record, "|");
        const ToolchainRecord parsed = ParseToolchainRecord(record);
        const std::string* parts[] = {&parsed.name,           &parsed.field1,     &parsed.field2,
                                      &parsed.includeFolders, &parsed.binFolders, &parsed.field5};
        for (std::size_t n = 0; n < 6; ++n) {
            Check(*parts[n] == (n < fields.size() ? fields[n] : std::string()),
                  "each field in its place");
        }
    }
}

// Records written as the store writes them read back field by field. Each is looked for in all,
// so their number is kept small.
void CheckWrittenRecords(FuzzInput& in) {
    constexpr std::size_t kMaxRecords = 32;
    std::vector<ToolchainRecord> written;
    std::vector<std::string> texts;
    while (!in.Empty() && written.size() < kMaxRecords) {
        std::vector<std::string> fields;
        for (int n = 0; n < 6; ++n) {
            std::string field(in.Until('\n'));
            std::erase(field, '|');
            std::erase(field, '*');
            fields.push_back(std::move(field));
        }
        written.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
        texts.push_back(Joined(fields, "|"));
    }
    const std::string text = Joined(texts, "*");
    for (const ToolchainRecord& record : written) {
        const std::optional<ToolchainRecord> found = FindToolchainRecord(text, record.name);
        Check(found.has_value(), "a written record is found");
        for (const ToolchainRecord& first : written) {
            if (first.name == record.name) {
                Check(Same(*found, first), "the first record of its name, as written");
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    if (flags & 1) {
        CheckWrittenRecords(in);
        return 0;
    }
    const std::string_view separator = in.Take((flags >> 1) & 7);
    const std::string_view name = in.Until('\n');
    const std::string_view text = in.Rest();
    CheckSplit(text, separator);
    CheckAnyText(text, name);
    return 0;
}
