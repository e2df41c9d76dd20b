// Drives ReadCommandLog over any text and CommandLog over a log file of that text: the compacted
// log reads back exactly what was read, a record line reads back as written, and a log that is
// recorded into (appended to, or written anew once it has grown) reads back every record made,
// also after a write that failed or was cut off.
//
// Input: one byte of flags (bits 0 to 2: how many records to make), each record (a byte whose
// bits 0 and 1 say how its write fails: not, wholly, or after half of an append; bit 2: the
// output is missing; the length of the output's name and the name; the hash and the output's
// time, 8 bytes each), and the rest is the log's text.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/command_log.h"
#include "builder/command_log_format.h"
#include "fuzz_input.h"

namespace {

constexpr const char* kFolder = "out\\";

// Files in memory; the writes to the log fail as told.
class LogDisk final : public platform::FileSystem {
public:
    std::map<std::string, std::string> files;
    std::map<std::string, platform::FileTime> times;
    int failure = 0;     // 0 none, 1 the whole write, 2 an append after half of its bytes
    bool wrote = false;  // the last write to the disk went through

    std::optional<platform::FileTime> LastWriteTime(const std::string& path) override {
        const auto found = times.find(path);
        return found == times.end() ? std::nullopt : std::optional(found->second);
    }
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    bool IsFile(const std::string& path) override { return Exists(path); }
    bool ReadFile(const std::string& path, std::string& contents) override {
        const auto found = files.find(path);
        contents = found == files.end() ? std::string() : found->second;
        return found != files.end();
    }
    platform::Result<void> WriteFile(const std::string& path, std::string_view data) override {
        wrote = failure == 0;
        if (!wrote) {
            return platform::Failure("the disk refuses the write");
        }
        files[path] = std::string(data);
        return {};
    }
    bool RemoveFile(const std::string& path) override { return files.erase(path) != 0; }
    platform::Result<void> ReplaceFile(const std::string& path, std::string_view data) override {
        return WriteFile(path, data);
    }
    platform::Result<void> AppendFile(const std::string& path, std::string_view data) override {
        wrote = failure == 0;
        if (failure != 1) {
            files[path] += data.substr(0, wrote ? data.size() : data.size() / 2);
        }
        if (!wrote) {
            return platform::Failure("the disk refuses the append");
        }
        return {};
    }
    platform::Result<void> MakeFolder(const std::string&) override { return {}; }
    bool SetCurrentFolder(const std::string&) override { return true; }
};

std::uint64_t Number(FuzzInput& in) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value = value << 8 | in.Byte();
    }
    return value;
}

bool Recordable(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

void CheckText(std::string_view text) {
    const CommandLogContents read = ReadCommandLog(text);
    Check(read.known == text.starts_with(kCommandLogHeader), "known exactly with the header");
    Check(read.known || (read.records.empty() && read.damaged == 0),
          "nothing is read without the header");
    std::size_t live = kCommandLogHeader.size();
    for (const auto& [name, record] : read.records) {
        Check(Recordable(name), "a read name is one a line holds");
        const std::string line = CommandLogLine(name, record);
        Check(line.size() == CommandLogLineSize(name), "a line of the size foretold");
        const CommandLogContents alone = ReadCommandLog(std::string(kCommandLogHeader) + line);
        Check(alone.damaged == 0 && alone.records.size() == 1 &&
                  alone.records.begin()->first == name && alone.records.begin()->second == record,
              "a record line reads back as written");
        live += line.size();
    }
    const std::string compacted = CompactCommandLog(read.records);
    Check(compacted.size() == live, "a compacted log holds the records alone");
    const CommandLogContents again = ReadCommandLog(compacted);
    Check(again.known && again.damaged == 0, "a compacted log is sound");
    Check(again.records == read.records, "a compacted log reads back what was read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::size_t count = in.Byte() & 7;
    struct Made {
        std::uint8_t how;
        std::string name;
        std::uint64_t hash;
        platform::FileTime time;
    };
    std::vector<Made> made(count);
    for (Made& record : made) {
        record.how = in.Byte();
        record.name = std::string(in.Take(in.Byte()));
        record.hash = Number(in);
        record.time.ticks = static_cast<std::int64_t>(Number(in));
    }
    const std::string_view text(reinterpret_cast<const char*>(in.data), in.size);
    CheckText(text);

    LogDisk disk;
    const std::string logPath = std::string(kFolder) + kCommandLogName;
    disk.files[logPath] = std::string(text);
    CommandLog log;
    log.Open(disk, kFolder);
    CommandRecords expected = ReadCommandLog(text).records;
    for (const auto& [name, record] : expected) {
        Check(log.Matches(name, record.hash, record.time), "a read record matches");
    }
    for (const Made& record : made) {
        const std::string output = kFolder + record.name;
        disk.times.erase(output);
        if ((record.how & 4) == 0) {
            disk.times[output] = record.time;
        }
        disk.failure = record.how & 3 ? (record.how & 3) % 3 : 0;
        disk.wrote = false;
        const std::string before = disk.files[logPath];
        log.Record(record.name, record.hash);
        const bool recorded = (record.how & 4) == 0 && Recordable(record.name);
        if (recorded) {
            expected.insert_or_assign(record.name, CommandRecord{record.hash, record.time});
        } else {
            Check(disk.files[logPath] == before, "nothing is written without a record");
        }
        const auto known = expected.find(record.name);
        Check(log.Matches(record.name, record.hash, record.time) ==
                  (known != expected.end() &&
                   known->second == CommandRecord{record.hash, record.time}),
              "an output matches its last record");
        if (recorded && disk.wrote) {
            const CommandLogContents now = ReadCommandLog(disk.files[logPath]);
            Check(now.known && now.records == expected, "the log reads back every record made");
        }
    }
    return 0;
}
