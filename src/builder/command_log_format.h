// The text of the command log: which command made each output of a build, as the build's own log
// records it (CommandLog). A header line, then one line per record:
//
//     CCCCCCCC HHHHHHHHHHHHHHHH TTTTTTTTTTTTTTTT NAME
//
// in lower-case hexadecimal: C the checksum of the rest of the line (from H to the end of NAME),
// H the hash of the command line (CommandHash), T the output's last-write time just after the
// command made it; NAME is the output's file name in the log's folder, up to the line end.
//
// Records are appended as outputs are made, so an output may have several: the last sound one
// counts. A line that is no sound record (cut off, or not matching its checksum) is passed over
// and the lines after it are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/platform.h"

struct CommandRecord {
    std::uint64_t hash = 0;   // of the command line that made the output
    platform::FileTime time;  // the output's last-write time once it was made
    friend bool operator==(const CommandRecord&, const CommandRecord&) = default;
};

// The record of each output, by its name.
using CommandRecords = std::unordered_map<std::string, CommandRecord>;

inline constexpr std::string_view kCommandLogHeader = "# vexa command log 1\n";

struct CommandLogContents {
    CommandRecords records;   // the last sound record of each output
    bool known = false;       // the text begins with the header; without it nothing is read
    std::size_t damaged = 0;  // lines that are no sound record
};

CommandLogContents ReadCommandLog(std::string_view text);

// The line of one record, line end included. Empty for a name that a line cannot hold: an empty
// one, or one with a control character (a line end would begin another record).
std::string CommandLogLine(std::string_view name, const CommandRecord& record);
// The size of that line for a name that a line can hold.
std::size_t CommandLogLineSize(std::string_view name);

// The text of a log that holds records alone, in the order of their names.
std::string CompactCommandLog(const CommandRecords& records);
