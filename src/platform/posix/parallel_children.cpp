// Children side by side on Linux: each child's end is signalled by a pidfd, so that poll() waits
// for whichever of this object's children ends first and no other child of the process is
// reaped by mistake. Where the system has no pidfds, the oldest child is waited for.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/child_process.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

int OpenPidFd(pid_t child) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, child, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)child;
    return -1;
#endif
}

// The index of a child whose pidfd says it ended, waiting for one; the first child when any has
// no pidfd (or poll fails), which is then waited for by itself.
std::size_t NextToEnd(const std::vector<pollfd>& fds) {
    std::vector<pollfd> polled = fds;
    for (;;) {
        const int ready = ::poll(polled.data(), polled.size(), -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return 0;
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            if (polled[i].revents != 0) {
                return i;
            }
        }
    }
}

}  // namespace

Result<int> ParallelChildren::Start(const std::string& commandLine, const std::string& folder,
                                    const std::string& outputFile) {
    if (commandLine.size() > LongestCommandLine()) {
        return Error{kCommandLineTooLong};
    }
    auto start = posix::StartFor(commandLine, folder);
    if (!start) {
        return Error{posix::SystemMessage(ENOENT)};
    }
    const auto nativeOutput = posix::NativeOf(outputFile);
    if (!nativeOutput) {
        return Error{posix::SystemMessage(EINVAL)};
    }
    posix::UniqueFd output(
        ::open(nativeOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!output.Valid()) {
        return Error{"cannot open " + outputFile + ": " + posix::SystemMessage(errno)};
    }
    posix::UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!input.Valid()) {
        return Error{"cannot open /dev/null: " + posix::SystemMessage(errno)};
    }
    start->input = input.Get();
    start->output = output.Get();
    start->error = output.Get();
    int error = 0;
    const auto child = posix::StartChild(*start, &error);
    if (!child) {
        return Error{posix::StartFailure(error)};
    }
    running_.push_back(Child{nextId_, *child, OpenPidFd(*child)});
    return nextId_++;
}

bool ParallelChildren::WaitForAny(int& id, std::uint32_t& exitCode) {
    if (running_.empty()) {
        return false;
    }
    std::vector<pollfd> fds;
    bool everyOneSignals = true;
    for (const Child& child : running_) {
        everyOneSignals = everyOneSignals && child.signal >= 0;
        fds.push_back(pollfd{static_cast<int>(child.signal), POLLIN, 0});
    }
    const std::size_t index = everyOneSignals ? NextToEnd(fds) : 0;
    const Child ended = running_[index];
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    exitCode = posix::WaitForExit(static_cast<pid_t>(ended.process));
    if (ended.signal >= 0) {
        ::close(static_cast<int>(ended.signal));
    }
    id = ended.id;
    return true;
}

unsigned ProcessorCount() {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}

}  // namespace platform
