// The lock between processes on Windows: LockFileEx on the first byte of a lock file. The system
// frees it when the handle closes, at the latest when the process ends.
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

FileLock::Attempt FileLock::TryLock(const std::string& path, std::string* why) {
    Unlock();
    if (path.empty() || win32::HasZero(path)) {
        if (why != nullptr) {
            *why = "the path is empty or holds a zero byte";
        }
        return Attempt::Failed;
    }
    // Shared for everything, so that other processes can open it to try; not inheritable, so
    // that no child holds the lock on.
    win32::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        if (why != nullptr) {
            *why = win32::SystemMessage(GetLastError());
        }
        return Attempt::Failed;
    }
    OVERLAPPED start{};
    if (LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &start)) {
        handle_ = reinterpret_cast<std::intptr_t>(file.Release());
        return Attempt::Locked;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        return Attempt::Busy;
    }
    if (why != nullptr) {
        *why = win32::SystemMessage(error);
    }
    return Attempt::Failed;
}

void FileLock::Unlock() {
    if (handle_ != kNone) {
        HANDLE file = reinterpret_cast<HANDLE>(handle_);
        OVERLAPPED start{};
        UnlockFileEx(file, 0, 1, 0, &start);
        CloseHandle(file);
        handle_ = kNone;
    }
}

}  // namespace platform
