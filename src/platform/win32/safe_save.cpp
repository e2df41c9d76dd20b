// Saving a file on Windows so that it is always whole: a new file made with CREATE_NEW under a
// random name beside it, then moved over the file. See ReplaceFileAtomically in platform.h for
// the rules.
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/temporary_name.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

constexpr int kNameAttempts = 16;
// What a file keeps of its attributes when it is saved; read-only is refused before.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Fail(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
    return false;
}

bool FailWithLastError(std::string* why) {
    return Fail(why, win32::SystemMessage(GetLastError()));
}

// A process of that id has not ended yet. One this process may not look at runs all the same.
bool ProcessIsRunning(std::uint32_t id) {
    win32::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
    if (!process.Valid()) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    return WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

// Removes the temporary files of fileName in folder whose process has ended.
void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName) {
    const std::uint32_t self = CurrentProcessId();
    for (const std::string& entry : ListFolder(folder.empty() ? "." : folder)) {
        const std::optional<std::uint32_t> owner = TemporaryNameOwner(entry, fileName);
        if (owner && *owner != self && !ProcessIsRunning(*owner)) {
            const std::string path = folder.empty() ? entry : folder + "\\" + entry;
            if (IsFile(path)) {
                DeleteFileA(path.c_str());
            }
        }
    }
}

// Makes the temporary file beside target, opened for writing and shared with nobody.
win32::UniqueHandle CreateTemporary(const std::string& target, std::string& temporary,
                                    std::string* why) {
    const std::string folder(FolderOf(target, PathStyle::kWindows));
    const std::string fileName(FileNameOf(target, PathStyle::kWindows));
    RemoveStaleTemporaries(folder, fileName);
    const bool inFolder = !FolderWithSeparatorOf(target, PathStyle::kWindows).empty();
    const std::string prefix = inFolder ? folder + "\\" : std::string();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = prefix + TemporaryName(fileName, CurrentProcessId());
        win32::UniqueHandle file(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.Valid()) {
            return file;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            FailWithLastError(why);
            return {};
        }
    }
    Fail(why, "no free name for a temporary file beside it");
    return {};
}

// Saves the file; false with the reason in *why.
bool Replace(const std::string& path, std::string_view data, std::string* why, Links links) {
    if (path.empty() || win32::HasZero(path)) {
        return Fail(why, "the path is empty or holds a zero byte");
    }
    const std::string target = links == Links::Follow ? FinalFilePath(path) : path;
    DWORD attributes = GetFileAttributesA(target.c_str());
    // A reparse point that is not followed is replaced as a name: the new file is a new file.
    if (links == Links::DoNotFollow && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        attributes = INVALID_FILE_ATTRIBUTES;
        SetLastError(ERROR_FILE_NOT_FOUND);
    }
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
        return FailWithLastError(why);
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Fail(why, "not a regular file");
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Fail(why, "the file is read-only");
    }

    std::string temporary;
    win32::UniqueHandle file = CreateTemporary(target, temporary, why);
    if (!file.Valid()) {
        return false;
    }
    if (!win32::WriteAll(file.Get(), data) || !FlushFileBuffers(file.Get()) ||
        !CloseHandle(file.Release())) {
        FailWithLastError(why);
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (exists && (attributes & kKeptAttributes) != 0) {
        SetFileAttributesA(temporary.c_str(), attributes & kKeptAttributes);
    }
    if (!MoveFileExA(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        FailWithLastError(why);
        DeleteFileA(temporary.c_str());
        return false;
    }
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
