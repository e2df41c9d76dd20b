// Children side by side on Linux: each child writes into a pipe of its own and its end is
// signalled by a pidfd, so that one poll() drains whichever pipe has something and notices
// whichever child ends first, and no other child of the process is reaped by mistake. Where the
// system has no pidfds, a child counts as ended once its pipe has closed.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

// Appends what a non-blocking pipe holds now to output; false once the pipe has ended (or
// failed), true while it may bring more.
bool Drain(int fd, std::string& output) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
}

// The search path as FindProgram reads it.
std::string SearchPath() {
    const char* variable = std::getenv("PATH");
    return variable != nullptr ? variable : "/bin:/usr/bin";
}

// A name that stands for the same file wherever the current folder is: a bare name, searched in
// the search path, or a full path.
bool NamesTheSameFileAnywhere(const std::string& name) {
    const std::string native = NativePath(name);
    return native.find('/') == std::string::npos || native.front() == '/';
}

}  // namespace

Result<int> ParallelChildren::Start(const std::string& commandLine, const std::string& folder) {
    if (commandLine.size() > LongestCommandLine()) {
        return Error{kCommandLineTooLong};
    }
    if (std::string searchPath = SearchPath(); searchPath != searchPath_) {
        programs_.clear();
        searchPath_ = std::move(searchPath);
    }
    const auto find = [this](const std::string& name) -> std::optional<std::string> {
        auto known = programs_.find(name);
        if (known != programs_.end()) {
            return known->second;
        }
        std::optional<std::string> found = posix::FindProgram(name);
        // A program that is missing is looked for again at the next start.
        if (found && NamesTheSameFileAnywhere(name)) {
            programs_.emplace(name, *found);
        }
        return found;
    };
    auto start = posix::StartFor(commandLine, folder, find);
    if (!start) {
        return Error{posix::SystemMessage(ENOENT)};
    }
    posix::UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!input.Valid()) {
        return Error{"cannot open /dev/null: " + posix::SystemMessage(errno)};
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return Error{"cannot make a pipe: " + posix::SystemMessage(errno)};
    }
    posix::UniqueFd reader(ends[0]);
    posix::UniqueFd writer(ends[1]);
    if (::fcntl(reader.Get(), F_SETFL, O_NONBLOCK) != 0) {
        return Error{"cannot make a pipe: " + posix::SystemMessage(errno)};
    }
    start->input = input.Get();
    start->output = writer.Get();
    start->error = writer.Get();
    int error = 0;
    const auto child = posix::StartChild(*start, &error);
    if (!child) {
        return Error{posix::StartFailure(error)};
    }
    Child started;
    started.id = nextId_;
    started.process = *child;
    started.signal = OpenPidFd(*child);
    started.reader = reader.Release();
    running_.push_back(std::move(started));
    return nextId_++;
}

std::optional<ParallelChildren::Ended> ParallelChildren::WaitForAny() {
    if (running_.empty()) {
        return std::nullopt;
    }
    // The child at index has ended, or is the one to wait for: what it wrote before it ended is
    // in its pipe, which is read as far as it holds anything now.
    const auto reap = [this](std::size_t index) {
        Child child = std::move(running_[index]);
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
        if (child.reader >= 0) {
            Drain(static_cast<int>(child.reader), child.output);
            ::close(static_cast<int>(child.reader));
        }
        Ended ended{child.id, posix::WaitForExit(static_cast<pid_t>(child.process)),
                    std::move(child.output)};
        if (child.signal >= 0) {
            ::close(static_cast<int>(child.signal));
        }
        return ended;
    };
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        for (const Child& child : running_) {
            // poll() passes over negative descriptors.
            fds.push_back(pollfd{static_cast<int>(child.signal), POLLIN, 0});
            fds.push_back(pollfd{static_cast<int>(child.reader), POLLIN, 0});
        }
        const int ready = ::poll(fds.data(), fds.size(), -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            // Without poll, the first child's pipe is read to its end, then the child waited for.
            Child& first = running_.front();
            if (first.reader >= 0) {
                ::fcntl(static_cast<int>(first.reader), F_SETFL, 0);
                posix::ReadAll(
                    static_cast<int>(first.reader),
                    [&](const char* data, std::size_t size) { first.output.append(data, size); });
            }
            return reap(0);
        }
        for (std::size_t i = 0; i < running_.size(); ++i) {
            Child& child = running_[i];
            const pollfd& end = fds[2 * i];
            const pollfd& pipe = fds[2 * i + 1];
            if (pipe.revents != 0 && !Drain(pipe.fd, child.output)) {
                ::close(pipe.fd);
                child.reader = -1;
            }
            if (child.signal >= 0 ? end.revents != 0 : child.reader < 0) {
                return reap(i);
            }
        }
    }
}

unsigned ProcessorCount() {
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}

}  // namespace platform
