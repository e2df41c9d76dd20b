// Running a program at a pseudo-terminal, as at a user's terminal (Linux only).
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/output_keeper.h"
#include "platform/platform.h"
#include "platform/posix/child_process.h"
#include "platform/posix/posix.h"

namespace platform {

ProcessResult RunInTerminal(const std::string& commandLine, const std::string& folder) {
    ProcessResult result;
    std::optional<posix::ChildStart> start = posix::StartFor(commandLine, folder);
    if (!start) {
        result.why = posix::SystemMessage(ENOENT);
        return result;
    }
    int master = -1;
    int slave = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        result.why = posix::SystemMessage(errno);
        return result;
    }
    posix::UniqueFd reader(master);
    posix::UniqueFd terminal(slave);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    start->input = terminal.Get();
    start->output = terminal.Get();
    start->error = terminal.Get();
    int error = 0;
    const auto child = posix::StartChild(*start, &error);
    terminal.Reset();
    if (!child) {
        result.why = posix::StartFailure(error);
        return result;
    }
    result.started = true;
    OutputKeeper keeper(result, std::numeric_limits<std::size_t>::max(), 0);
    // The terminal's reads end with EIO once the child and what it started closed it.
    posix::ReadAll(reader.Get(),
                   [&](const char* data, std::size_t size) { keeper.Take(data, size); });
    keeper.Finish();
    reader.Reset();
    result.exitCode = posix::WaitForExit(*child);
    return result;
}

}  // namespace platform
