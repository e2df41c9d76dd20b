// Drives DependencyLog::Read over any bytes, then the round trip through compaction and appended
// changes: the compacted log reads back exactly what was read, and the sound part of the bytes
// with the records of each change appended reads back the table with the change made.
//
// Input: one byte of flags (bits 0 and 1: how many changes, up to three; bit 2: the changes are
// appended to the compacted log instead), each change (a byte for the length of the source's path
// and the path, a byte for how many prerequisites, up to seven, and each as the source), and the
// rest is the log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dependency_log.h"
#include "fuzz_input.h"

namespace {

struct Change {
    std::string source;
    std::vector<std::string> prerequisites;
};

std::string PathOf(FuzzInput& in) {
    return std::string(in.Take(in.Byte()));
}

// Bytes that must read whole: every record sound, table as given.
void CheckSound(std::string_view bytes, const DependencyTable& table, const char* what) {
    const DependencyLog again = DependencyLog::Read(bytes);
    Check(!again.Damage().has_value(), what);
    Check(again.Size() == bytes.size(), "the size of a sound log is its bytes'");
    Check(again.Table() == table, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    std::vector<Change> changes(flags & 3);
    for (Change& change : changes) {
        change.source = PathOf(in);
        change.prerequisites.resize(in.Byte() % 8);
        for (std::string& path : change.prerequisites) {
            path = PathOf(in);
        }
    }
    const std::string_view bytes(reinterpret_cast<const char*>(in.data), in.size);

    DependencyLog log = DependencyLog::Read(bytes);
    const bool headed = bytes.starts_with(DependencyLog::kHeader);
    Check(log.Size() <= bytes.size(), "the sound records lie in the bytes");
    Check(log.Damage().has_value() == (!headed || log.Size() < bytes.size()),
          "damage exactly when reading stops before the end");
    Check(headed || log.Table().empty(), "nothing is read without the header");

    const std::string compacted = DependencyLog::Compacted(log.Table());
    CheckSound(compacted, log.Table(), "a compacted log reads back what was read");
    Check(!headed || compacted.size() <= log.Size(),
          "a compacted log is no larger than its sound records");

    // The log is grown as a save grows it: from its sound records (a foreign file is begun anew),
    // or from the compacted log.
    std::string grown;
    if (flags & 4) {
        log = DependencyLog::Read(compacted);
        grown = compacted;
    } else if (headed) {
        grown = std::string(bytes.substr(0, log.Size()));
    } else {
        log = DependencyLog();
        grown = std::string(DependencyLog::kHeader);
    }
    DependencyTable expected = log.Table();
    for (const Change& change : changes) {
        const DependencyLog::Append append = log.Change(change.source, change.prerequisites);
        const auto known = expected.find(change.source);
        Check(append.Empty() == (known != expected.end() && known->second == change.prerequisites),
              "records exactly for a change");
        // The record replaced is retired in place, as a save retires it, before the new one.
        if (append.retire) {
            Check(*append.retire < grown.size(), "the record retired lies in the log");
            grown[static_cast<std::size_t>(*append.retire)] = DependencyLog::kRetiredByte;
        }
        grown += append.records;
        expected[change.source] = change.prerequisites;
        Check(log.Table() == expected, "the log takes the change as its own");
        Check(log.Size() == grown.size(), "the log's size counts the appended records");
        CheckSound(grown, expected, "an appended change reads back");
        Check(log.Change(change.source, change.prerequisites).Empty(),
              "a change made already appends nothing");
    }
    CheckSound(DependencyLog::Compacted(expected), expected, "a changed log compacts");
    return 0;
}
