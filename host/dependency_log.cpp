#include "dependency_log.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

namespace {

constexpr std::uint8_t kPathRecord = 1;
constexpr std::uint8_t kDepsRecord = 2;
constexpr std::size_t kRecordHead = 8;  // size and checksum

constexpr std::uint8_t kRetiredRecord = 0xFD;  // every bit of kDepsRecord changed

// FNV-1a over the payload: cheap, and any changed or lost byte changes it. A retired record keeps
// the checksum it had, so it is taken with the kind byte it had.
std::uint32_t Checksum(std::string_view payload, bool retired = false) {
    std::uint32_t hash = 2166136261u;
    if (payload.empty()) {
        return hash;
    }
    hash = (hash ^ (retired ? kDepsRecord : static_cast<unsigned char>(payload[0]))) * 16777619u;
    for (const char c : payload.substr(1)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// Lowest byte first on any machine: 300 becomes 2C 01 00 00.
void PutNumber(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

std::uint32_t NumberAt(std::string_view bytes, std::size_t at) {
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t{byte[0]} | std::uint32_t{byte[1]} << 8 | std::uint32_t{byte[2]} << 16 |
           std::uint32_t{byte[3]} << 24;
}

void PutRecord(std::string& out, std::string_view payload) {
    PutNumber(out, static_cast<std::uint32_t>(payload.size()));
    PutNumber(out, Checksum(payload));
    out.append(payload);
}

}  // namespace

DependencyLog DependencyLog::Read(std::string_view bytes) {
    return Scan(bytes, true);
}

DependencyLog DependencyLog::Check(std::string_view bytes) {
    return Scan(bytes, false);
}

DependencyLog DependencyLog::Scan(std::string_view bytes, bool keep) {
    DependencyLog log;
    // Without the records, the paths are only told apart and counted.
    std::unordered_set<std::string_view> paths;
    std::size_t pathCount = 0;
    if (!bytes.starts_with(kHeader)) {
        log.size_ = 0;
        log.damage_ = "it does not begin as a dependency log does";
        return log;
    }
    std::size_t at = kHeader.size();
    while (at < bytes.size()) {
        if (bytes.size() - at < kRecordHead) {
            log.damage_ = "a record is cut off";
            break;
        }
        const std::uint32_t size = NumberAt(bytes, at);
        if (size == 0 || size > bytes.size() - at - kRecordHead) {
            log.damage_ = size == 0 ? "a record is empty" : "a record is cut off";
            break;
        }
        const std::string_view payload = bytes.substr(at + kRecordHead, size);
        const std::uint8_t kind = static_cast<std::uint8_t>(payload[0]);
        if (Checksum(payload, kind == kRetiredRecord) != NumberAt(bytes, at + 4)) {
            log.damage_ = "a record does not match its checksum";
            break;
        }
        if (kind == kRetiredRecord) {
            // A later record replaced it; where that is lost, the source has no record.
        } else if (kind == kPathRecord && !keep) {
            if (!paths.insert(payload.substr(1)).second) {
                log.damage_ = "a path is recorded twice";
                break;
            }
            ++pathCount;
        } else if (kind == kPathRecord) {
            const auto [known, added] = log.numbers_.try_emplace(
                std::string(payload.substr(1)), static_cast<std::uint32_t>(log.paths_.size()));
            if (!added) {
                log.damage_ = "a path is recorded twice";
                break;
            }
            log.paths_.push_back(known->first);
            ++pathCount;
        } else if (kind == kDepsRecord && size >= 9 && (size - 9) % 4 == 0 &&
                   NumberAt(payload, 5) == (size - 9) / 4) {
            const std::uint32_t source = NumberAt(payload, 1);
            const std::uint32_t count = NumberAt(payload, 5);
            std::vector<std::uint32_t> prerequisites;
            prerequisites.reserve(keep ? count : 0);
            bool known = source < pathCount;
            for (std::uint32_t i = 0; known && i < count; ++i) {
                const std::uint32_t number = NumberAt(payload, 9 + 4 * std::size_t{i});
                known = number < pathCount;
                if (known && keep) {
                    prerequisites.push_back(number);
                }
            }
            if (!known) {
                log.damage_ = "a record names a path that is not recorded";
                break;
            }
            if (keep) {
                // A compacted log names its sources in order: each goes last at once.
                const std::string& name = log.paths_[source];
                const auto last =
                    log.table_.empty() ? log.table_.end() : std::prev(log.table_.end());
                if (last != log.table_.end() && last->first < name) {
                    log.table_.emplace_hint(log.table_.end(), name, std::move(prerequisites));
                } else {
                    log.table_[name] = std::move(prerequisites);
                }
                log.kindAt_[name] = at + kRecordHead;
            }
        } else {
            log.damage_ = "a record is of no known kind";
            break;
        }
        at += kRecordHead + size;
    }
    log.size_ = at;
    if (log.damage_) {
        *log.damage_ += " at byte " + std::to_string(at);
    }
    return log;
}

DependencyTable DependencyLog::Table() const {
    DependencyTable table;
    for (const auto& [source, numbers] : table_) {
        std::vector<std::string>& paths = table[source];
        paths.reserve(numbers.size());
        for (const std::uint32_t number : numbers) {
            paths.push_back(paths_[number]);
        }
    }
    return table;
}

std::string DependencyLog::Compacted(const DependencyTable& table) {
    DependencyLog log;
    std::string bytes(kHeader);
    for (const auto& [source, prerequisites] : table) {
        bytes += log.Change(source, prerequisites).records;
    }
    return bytes;
}

// Gives a known path its number; a new one takes the next number and its path record is added to
// records.
std::uint32_t DependencyLog::NumberOf(const std::string& path, std::string& records) {
    auto found = numbers_.find(path);
    if (found != numbers_.end()) {
        return found->second;
    }
    std::string payload(1, static_cast<char>(kPathRecord));
    payload += path;
    PutRecord(records, payload);
    const auto number = static_cast<std::uint32_t>(paths_.size());
    numbers_.emplace(path, number);
    paths_.push_back(path);
    return number;
}

DependencyLog::Append DependencyLog::Change(const std::string& source,
                                            const std::vector<std::string>& prerequisites) {
    auto known = table_.find(source);
    if (known != table_.end() && known->second.size() == prerequisites.size() &&
        std::equal(known->second.begin(), known->second.end(), prerequisites.begin(),
                   [&](std::uint32_t number, const std::string& path) {
                       return paths_[number] == path;
                   })) {
        return {};
    }
    Append change;
    if (auto live = kindAt_.find(source); live != kindAt_.end()) {
        change.retire = live->second;
    }
    std::string& records = change.records;
    std::string payload(1, static_cast<char>(kDepsRecord));
    PutNumber(payload, NumberOf(source, records));
    PutNumber(payload, static_cast<std::uint32_t>(prerequisites.size()));
    std::vector<std::uint32_t> numbers;
    numbers.reserve(prerequisites.size());
    for (const std::string& path : prerequisites) {
        numbers.push_back(NumberOf(path, records));
        PutNumber(payload, numbers.back());
    }
    kindAt_[source] = size_ + records.size() + kRecordHead;
    PutRecord(records, payload);
    table_[source] = std::move(numbers);
    size_ += records.size();
    return change;
}
