// The command log of a build, kept in the configuration's output folder beside the objects: for
// each object, the image and each conversion of the image, the hash of the command line that made
// it and its last-write time just after (command_log_format.h gives the text). An output counts
// as up to date only when it is still the file that the command it would be made with now made:
// a changed setting, a hand edit of the project or another toolchain changes the command line, and
// so the output is made again.
//
// A record is appended as soon as its tool has ended well, so that a build that is killed keeps
// the records of what it made. An output without a record, with a damaged one, or changed since
// its record (a tool that was stopped before its record was written) is out of date; nothing of
// the log is ever fatal. When the file has grown past twice the size of the records it holds, the
// next record writes it anew with those alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "builder/command_log_format.h"
#include "platform/file_system.h"

// The log's file name in the output folder.
inline constexpr const char* kCommandLogName = ".vexa_log";

class CommandLog {
public:
    // Reads the log of folder (an output folder, ending with "\"). An empty folder has none: then
    // nothing is recorded and no output is up to date.
    void Open(platform::FileSystem& disk, const std::string& folder);

    // Whether the output called name in the folder, whose last-write time is time (none: it does
    // not exist), was made by the command line with the hash and is still the file it made.
    bool Matches(const std::string& name, std::uint64_t hash,
                 std::optional<platform::FileTime> time) const;

    // Records that the command line with the hash has made the output called name, with the time
    // the output has now; nothing when there is no such output.
    void Record(const std::string& name, std::uint64_t hash);

private:
    platform::FileSystem* disk_ = nullptr;
    std::string folder_;
    CommandRecords records_;
    std::uint64_t size_ = 0;      // the bytes of the file
    std::uint64_t liveSize_ = 0;  // the bytes of a file that would hold records_ alone
    bool rewrite_ = false;        // the next record writes the file anew
};
