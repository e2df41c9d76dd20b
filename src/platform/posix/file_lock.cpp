// The lock between processes on Linux: flock on a lock file. flock belongs to the open file, so
// closing some other descriptor of the same file in this process leaves it alone (unlike a
// record lock of fcntl), and the system frees it when the process ends.
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

FileLock::Attempt Failed(std::string* why, int error) {
    if (why != nullptr) {
        *why = posix::SystemMessage(error);
    }
    return FileLock::Attempt::Failed;
}

}  // namespace

FileLock::Attempt FileLock::TryLock(const std::string& path, std::string* why) {
    Unlock();
    const auto native = posix::NativeOf(path);
    if (!native) {
        return Failed(why, EINVAL);
    }
    // A lock file that another user made may be open to this one for reading only, which is
    // enough for flock. The descriptor closes across exec, so no child holds the lock on.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    posix::UniqueFd file(::open(native->c_str(), O_RDWR | kFlags, 0666));
    if (!file.Valid() && errno == EACCES) {
        file.Reset(::open(native->c_str(), O_RDONLY | kFlags, 0666));
    }
    if (!file.Valid()) {
        return Failed(why, errno);
    }
    for (;;) {
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            handle_ = file.Release();
            return Attempt::Locked;
        }
        if (errno == EWOULDBLOCK) {
            return Attempt::Busy;
        }
        if (errno != EINTR) {
            return Failed(why, errno);
        }
    }
}

void FileLock::Unlock() {
    if (handle_ != kNone) {
        // Closing the only descriptor of the open file frees the lock.
        ::close(static_cast<int>(handle_));
        handle_ = kNone;
    }
}

}  // namespace platform
