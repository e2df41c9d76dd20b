// Files on Windows: attributes, times, whole-file reads and writes, removal and renaming.
#include <atomic>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD AttributesOf(const std::string& path) {
    return win32::HasZero(path) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> AttributeDataOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (win32::HasZero(path) || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return data;
}

// Writes all of data, in pieces that a DWORD can count.
bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data.data(), piece, &written, nullptr) || written == 0) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

bool WriteNewFile(const std::string& path, std::string_view data, bool flush) {
    if (win32::HasZero(path)) {
        return false;
    }
    win32::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return false;
    }
    if (!WriteAll(file.Get(), data)) {
        return false;
    }
    if (flush && !FlushFileBuffers(file.Get())) {
        return false;
    }
    return CloseHandle(file.Release()) != 0;
}

// A name beside path that no other writer of this process or another one picks at the same time.
std::string TemporaryNameBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(GetCurrentProcessId()) + "." +
           std::to_string(counter.fetch_add(1));
}

}  // namespace

bool PathExists(const std::string& path) {
    return AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsFile(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<FileTime> LastWriteTime(const std::string& path) {
    const auto data = AttributeDataOf(path);
    if (!data) {
        return std::nullopt;
    }
    return FileTime{win32::TicksOf(data->ftLastWriteTime)};
}

bool SetLastWriteTime(const std::string& path, FileTime time) {
    if (time.ticks < 0 || win32::HasZero(path)) {
        return false;
    }
    // Backup semantics let the same call open a folder.
    win32::UniqueHandle file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        return false;
    }
    const FILETIME written = win32::FileTimeOf(time.ticks);
    return SetFileTime(file.Get(), nullptr, nullptr, &written) != 0;
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    const auto data = AttributeDataOf(path);
    if (!data || (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    if (win32::HasZero(path)) {
        return false;
    }
    win32::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return false;
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > contents.max_size()) {
        return false;
    }
    // The size is a hint: a file that grows or shrinks meanwhile is read to its end all the same.
    std::string data;
    data.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
            return false;
        }
        if (got == 0) {
            break;
        }
        data.append(buffer, got);
    }
    contents = std::move(data);
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view data) {
    return WriteNewFile(path, data, false);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view data) {
    if (win32::HasZero(path)) {
        return false;
    }
    const std::string temporary = TemporaryNameBeside(path);
    if (!WriteNewFile(temporary, data, true)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    return !win32::HasZero(path) && DeleteFileA(path.c_str()) != 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return !win32::HasZero(from) && !win32::HasZero(to) &&
           MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

}  // namespace platform
