// Dynamic libraries and the executable's own path on Windows.
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

// On failure the result is null and the reason goes to why, if given; on success why is left
// untouched.
LibraryHandle OpenLibrary(const std::string& path, std::string* why) {
    if (path.empty() || win32::HasZero(path)) {
        if (why != nullptr) {
            *why = "the path is empty or holds a zero byte";
        }
        return nullptr;
    }
    // A library whose own dependencies are missing fails quietly instead of asking the user.
    DWORD previous = 0;
    // Sets the mode for the calling thread alone, so other threads keep theirs while the library
    // loads.
    const bool quiet =
        SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE module = LoadLibraryA(path.c_str());
    // Taken at once, because restoring the error mode below could overwrite the thread's last
    // error.
    const DWORD error = GetLastError();
    if (quiet) {
        SetThreadErrorMode(previous, nullptr);
    }
    if (module == nullptr && why != nullptr) {
        *why = win32::SystemMessage(error);
    }
    return reinterpret_cast<LibraryHandle>(module);
}

void* FindSymbol(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

// FreeLibrary lowers a count that each successful load raises, so every OpenLibrary needs its own
// CloseLibrary. Pointers from FindSymbol must not be used once the library is unloaded.
void CloseLibrary(LibraryHandle library) {
    if (library != nullptr) {
        FreeLibrary(static_cast<HMODULE>(library));
    }
}

std::string ExecutablePath() {
    return win32::GrowingText(
        [](char* buffer, DWORD capacity) { return GetModuleFileNameA(nullptr, buffer, capacity); });
}

}  // namespace platform
