// A program in the background on Linux: started with posix_spawn in a process group of its own,
// asked with waitpid(WNOHANG) whether it still runs, and ended with SIGTERM to its process id.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/child_process.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

std::uint32_t ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return static_cast<std::uint32_t>(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    }
    return static_cast<std::uint32_t>(-1);
}

}  // namespace

bool BackgroundProcess::Start(const std::string& commandLine, const std::string& folder,
                              const std::string& outputFile) {
    if (process_ != 0) {
        return false;
    }
    auto start = posix::StartFor(commandLine, folder);
    const auto nativeOutput = posix::NativeOf(outputFile);
    if (!start || !nativeOutput) {
        return false;
    }
    posix::UniqueFd output(
        ::open(nativeOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    posix::UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!output.Valid() || !input.Valid()) {
        return false;
    }
    start->input = input.Get();
    start->output = output.Get();
    start->error = output.Get();
    const auto child = posix::StartChild(*start);
    if (!child) {
        return false;
    }
    process_ = *child;
    processId_ = static_cast<std::uint32_t>(*child);
    exitCode_.reset();
    return true;
}

bool BackgroundProcess::Running() {
    if (process_ == 0) {
        return false;
    }
    int status = 0;
    pid_t ended = 0;
    do {
        ended = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return true;
    }
    exitCode_ = ended < 0 ? static_cast<std::uint32_t>(-1) : ExitCodeOf(status);
    process_ = 0;
    return false;
}

std::optional<std::uint32_t> BackgroundProcess::Stop() {
    if (Running()) {
        ::kill(static_cast<pid_t>(process_), SIGTERM);
        exitCode_ = posix::WaitForExit(static_cast<pid_t>(process_));
        process_ = 0;
    }
    return exitCode_;
}

}  // namespace platform
