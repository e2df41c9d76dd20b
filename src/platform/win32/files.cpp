// Files on Windows: attributes, times, whole-file reads and writes, removal and renaming.
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

// Lets other processes read, write, rename or delete a file while a handle opened here is still
// open on it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A zero byte would end the text early at the system call, which would then look at a different,
// shorter path. Such a path gets the answer of a missing one.
DWORD AttributesOf(const std::string& path) {
    return win32::HasZero(path) ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

// Reads size, times and attributes by path in one call, without opening a handle; none for a path
// that cannot be queried.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> AttributeDataOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (win32::HasZero(path) || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return data;
}

DWORD ReparseFlag(Links links) {
    return links == Links::DoNotFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
}

}  // namespace

namespace win32 {

// Writes from the current position until nothing is left. Empty data succeeds without a system
// call; after a failure, the pieces already written stay in the file.
bool WriteAll(HANDLE file, std::string_view data) {
    while (!data.empty()) {
        // WriteFile counts in 32 bits, so longer data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
        DWORD written = 0;
        // A success that wrote nothing counts as failure, since the loop would otherwise never
        // end.
        if (!WriteFile(file, data.data(), piece, &written, nullptr) || written == 0) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

}  // namespace win32

// False whenever the attributes cannot be read, whatever the reason.
bool PathExists(const std::string& path) {
    return AttributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsFile(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Answers for folders as well as files.
std::optional<FileTime> LastWriteTime(const std::string& path) {
    const auto data = AttributeDataOf(path);
    if (!data) {
        return std::nullopt;
    }
    return FileTime{win32::TicksOf(data->ftLastWriteTime)};
}

bool SetLastWriteTime(const std::string& path, FileTime time) {
    // Negative ticks are refused before the file is opened.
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
    // The null pointers leave the creation and last access times as they are.
    return SetFileTime(file.Get(), nullptr, nullptr, &written) != 0;
}

std::optional<std::uint64_t> SizeOfFile(const std::string& path) {
    const auto data = AttributeDataOf(path);
    if (!data || (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

bool ReadWholeFile(const std::string& path, std::string& contents) {
    // Cleared first and filled only after the last read succeeds, so a failure leaves it empty,
    // not partly filled.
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
        // A successful read of zero bytes marks the end of the file.
        if (got == 0) {
            break;
        }
        data.append(buffer, got);
    }
    contents = std::move(data);
    return true;
}

namespace {

bool ReadRegular(const std::string& path, std::uint64_t maxSize, std::string& contents,
                 std::string& why, Links links) {
    contents.clear();
    if (win32::HasZero(path)) {
        why = "the path holds a zero byte";
        return false;
    }
    // Backup semantics open a folder too, so that it is told apart from a file that cannot be read.
    win32::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr,
                                         OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS | ReparseFlag(links), nullptr));
    if (!file.Valid()) {
        why = win32::SystemMessage(GetLastError());
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.Get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = "not a regular file";
        return false;
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        links == Links::DoNotFollow) {
        why = "a symbolic link";
        return false;
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > maxSize) {
        why = "it holds " + std::to_string(size) + " bytes, more than the limit of " +
              std::to_string(maxSize);
        return false;
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
            why = win32::SystemMessage(GetLastError());
            return false;
        }
        if (got == 0) {
            break;
        }
        if (data.size() + got > maxSize) {
            why =
                "it grew past the limit of " + std::to_string(maxSize) + " bytes while it was read";
            return false;
        }
        data.append(buffer, got);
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
    if (win32::HasZero(path)) {
        return Error{win32::SystemMessage(ERROR_INVALID_NAME)};
    }
    win32::UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || !win32::WriteAll(file.Get(), data) || CloseHandle(file.Release()) == 0) {
        return Error{win32::SystemMessage(GetLastError())};
    }
    return {};
}

namespace {

// A handle of a regular file opened without following a reparse point at path: null when path
// is one, or a folder.
win32::UniqueHandle OpenUnfollowed(const std::string& path, DWORD access, DWORD disposition) {
    win32::UniqueHandle file(
        CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.Get(), &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return {};
    }
    return file;
}

Result<void> Append(const std::string& path, std::string_view data, bool flush) {
    if (win32::HasZero(path)) {
        return Error{win32::SystemMessage(ERROR_INVALID_NAME)};
    }
    win32::UniqueHandle file = OpenUnfollowed(path, GENERIC_WRITE, OPEN_ALWAYS);
    LARGE_INTEGER end;
    LARGE_INTEGER zero{};
    if (!file.Valid() || !SetFilePointerEx(file.Get(), zero, &end, FILE_END)) {
        const DWORD error = GetLastError();
        return Error{error != ERROR_SUCCESS ? win32::SystemMessage(error)
                                            : "not a regular file, or a link"};
    }
    if (win32::WriteAll(file.Get(), data) && (!flush || FlushFileBuffers(file.Get()))) {
        if (CloseHandle(file.Release()) != 0) {
            return {};
        }
        return Error{win32::SystemMessage(GetLastError())};
    }
    const DWORD error = GetLastError();
    // What a failed write left of data goes.
    if (SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN)) {
        SetEndOfFile(file.Get());
    }
    return Error{win32::SystemMessage(error)};
}

}  // namespace

Result<void> AppendToFile(const std::string& path, std::string_view data) {
    return Append(path, data, true);
}

Result<void> AppendToFileUnflushed(const std::string& path, std::string_view data) {
    return Append(path, data, false);
}

bool OverwriteInFile(const std::string& path, std::uint64_t offset, std::string_view data) {
    if (win32::HasZero(path)) {
        return false;
    }
    win32::UniqueHandle file = OpenUnfollowed(path, GENERIC_WRITE, OPEN_EXISTING);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    return file.Valid() && SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) &&
           win32::WriteAll(file.Get(), data) && FlushFileBuffers(file.Get()) &&
           CloseHandle(file.Release()) != 0;
}

// Returns the path as given whenever the file cannot be opened, so a file that does not exist yet
// keeps its name.
std::string FinalFilePath(const std::string& path) {
    // The system names the file that an open handle reaches; links (and, under Wine, the links of
    // the Linux file system) are followed on the way.
    if (path.empty() || win32::HasZero(path)) {
        return path;
    }
    // Access 0 asks for no right to the contents, which is enough to query the name; backup
    // semantics admit folders.
    win32::UniqueHandle file(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid()) {
        return path;
    }
    std::string final = win32::GrowingText([&](char* buffer, DWORD capacity) {
        return GetFinalPathNameByHandleA(file.Get(), buffer, capacity,
                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    });
    // The system gives the long form, "\\?\C:\..." or "\\?\UNC\server\...".
    if (final.starts_with("\\\\?\\UNC\\")) {
        // Must be tested before the shorter prefix, which matches this form too. Position 7 is the
        // backslash after UNC, so "\\?\UNC\server\share" becomes "\\server\share".
        final = "\\" + final.substr(7);
    } else if (final.starts_with("\\\\?\\")) {
        final = final.substr(4);
    }
    // A path that names the file itself keeps the spelling it was given in.
    if (final.empty() || lstrcmpiA(final.c_str(), FullPath(path).c_str()) == 0) {
        return path;
    }
    return final;
}

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    // Folders are left out, since on them the read-only attribute does not prevent writing inside.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// 0 means that the count could not be read; an ordinary file with a single name gives 1.
std::uint32_t HardLinkCount(const std::string& path) {
    if (win32::HasZero(path)) {
        return 0;
    }
    win32::UniqueHandle file(CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information;
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &information)) {
        return 0;
    }
    return information.nNumberOfLinks;
}

// DeleteFileA does not remove folders, and it fails on a file with the read-only attribute.
bool RemoveFile(const std::string& path) {
    return !win32::HasZero(path) && DeleteFileA(path.c_str()) != 0;
}

std::size_t RemoveFiles(const std::vector<std::string>& paths) {
    std::size_t removed = 0;
    for (const std::string& path : paths) {
        removed += RemoveFile(path) ? 1 : 0;
    }
    return removed;
}

// Replaces an existing file at the new name. Between volumes the system copies the file and then
// deletes the old one, so there the move is not a single step.
bool RenameFile(const std::string& from, const std::string& to) {
    return !win32::HasZero(from) && !win32::HasZero(to) &&
           MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

}  // namespace platform
