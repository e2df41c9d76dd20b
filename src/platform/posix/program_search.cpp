// Finding the file that a command line's program name stands for.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/posix/child_process.h"
#include "platform/posix/posix.h"

namespace platform::posix {

namespace {

// Turns a program name into the native path of a regular file that this process may execute.
// FindProgram converts the name first, then tests it directly when it holds a slash, or else tries
// the PATH folders in order and stops at the first hit. Both ways go through RunnableAs, which may
// add ".exe", and MadeFull, which puts the current folder before a relative result.
bool IsRunnable(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool HasExtension(const std::string& path) {
    return !ExtensionOf(path, PathStyle::kPosix).empty();
}

std::optional<std::string> RunnableAs(const std::string& path) {
    if (IsRunnable(path)) {
        return path;
    }
    if (!HasExtension(path) && IsRunnable(path + ".exe")) {
        return path + ".exe";
    }
    return std::nullopt;
}

// The path stays relative when the current folder cannot be read.
std::string MadeFull(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    const std::string current = NativeCurrentFolder();
    if (current.empty()) {
        return path;
    }
    return current + (current.back() == '/' ? "" : "/") + path;
}

}  // namespace

std::optional<std::string> FindProgram(const std::string& name) {
    if (name.empty() || HasZero(name)) {
        return std::nullopt;
    }
    const std::string native = NativePath(name);
    if (native.find('/') != std::string::npos) {
        const auto found = RunnableAs(native);
        return found ? std::optional<std::string>(MadeFull(*found)) : std::nullopt;
    }
    // The search path as execvp reads it; an empty entry is the current folder.
    const char* variable = std::getenv("PATH");
    const std::string searchPath = variable != nullptr ? variable : "/bin:/usr/bin";
    std::size_t at = 0;
    for (;;) {
        // After the last colon find gives npos, which min cuts to the size; "/bin:" thus yields
        // "/bin" and then an empty entry.
        const std::size_t end = std::min(searchPath.find(':', at), searchPath.size());
        const std::string folder = searchPath.substr(at, end - at);
        const auto found = RunnableAs((folder.empty() ? "." : folder) + "/" + native);
        if (found) {
            return MadeFull(*found);
        }
        if (end == searchPath.size()) {
            return std::nullopt;
        }
        at = end + 1;
    }
}

}  // namespace platform::posix
