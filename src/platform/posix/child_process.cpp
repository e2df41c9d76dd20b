// Starting children with posix_spawn: the system reports a program that cannot be run as an error
// of the call itself, and no shell ever reads the arguments.
#include "platform/posix/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/output_keeper.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"

extern char** environ;

namespace platform::posix {

namespace {

// Owns the spawn attributes and file actions for one start.
class SpawnSetup {
public:
    SpawnSetup() {
        ready_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        if (ready_ && ::posix_spawnattr_init(&attributes_) != 0) {
            ::posix_spawn_file_actions_destroy(&actions_);
            ready_ = false;
        }
    }
    ~SpawnSetup() {
        if (ready_) {
            ::posix_spawnattr_destroy(&attributes_);
            ::posix_spawn_file_actions_destroy(&actions_);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool Ready() const { return ready_; }
    posix_spawn_file_actions_t* Actions() { return &actions_; }
    posix_spawnattr_t* Attributes() { return &attributes_; }

private:
    bool ready_ = false;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// A descriptor numbered above the standard three, so that placing one of them cannot overwrite
// another that is still to be placed. One numbered so already needs no copy.
UniqueFd AboveStandard(int fd) {
    return UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
}

}  // namespace

std::optional<ChildStart> StartFor(const std::string& commandLine, const std::string& folder) {
    return StartFor(commandLine, folder, FindProgram);
}

std::optional<ChildStart> StartFor(const std::string& commandLine, const std::string& folder,
                                   const ProgramFinder& find) {
    std::vector<std::string> elements = SplitCommandLine(commandLine);
    if (elements.empty()) {
        return std::nullopt;
    }
    const auto program = find(elements.front());
    if (!program) {
        return std::nullopt;
    }
    ChildStart start;
    start.program = *program;
    // The child sees the file it runs as its name, so that a program that finds its own
    // installation through its name finds it.
    elements.front() = *program;
    start.arguments = std::move(elements);
    if (!folder.empty()) {
        const auto nativeFolder = NativeOf(folder);
        if (!nativeFolder) {
            return std::nullopt;
        }
        start.folder = *nativeFolder;
    }
    return start;
}

namespace {

// StartChild without the error's way out: error holds the reason of a failure.
std::optional<pid_t> Spawn(const ChildStart& start, int& error) {
    if (start.program.empty() || start.arguments.empty() || HasZero(start.program) ||
        HasZero(start.folder)) {
        return std::nullopt;
    }
    std::vector<char*> argv;
    for (const std::string& argument : start.arguments) {
        if (HasZero(argument)) {
            return std::nullopt;
        }
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    SpawnSetup setup;
    if (!setup.Ready()) {
        return std::nullopt;
    }
    const int standard[3] = {start.input, start.output, start.error};
    UniqueFd copies[3];
    for (int target = 0; target < 3; ++target) {
        int source = standard[target];
        if (source < 3) {
            copies[target] = AboveStandard(source);
            source = copies[target].Get();
        }
        if (source < 0 ||
            ::posix_spawn_file_actions_adddup2(setup.Actions(), source, target) != 0) {
            return std::nullopt;
        }
    }
    // Whatever else this process holds stays out of the child, even a descriptor that someone
    // opened without close-on-exec.
    if (::posix_spawn_file_actions_addclosefrom_np(setup.Actions(), 3) != 0) {
        return std::nullopt;
    }
    if (!start.folder.empty() &&
        ::posix_spawn_file_actions_addchdir_np(setup.Actions(), start.folder.c_str()) != 0) {
        return std::nullopt;
    }
    // The child starts with no blocked signals and the default action for a broken pipe, whatever
    // this process chose for itself. It gets a process group of its own, so that a Ctrl-C at the
    // terminal reaches the host alone, which lets the running tool finish, as a child started
    // without a console does on Windows.
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    if (::posix_spawnattr_setsigmask(setup.Attributes(), &none) != 0 ||
        ::posix_spawnattr_setsigdefault(setup.Attributes(), &defaults) != 0 ||
        ::posix_spawnattr_setpgroup(setup.Attributes(), 0) != 0 ||
        ::posix_spawnattr_setflags(setup.Attributes(), POSIX_SPAWN_SETSIGMASK |
                                                           POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETPGROUP) != 0) {
        return std::nullopt;
    }
    pid_t child = 0;
    // posix_spawn gives the error of the program's exec (no such file, E2BIG) as its result.
    error = ::posix_spawn(&child, start.program.c_str(), setup.Actions(), setup.Attributes(),
                          argv.data(), environ);
    if (error != 0) {
        return std::nullopt;
    }
    return child;
}

}  // namespace

std::optional<pid_t> StartChild(const ChildStart& start, int* error) {
    int failure = EINVAL;
    std::optional<pid_t> child = Spawn(start, failure);
    if (!child && error != nullptr) {
        *error = failure;
    }
    return child;
}

std::string StartFailure(int error) {
    return error == E2BIG ? kCommandLineTooLong : SystemMessage(error);
}

std::uint32_t WaitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return static_cast<std::uint32_t>(-1);
        }
    }
    if (WIFEXITED(status)) {
        return static_cast<std::uint32_t>(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    }
    return static_cast<std::uint32_t>(-1);
}

void RunCollectingOutput(const ChildStart& start, UniqueFd& writer, UniqueFd& reader,
                         std::size_t limit, std::size_t tailLimit, ProcessResult& result) {
    int error = 0;
    const std::optional<pid_t> child = StartChild(start, &error);
    writer.Reset();
    if (!child) {
        result.why = StartFailure(error);
        return;
    }
    result.started = true;
    OutputKeeper keeper(result, limit, tailLimit);
    ReadAll(reader.Get(), [&](const char* data, std::size_t size) { keeper.Take(data, size); });
    keeper.Finish();
    reader.Reset();
    result.exitCode = WaitForExit(*child);
}

}  // namespace platform::posix
