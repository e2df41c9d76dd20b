#include "builder/command_log_format.h"

#include <algorithm>
#include <vector>

#include "builder/command_hash.h"

namespace {

// The checksum, a blank, the hash, a blank, the time, a blank.
constexpr std::size_t kChecksumDigits = 8;
constexpr std::size_t kNumberDigits = 16;
constexpr std::size_t kPayloadAt = kChecksumDigits + 1;
constexpr std::size_t kNameAt = kPayloadAt + 2 * (kNumberDigits + 1);

constexpr char kDigits[] = "0123456789abcdef";

void PutHex(std::string& out, std::uint64_t value, std::size_t digits) {
    for (std::size_t i = digits; i-- > 0;) {
        out += kDigits[(value >> (4 * i)) & 0xF];
    }
}

// The number that text writes in lower-case hexadecimal digits; false for any other character.
bool ReadHex(std::string_view text, std::uint64_t& value) {
    value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return true;
}

std::uint32_t Checksum(std::string_view payload) {
    return static_cast<std::uint32_t>(CommandHash(payload));
}

bool Recordable(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// One line without its line end; false when it is no sound record.
bool ReadLine(std::string_view line, std::string_view& name, CommandRecord& record) {
    if (line.size() <= kNameAt || line[kChecksumDigits] != ' ' ||
        line[kPayloadAt + kNumberDigits] != ' ' || line[kNameAt - 1] != ' ') {
        return false;
    }
    std::uint64_t checksum = 0;
    std::uint64_t time = 0;
    if (!ReadHex(line.substr(0, kChecksumDigits), checksum) ||
        checksum != Checksum(line.substr(kPayloadAt)) ||
        !ReadHex(line.substr(kPayloadAt, kNumberDigits), record.hash) ||
        !ReadHex(line.substr(kPayloadAt + kNumberDigits + 1, kNumberDigits), time)) {
        return false;
    }
    record.time.ticks = static_cast<std::int64_t>(time);
    name = line.substr(kNameAt);
    return Recordable(name);
}

}  // namespace

CommandLogContents ReadCommandLog(std::string_view text) {
    CommandLogContents contents;
    if (!text.starts_with(kCommandLogHeader)) {
        return contents;
    }
    contents.known = true;
    for (std::size_t at = kCommandLogHeader.size(); at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            ++contents.damaged;  // cut off while it was written
            break;
        }
        std::string_view name;
        CommandRecord record;
        if (ReadLine(text.substr(at, end - at), name, record)) {
            contents.records.insert_or_assign(std::string(name), record);
        } else {
            ++contents.damaged;
        }
        at = end + 1;
    }
    return contents;
}

std::string CommandLogLine(std::string_view name, const CommandRecord& record) {
    if (!Recordable(name)) {
        return {};
    }
    std::string payload;
    payload.reserve(kNameAt - kPayloadAt + name.size());
    PutHex(payload, record.hash, kNumberDigits);
    payload += ' ';
    PutHex(payload, static_cast<std::uint64_t>(record.time.ticks), kNumberDigits);
    payload += ' ';
    payload += name;
    std::string line;
    line.reserve(kPayloadAt + payload.size() + 1);
    PutHex(line, Checksum(payload), kChecksumDigits);
    line += ' ';
    line += payload;
    line += '\n';
    return line;
}

std::size_t CommandLogLineSize(std::string_view name) {
    return kNameAt + name.size() + 1;
}

std::string CompactCommandLog(const CommandRecords& records) {
    std::vector<const CommandRecords::value_type*> sorted;
    sorted.reserve(records.size());
    for (const auto& entry : records) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    std::string text(kCommandLogHeader);
    for (const auto* entry : sorted) {
        text += CommandLogLine(entry->first, entry->second);
    }
    return text;
}
