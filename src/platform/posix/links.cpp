// Symbolic and hard links on Linux: the file that a symbolic link leads to, as the system itself
// follows it, and how many names a file has.
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

// The system gives up after as many links as this, and so do we.
constexpr int kMostLinks = 40;

// The text of a symbolic link; none when it cannot be read.
std::optional<std::string> LinkText(const std::string& native, std::size_t sizeHint) {
    std::string text(sizeHint + 1, '\0');
    for (;;) {
        const ssize_t got = ::readlink(native.c_str(), text.data(), text.size());
        if (got < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) < text.size()) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        text.assign(2 * text.size(), '\0');  // the link changed meanwhile and grew
    }
}

// The path of the file that an open handle reaches, as the system names it.
std::optional<std::string> PathOfHandle(int fd) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    std::string text(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink(self.c_str(), text.data(), text.size());
        if (got <= 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) < text.size()) {
            text.resize(static_cast<std::size_t>(got));
            return text.front() == '/' ? std::optional<std::string>(text) : std::nullopt;
        }
        text.assign(2 * text.size(), '\0');
    }
}

}  // namespace

namespace posix {

std::optional<std::string> FollowLinks(const std::string& native) {
    std::string path = native;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        // The system follows the links, with its own rules, and names the file it reached.
        UniqueFd handle(::open(path.c_str(), O_PATH | O_CLOEXEC));
        if (handle.Valid()) {
            std::optional<std::string> final = PathOfHandle(handle.Get());
            return final ? *final : path;
        }
        if (errno == ELOOP) {
            return std::nullopt;
        }
        // A link that leads to no file yet (a save through it makes one) is followed a step
        // only when it is this user's own, which no rule of the system refuses to follow;
        // anything else is a name of its own.
        if (errno != ENOENT || status.st_uid != ::geteuid()) {
            return path;
        }
        std::optional<std::string> target =
            LinkText(path, static_cast<std::size_t>(std::max<off_t>(status.st_size, 64)));
        if (!target || target->empty()) {
            return path;
        }
        if (target->front() != '/') {
            // A relative link counts from the folder that holds it.
            *target = std::string(FolderWithSeparatorOf(path, PathStyle::kPosix)) + *target;
        }
        path = std::move(*target);
    }
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace posix

std::string FinalFilePath(const std::string& path) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return path;
    }
    const std::optional<std::string> final = posix::FollowLinks(*native);
    return final && *final != *native ? HostPath(*final) : path;
}

std::uint32_t HardLinkCount(const std::string& path) {
    const auto native = posix::NativeOf(path);
    struct stat status;
    if (!native || ::stat(native->c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(status.st_nlink);
}

}  // namespace platform
