// Starting a child process with exactly the standard descriptors it is given, and waiting for it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform::posix {

struct ChildStart {
    std::string program;                 // the file to run, in the file system's spelling
    std::vector<std::string> arguments;  // the whole argument vector, its first element included
    std::string folder;                  // the child's current folder; empty: this process's
    int input = -1;                      // descriptors that become the child's 0, 1 and 2
    int output = -1;
    int error = -1;
};

// What finds the file that a command line's first element names (FindProgram, or a cache of it).
using ProgramFinder = std::function<std::optional<std::string>(const std::string& name)>;

// The start of a command line's program (split with SplitCommandLine, found with find) in a
// host-form folder, its descriptors still to be filled in; none when the program cannot be found.
std::optional<ChildStart> StartFor(const std::string& commandLine, const std::string& folder,
                                   const ProgramFinder& find);
std::optional<ChildStart> StartFor(const std::string& commandLine, const std::string& folder);

// Starts the child; none when it cannot be started (no such program or folder, not executable,
// arguments too long), with the system's error number in *error when given. The child inherits
// the three standard descriptors and nothing else.
std::optional<pid_t> StartChild(const ChildStart& start, int* error = nullptr);

// The reason of a failed start for ProcessResult::why: kCommandLineTooLong for E2BIG.
std::string StartFailure(int error);

// Waits for the child's end. A child that ended normally gives its exit status; one that a signal
// ended gives 128 plus the signal's number, as a shell reports it.
std::uint32_t WaitForExit(pid_t child);

// Starts the child, whose descriptors start names; closes writer, this side's copy of what the
// child writes into, so that reader ends once the child (and whatever it started) closes it; keeps
// at most limit bytes of what arrives (and a tail of tailLimit) in result, reads and drops the
// rest so that the child never waits, and waits for the exit.
void RunCollectingOutput(const ChildStart& start, UniqueFd& writer, UniqueFd& reader,
                         std::size_t limit, std::size_t tailLimit, ProcessResult& result);

// The program that a command line's first element names, in the file system's spelling: a path
// is mapped from the host's form, a bare name is searched in PATH as execvp does. Where the named
// file is missing and its name has no extension, the name with ".exe" counts too, as Windows
// reads a program name. Relative results are made full against the current folder, so that the
// child's own folder does not change which program runs. None when nothing runnable is found.
std::optional<std::string> FindProgram(const std::string& name);

}  // namespace platform::posix
