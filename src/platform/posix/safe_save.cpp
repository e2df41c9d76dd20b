// Saving a file on Linux so that it is always whole: a new file under a random name beside it,
// made so that nothing planted at that name is followed, then renamed over the file. See
// ReplaceFileAtomically in platform.h for the rules.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

constexpr int kNameAttempts = 16;

bool Fail(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
    return false;
}

bool FailWithErrno(std::string* why) {
    return Fail(why, posix::SystemMessage(errno));
}

// A process of that id exists (one of another user too).
bool ProcessIsRunning(std::uint32_t id) {
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// Removes the temporary files of fileName in folder whose process has ended. A folder entry is
// never followed: a planted link goes as a name, and what it points to stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::uint32_t self = CurrentProcessId();
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<std::uint32_t> owner = TemporaryNameOwner(entry->d_name, fileName);
        if (!owner || *owner == self || ProcessIsRunning(*owner)) {
            continue;
        }
        struct stat status;
        if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(status.st_mode)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

// Makes the temporary file beside target and opens it for writing. A file that is replaced gives
// the new one its permissions, owner and group; the permissions are set once the file exists, so
// that the process's umask cannot change them and nobody else can read the file before.
posix::UniqueFd CreateTemporary(const std::string& target, const struct stat* old,
                                std::string& temporary, std::string* why) {
    const std::string folder(FolderOf(target, PathStyle::kPosix));
    const std::string fileName(FileNameOf(target, PathStyle::kPosix));
    RemoveStaleTemporaries(folder, fileName);
    const std::string prefix(FolderWithSeparatorOf(target, PathStyle::kPosix));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = prefix + TemporaryName(fileName, CurrentProcessId());
        posix::UniqueFd file(::open(temporary.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    old != nullptr ? 0600 : 0666));
        if (!file.Valid()) {
            if (errno == EEXIST) {
                continue;
            }
            FailWithErrno(why);
            return {};
        }
        if (old != nullptr) {
            // Only a privileged process may give a file away; the group may change where the
            // owner belongs to it. The permissions follow, since a change of owner clears the
            // set-id bits.
            if (::fchown(file.Get(), old->st_uid, old->st_gid) != 0) {
                (void)::fchown(file.Get(), static_cast<uid_t>(-1), old->st_gid);
            }
            if (::fchmod(file.Get(), old->st_mode & 07777) != 0) {
                FailWithErrno(why);
                ::unlink(temporary.c_str());
                return {};
            }
        }
        return file;
    }
    Fail(why, "no free name for a temporary file beside it");
    return {};
}

// Makes the rename itself last: the folder's entry is flushed too.
void FlushFolderOf(const std::string& target) {
    std::string folder(FolderOf(target, PathStyle::kPosix));
    if (folder.empty()) {
        folder = FolderWithSeparatorOf(target, PathStyle::kPosix).empty() ? "." : "/";
    }
    posix::UniqueFd handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Valid()) {
        ::fsync(handle.Get());
    }
}

// Saves the file; false with the reason in *why.
bool Replace(const std::string& path, std::string_view data, std::string* why, Links links) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        return Fail(why, "the path is empty or holds a zero byte");
    }
    const std::optional<std::string> target =
        links == Links::Follow ? posix::FollowLinks(*native) : native;
    if (!target) {
        return FailWithErrno(why);
    }
    struct stat old;
    // A link that is not followed is replaced as a name: the new file is a new file.
    const bool exists = (links == Links::Follow ? ::stat(target->c_str(), &old)
                                                : ::lstat(target->c_str(), &old)) == 0 &&
                        !S_ISLNK(old.st_mode);
    if (!exists && errno != ENOENT && links == Links::Follow) {
        return FailWithErrno(why);
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return Fail(why, "not a regular file");
    }
    if (exists && posix::IsReadOnlyNative(*target)) {
        return Fail(why, "the file is read-only");
    }

    std::string temporary;
    posix::UniqueFd file = CreateTemporary(*target, exists ? &old : nullptr, temporary, why);
    if (!file.Valid()) {
        return false;
    }
    if (!posix::WriteAll(file.Get(), data) || ::fsync(file.Get()) != 0 ||
        ::close(file.Release()) != 0 || ::rename(temporary.c_str(), target->c_str()) != 0) {
        FailWithErrno(why);
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolderOf(*target);
    return true;
}

}  // namespace

Result<void> ReplaceFileAtomically(const std::string& path, std::string_view data, Links links) {
    std::string why;
    if (!Replace(path, data, &why, links)) {
        return Error{why};
    }
    return {};
}

}  // namespace platform
