// Running programs to their end: with output captured, through a pipe, or into a file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <limits>

#include "platform/platform.h"
#include "platform/posix/child_process.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

posix::UniqueFd OpenNullDevice(int access) {
    return posix::UniqueFd(::open("/dev/null", access | O_CLOEXEC));
}

// Runs the child with standard output and standard error into one pipe and keeps at most limit
// bytes of what arrives; the rest is read and dropped, so the child never waits for the reader.
ProcessResult RunIntoPipe(std::optional<posix::ChildStart> start, std::size_t limit,
                          std::size_t tailLimit = 0) {
    ProcessResult result;
    if (!start) {
        result.why = posix::SystemMessage(ENOENT);
        return result;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return result;
    }
    posix::UniqueFd reader(ends[0]);
    posix::UniqueFd writer(ends[1]);
    posix::UniqueFd input = OpenNullDevice(O_RDONLY);
    if (!input.Valid()) {
        return result;
    }
    start->input = input.Get();
    start->output = writer.Get();
    start->error = writer.Get();
    posix::RunCollectingOutput(*start, writer, reader, limit, tailLimit, result);
    return result;
}

// A result that was not started, for a command line longer than the system takes.
std::optional<ProcessResult> TooLong(const std::string& commandLine) {
    if (commandLine.size() <= LongestCommandLine()) {
        return std::nullopt;
    }
    ProcessResult result;
    result.why = kCommandLineTooLong;
    return result;
}

}  // namespace

std::size_t LongestCommandLine() {
    const long longest = ::sysconf(_SC_ARG_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 131072;
}

ProcessResult RunCaptured(const std::string& commandLine, const std::string& folder,
                          std::size_t limit, std::size_t tailLimit) {
    if (auto refused = TooLong(commandLine)) {
        return *refused;
    }
    return RunIntoPipe(posix::StartFor(commandLine, folder), limit, tailLimit);
}

ProcessResult RunThroughInterpreter(const std::string& command, const std::string& folder,
                                    std::size_t limit, std::size_t tailLimit) {
    std::optional<posix::ChildStart> start = posix::ChildStart{};
    start->program = "/bin/sh";
    start->arguments = {"/bin/sh", "-c", command};
    if (!folder.empty()) {
        const auto nativeFolder = posix::NativeOf(folder);
        if (!nativeFolder) {
            return {};
        }
        start->folder = *nativeFolder;
    }
    return RunIntoPipe(std::move(start), limit, tailLimit);
}

ProcessResult RunPiped(const std::string& commandLine, const std::string& folder) {
    if (auto refused = TooLong(commandLine)) {
        return *refused;
    }
    return RunIntoPipe(posix::StartFor(commandLine, folder),
                       std::numeric_limits<std::size_t>::max());
}

ProcessResult RunToFile(const std::string& commandLine, const std::string& folder,
                        const std::string& outputFile) {
    if (auto refused = TooLong(commandLine)) {
        return *refused;
    }
    ProcessResult result;
    auto start = posix::StartFor(commandLine, folder);
    const auto nativeOutput = posix::NativeOf(outputFile);
    if (!start || !nativeOutput) {
        return result;
    }
    posix::UniqueFd output(
        ::open(nativeOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    posix::UniqueFd input = OpenNullDevice(O_RDONLY);
    posix::UniqueFd error = OpenNullDevice(O_WRONLY);
    if (!output.Valid() || !input.Valid() || !error.Valid()) {
        return result;
    }
    start->input = input.Get();
    start->output = output.Get();
    start->error = error.Get();
    int failure = 0;
    const auto child = posix::StartChild(*start, &failure);
    if (!child) {
        result.why = posix::StartFailure(failure);
        return result;
    }
    result.started = true;
    result.exitCode = posix::WaitForExit(*child);
    return result;
}

std::uint32_t CurrentProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

}  // namespace platform
