// Pieces that the POSIX files of the platform layer share. Only src/platform/posix/ includes this.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::posix {

// Owns a file descriptor and closes it once.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// A name or path that the system would read only up to an embedded zero names something else than
// the caller meant, so the calls refuse it.
inline bool HasZero(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The file system's spelling of a host-form path; none when the path holds a zero byte or is
// empty.
std::optional<std::string> NativeOf(const std::string& hostPath);

// How many times SetEnv and UnsetEnv have changed the environment: what is read from it stays
// true while this stays the same.
unsigned long EnvironmentChanges();

// The current folder in the file system's spelling; empty when it cannot be read.
std::string NativeCurrentFolder();

// stat of a native path. A path inside the current folder that SetCurrentFolder set is looked up
// from there, as the rest after that folder: the system then walks only the parts below it, the
// way it does for a relative path, instead of every folder from the root. Like a relative path,
// it then names what is in the current folder even after that folder was renamed.
int StatusOfNative(const std::string& native, struct stat& status);

// Writes all of data, retrying after interruptions; false on an error.
bool WriteAll(int fd, std::string_view data);

// True when the file exists and may not be written (see IsReadOnlyFile).
bool IsReadOnlyNative(const std::string& native);

// The system's message for an errno value ("Permission denied").
std::string SystemMessage(int error);

// The file a native path names when its last part is a symbolic link that the system follows
// (see FinalFilePath); the path itself when it is no link or the system refuses to follow it;
// none, with errno ELOOP, when the links go round in a circle.
std::optional<std::string> FollowLinks(const std::string& native);

// Reads until the end of the input into sink(data, size), retrying after interruptions; false on
// an error.
template <typename Sink>
bool ReadAll(int fd, Sink sink) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            return true;
        }
        sink(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace platform::posix
