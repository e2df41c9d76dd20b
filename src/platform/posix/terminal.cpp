// Running a program at a pseudo-terminal, as at a user's terminal (Linux only).
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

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
    // The terminal's reads end with EIO once the child and what it started closed it.
    posix::RunCollectingOutput(*start, terminal, reader, std::numeric_limits<std::size_t>::max(), 0,
                               result);
    return result;
}

}  // namespace platform
