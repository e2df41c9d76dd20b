// Folders on Linux: creating and removing one level, listing, the current and the temporary
// folder.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace posix {

namespace {

// The current folder as the system spells it, recorded by SetCurrentFolder (empty before it and
// after a failed change), and the lock that keeps a change and the lookups from it apart.
std::mutex currentLock;
std::string knownCurrent;

}  // namespace

int StatusOfNative(const std::string& native, struct stat& status) {
    const std::lock_guard<std::mutex> hold(currentLock);
    const std::size_t length = knownCurrent.size();
    if (length > 1 && native.size() > length + 1 && native[length] == '/' &&
        native.compare(0, length, knownCurrent) == 0) {
        return ::stat(native.c_str() + length + 1, &status);
    }
    return ::stat(native.c_str(), &status);
}

std::string NativeCurrentFolder() {
    std::string folder(256, '\0');
    for (;;) {
        if (::getcwd(folder.data(), folder.size()) != nullptr) {
            folder.resize(folder.find('\0'));
            return folder;
        }
        if (errno != ERANGE) {
            return {};
        }
        folder.assign(2 * folder.size(), '\0');
    }
}

}  // namespace posix

Result<void> MakeFolder(const std::string& path) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return Error{posix::SystemMessage(EINVAL)};
    }
    if (::mkdir(native->c_str(), 0777) == 0) {
        return {};
    }
    // Also when another process made it a moment ago; a file of that name does not count.
    const int error = errno;
    if (error == EEXIST && IsFolder(path)) {
        return {};
    }
    return Error{posix::SystemMessage(error)};
}

bool RemoveFolder(const std::string& path) {
    const auto native = posix::NativeOf(path);
    return native && ::rmdir(native->c_str()) == 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    const auto native = posix::NativeOf(path);
    if (!native) {
        return names;
    }
    DIR* folder = ::opendir(native->c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    return names;
}

std::string CurrentFolder() {
    const std::string native = posix::NativeCurrentFolder();
    return native.empty() ? std::string() : HostPath(native);
}

bool SetCurrentFolder(const std::string& path) {
    const auto native = posix::NativeOf(path);
    const std::lock_guard<std::mutex> hold(posix::currentLock);
    posix::knownCurrent.clear();
    if (!native || ::chdir(native->c_str()) != 0) {
        return false;
    }
    // The folder as the system resolved it, links followed: a path spelled through a link to it
    // is looked up from the root as before.
    posix::knownCurrent = posix::NativeCurrentFolder();
    return true;
}

std::string TempFolder() {
    // TMPDIR when it names a full path, as the system's own tools read it.
    const char* variable = std::getenv("TMPDIR");
    std::string native = variable != nullptr && variable[0] == '/' ? variable : "/tmp";
    while (native.size() > 1 && native.back() == '/') {
        native.pop_back();
    }
    std::string folder = HostPath(native);
    while (folder.size() > 3 && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}

}  // namespace platform
