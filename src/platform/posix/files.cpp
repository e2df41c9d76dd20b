// Files on Linux: what a path is, last-write times as the host counts them, whole-file reads and
// writes, removal and renaming.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The distance is 134,774 days of 86,400 seconds, so the Unix epoch itself becomes
// 116,444,736,000,000,000 ticks.
constexpr std::int64_t kEpochTicks = 11'644'473'600LL * kTicksPerSecond;

std::optional<struct stat> StatusOf(const std::string& path) {
    const auto native = posix::NativeOf(path);
    struct stat status;
    if (!native || posix::StatusOfNative(*native, status) != 0) {
        return std::nullopt;
    }
    return status;
}

// Drops what is finer than a tick: 1 second and 250 nanoseconds after the epoch give kEpochTicks +
// 10,000,002.
std::int64_t TicksOf(const struct timespec& time) {
    return (static_cast<std::int64_t>(time.tv_sec) * kTicksPerSecond + kEpochTicks) +
           time.tv_nsec / 100;
}

struct timespec TimeOf(std::int64_t ticks) {
    std::int64_t sinceEpoch = ticks - kEpochTicks;
    std::int64_t seconds = sinceEpoch / kTicksPerSecond;
    // Division and remainder both round toward zero, so one tick before 1970 first gives 0 seconds
    // and a rest of -1. The correction makes that -1 second and 9,999,999 ticks, which is
    // 999,999,900 nanoseconds; tv_nsec must not be negative.
    std::int64_t rest = sinceEpoch % kTicksPerSecond;
    if (rest < 0) {  // times before 1970 round down to the second below
        rest += kTicksPerSecond;
        --seconds;
    }
    struct timespec time;
    time.tv_sec = static_cast<time_t>(seconds);
    time.tv_nsec = static_cast<long>(rest * 100);
    return time;
}

