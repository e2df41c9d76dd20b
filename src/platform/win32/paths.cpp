// Paths on Windows: the host's form is the system's own, so only full paths need the system.
#include <climits>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

std::string NativeCommandLine(std::string_view commandLine) {
    return std::string(commandLine);
}

std::string NativePath(std::string_view hostPath) {
    return std::string(hostPath);
}

std::string HostPath(std::string_view nativePath) {
    return std::string(nativePath);
}

std::string FullPath(std::string_view path) {
    // The wide call, since the narrow one refuses every path of MAX_PATH characters or more, also
    // one whose "." and ".." make it short. The limit applies to the result, in the code page.
    if (path.empty() || path.size() > INT_MAX / 2 || path.find('\0') != std::string_view::npos) {
        return {};
    }
    const int size = static_cast<int>(path.size());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    const int wideLength =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), size);
    if (wideLength <= 0) {
        return {};
    }
    wide.resize(static_cast<std::size_t>(wideLength));
    std::wstring full(MAX_PATH, L'\0');
    const DWORD fullLength = GetFullPathNameW(wide.c_str(), MAX_PATH, full.data(), nullptr);
    // Zero is a failure; MAX_PATH or more is the room the result would need with its zero.
    if (fullLength == 0 || fullLength >= MAX_PATH) {
        return {};
    }
    char result[MAX_PATH];
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, full.data(), static_cast<int>(fullLength),
                                           result, MAX_PATH - 1, nullptr, &lossy);
    if (length <= 0 || lossy) {
        return {};
    }
    return std::string(result, static_cast<std::size_t>(length));
}

}  // namespace platform
