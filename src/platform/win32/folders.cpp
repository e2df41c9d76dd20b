// Folders on Windows: creating and removing one level, listing, the current and the temporary
// folder.
#include "platform/character_scan.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

Result<void> MakeFolder(const std::string& path) {
    if (path.empty() || win32::HasZero(path)) {
        return Error{win32::SystemMessage(ERROR_INVALID_NAME)};
    }
    if (CreateDirectoryA(path.c_str(), nullptr)) {
        return {};
    }
    // Also when another process made it a moment ago; a file of that name does not count.
    const DWORD error = GetLastError();
    if (IsFolder(path)) {
        return {};
    }
    return Error{win32::SystemMessage(error)};
}

// RemoveDirectoryA takes only an empty folder, so one that still has entries gives false and stays
// as it is.
bool RemoveFolder(const std::string& path) {
    return !win32::HasZero(path) && RemoveDirectoryA(path.c_str()) != 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    if (path.empty() || win32::HasZero(path)) {
        return names;
    }
    std::string pattern = path;
    if (!EndsWithCharacter(pattern, '\\') && pattern.back() != '/' && pattern.back() != ':') {
        pattern += '\\';
    }
    pattern += '*';
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

std::string CurrentFolder() {
    return win32::GrowingText(
        [](char* buffer, DWORD capacity) { return GetCurrentDirectoryA(capacity, buffer); });
}

// The current folder belongs to the whole process, so this changes what relative paths mean on
// every thread.
bool SetCurrentFolder(const std::string& path) {
    return !path.empty() && !win32::HasZero(path) && SetCurrentDirectoryA(path.c_str()) != 0;
}

std::string TempFolder() {
    std::string folder = win32::GrowingText(
        [](char* buffer, DWORD capacity) { return GetTempPathA(capacity, buffer); });
    while (EndsWithCharacter(folder, '\\') || EndsWithCharacter(folder, '/')) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace platform