// Leaves errno at the system's reason when it fails.
bool WriteNewFile(const std::string& native, std::string_view data, bool flush, mode_t mode) {
    posix::UniqueFd file(::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (!file.Valid() || !posix::WriteAll(file.Get(), data)) {
        return false;
    }
    if (flush && ::fsync(file.Get()) != 0) {
        return false;
    }
    // Some file systems report a failed write only at close, so its result counts. Release keeps
    // the destructor from closing the descriptor a second time.
    return ::close(file.Release()) == 0;
}

// Moves a file to another file system: a copy with the same time, then the original goes.
bool MoveAcross(const std::string& from, const std::string& to) {
    std::string data;
    posix::UniqueFd source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status;
    // The status comes from the open descriptor, so mode and times belong to the very file whose
    // bytes are read.
    if (!source.Valid() || ::fstat(source.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !posix::ReadAll(source.Get(),
                        [&](const char* piece, std::size_t size) { data.append(piece, size); })) {
        return false;
    }
    // The copy is flushed before the original is unlinked, so that a crash in between does not
    // lose both. If writing fails, the target is removed and the original stays.
    if (!WriteNewFile(to, data, true, status.st_mode & 07777)) {
        ::unlink(to.c_str());
        return false;
    }
    // Set after the last write, which would otherwise renew the time. A failure here does not stop
    // the move.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    ::utimensat(AT_FDCWD, to.c_str(), times, 0);
    // When the original cannot be removed the result is false, though the finished copy stays at
    // the target.
    return ::unlink(from.c_str()) == 0;
}

}  // namespace

namespace posix {

// A file whose status cannot be read, a missing one included, does not count as read-only.
bool IsReadOnlyNative(const std::string& native) {
    struct stat status;
    if (::stat(native.c_str(), &status) != 0) {
        return false;
    }
    // A file that nobody may write counts as read-only for a privileged process as well, which
    // the system's own check would let through.
    return (status.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0;
}

// One write may take only part of the data, so the loop goes on with the rest. Empty data succeeds
// without a call, and on failure errno is still that of the write.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace posix

bool PathExists(const std::string& path) {
    return StatusOf(path).has_value();
}

// Whatever exists and is not a folder counts, devices and pipes included.
bool IsFile(const std::string& path) {
    const auto status = StatusOf(path);
    return status && !S_ISDIR(status->st_mode);
}

bool IsFolder(const std::string& path) {
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

std::optional<FileTime> LastWriteTime(const std::string& path) {
    const auto status = StatusOf(path);
    if (!status) {
        return std::nullopt;
    }
    return FileTime{TicksOf(status->st_mtim)};
}

bool SetLastWriteTime(const std::string& path, FileTime time) {
    const auto native = posix::NativeOf(path);
    // Ticks count from 1601, so times between then and 1970 are accepted and become negative
    // seconds.
    if (!native || time.ticks < 0) {
        return false;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // the last access stays
    times[1] = TimeOf(time.ticks);
    return ::utimensat(AT_FDCWD, native->c_str(), times, 0) == 0;
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    const auto status = StatusOf(path);
    if (!status || S_ISDIR(status->st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status->st_size);
}

// The contents are empty after any failure, never a part of the file.
bool ReadWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    const auto native = posix::NativeOf(path);
    if (!native) {
        return false;
    }
    posix::UniqueFd file(::open(native->c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        return false;
    }
    // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same.
    std::string data;
    struct stat status;
    if (::fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        data.reserve(static_cast<std::size_t>(status.st_size));
    }
    if (!posix::ReadAll(file.Get(),
                        [&](const char* piece, std::size_t size) { data.append(piece, size); })) {
        return false;
    }
    contents = std::move(data);
    return true;
}

namespace {

bool ReadRegular(const std::string& path, std::uint64_t maxSize, std::string& contents,
                 std::string& why, Links links) {
    contents.clear();
    const auto native = posix::NativeOf(path);
    if (!native) {
        why = "the path is empty or holds a zero byte";
        return false;
    }
    // Without O_NONBLOCK the open of a pipe would wait for a writer before the check below.
    const int noFollow = links == Links::DoNotFollow ? O_NOFOLLOW : 0;
    posix::UniqueFd file(::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow));
    struct stat status;
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0) {
        why = noFollow != 0 && errno == ELOOP ? "a symbolic link" : posix::SystemMessage(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        why = "not a regular file";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > maxSize) {
        why = "it holds " + std::to_string(size) + " bytes, more than the limit of " +
              std::to_string(maxSize);
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    // A file that grows meanwhile is read up to one byte past the limit, which tells that it did.
    bool tooLarge = false;
    if (!posix::ReadAll(file.Get(), [&](const char* piece, std::size_t pieceSize) {
            if (data.size() + pieceSize > maxSize) {
                tooLarge = true;
            } else {
                data.append(piece, pieceSize);
            }
        })) {
        why = posix::SystemMessage(errno);
        return false;
    }
    if (tooLarge) {
        why = "it grew past the limit of " + std::to_string(maxSize) + " bytes while it was read";
        return false;
    }
    contents = std::move(data);
    return true;
}

}  // namespace

Result<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxSize, Links links) {
    std::string contents;
    std::string why;
    if (!ReadRegular(path, maxSize, contents, why, links)) {
        return Error{why};
    }
    return contents;
}

Result<void> WriteWholeFile(const std::string& path, std::string_view data) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return Error{posix::SystemMessage(EINVAL)};
    }
    if (!WriteNewFile(*native, data, false, 0666)) {
        return Error{posix::SystemMessage(errno)};
    }
    return {};
}

namespace {

Result<void> Append(const std::string& path, std::string_view data, bool flush) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return Error{posix::SystemMessage(EINVAL)};
    }
    posix::UniqueFd file(
        ::open(native->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666));
    struct stat status;
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0) {
        return Error{posix::SystemMessage(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        return Error{"not a regular file"};
    }
    if (posix::WriteAll(file.Get(), data) && (!flush || ::fsync(file.Get()) == 0)) {
        if (::close(file.Release()) == 0) {
            return {};
        }
        return Error{posix::SystemMessage(errno)};
    }
    // What a failed write left of data goes; the size limit of the process allows that.
    const int error = errno;
    (void)::ftruncate(file.Get(), status.st_size);
    return Error{posix::SystemMessage(error)};
}

}  // namespace

Result<void> AppendToFile(const std::string& path, std::string_view data) {
    return Append(path, data, true);
}

Result<void> AppendToFileUnflushed(const std::string& path, std::string_view data) {
    return Append(path, data, false);
}

bool OverwriteInFile(const std::string& path, std::uint64_t offset, std::string_view data) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return false;
    }
    posix::UniqueFd file(::open(native->c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status;
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    auto at = static_cast<off_t>(offset);
    while (!data.empty()) {
        const ssize_t written = ::pwrite(file.Get(), data.data(), data.size(), at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return ::fsync(file.Get()) == 0 && ::close(file.Release()) == 0;
}

bool IsReadOnlyFile(const std::string& path) {
    const auto native = posix::NativeOf(path);
    return native && posix::IsReadOnlyNative(*native);
}

bool RemoveFile(const std::string& path) {
    // unlink refuses a folder by itself (EISDIR), so no look at the path comes first.
    const auto native = posix::NativeOf(path);
    return native && ::unlink(native->c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    const auto source = posix::NativeOf(from);
    const auto target = posix::NativeOf(to);
    if (!source || !target) {
        return false;
    }
    if (::rename(source->c_str(), target->c_str()) == 0) {
        return true;
    }
    // Only a move between file systems falls back to copying. Unlike rename, that is not one
    // atomic step: others can see the target half written.
    return errno == EXDEV && MoveAcross(*source, *target);
}

}  // namespace platform
