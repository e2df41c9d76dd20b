// The dependency log: the prerequisites of each source, kept beside the project file instead of
// in it, in a compact binary form that is read in time proportional to its size and that grows
// by appending.
//
// The log is a header followed by records. Every record is
//     u32 payload size, u32 checksum of the payload, payload
// (little-endian), and the payload's first byte is its kind:
//     1, path:  the path's bytes; the n-th path record (from 0) gives the path the number n
//     2, deps:  u32 source number, u32 count, count prerequisite numbers
//     0xFD, retired deps: a deps record that a later one replaces, its checksum still that of
//           the deps record it was
// A later deps record of a source replaces the earlier one. A change first retires the source's
// deps record in place (its kind byte becomes 0xFD, which no change of one bit makes of a live
// one), then appends the new one: a log cut anywhere or damaged in its tail never gives back an
// earlier record of a source in place of a later one that was lost; the source then has none,
// and whatever has none is out of date. When the log has grown past twice the size of its live
// records it is written anew with those alone. A reader keeps every record up to the first that
// is cut off or does not match its checksum, and says where and why it stopped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The prerequisites of each source, by the source's stored path, in their order.
using DependencyTable = std::map<std::string, std::vector<std::string>>;
// The same by the numbers of the paths that a log gives them (DependencyLog::Paths).
using DependencyNumbers = std::map<std::string, std::vector<std::uint32_t>>;

class DependencyLog {
public:
    // The log's first bytes.
    static constexpr std::string_view kHeader{"LODESTAR DEPS 1\n"};

    // An empty log: its bytes are the header alone.
    DependencyLog() = default;

    // The records of a log's bytes up to the first that is damaged. Bytes without the header
    // (another file, or one cut before its end) hold no record and count as damaged at 0.
    static DependencyLog Read(std::string_view bytes);
    // Read without keeping the records: Size and Damage alone, as Read gives them.
    static DependencyLog Check(std::string_view bytes);
    // The bytes of a log that holds table alone.
    static std::string Compacted(const DependencyTable& table);

    // What the log holds: each source's prerequisites as texts, or as the numbers of the paths
    // that Paths gives, each path once.
    DependencyTable Table() const;
    const DependencyNumbers& Numbers() const { return table_; }
    const std::vector<std::string>& Paths() const { return paths_; }
    // How many bytes the sound records take, with the header.
    std::uint64_t Size() const { return size_; }
    // Why reading stopped before the end; none when every byte was read.
    const std::optional<std::string>& Damage() const { return damage_; }

    // What makes source's prerequisites be prerequisites in the log's bytes: first the byte at
    // retire (when given) becomes kRetiredByte, then records are appended. Nothing to do when
    // they are so already. The log takes the change as its own.
    struct Append {
        std::optional<std::uint64_t> retire;
        std::string records;
        bool Empty() const { return !retire && records.empty(); }
    };
    static constexpr char kRetiredByte = static_cast<char>(0xFD);
    Append Change(const std::string& source, const std::vector<std::string>& prerequisites);

private:
    // Read, keeping the records or not.
    static DependencyLog Scan(std::string_view bytes, bool keep);
    std::uint32_t NumberOf(const std::string& path, std::string& records);

    DependencyNumbers table_;
    // Where the kind byte of each source's live deps record is.
    std::unordered_map<std::string, std::uint64_t> kindAt_;
    std::vector<std::string> paths_;
    std::unordered_map<std::string, std::uint32_t> numbers_;
    std::uint64_t size_ = kHeader.size();
    std::optional<std::string> damage_;
};
