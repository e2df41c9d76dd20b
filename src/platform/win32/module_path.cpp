/*
 * Finds which loaded module holds an address and gives its path, or empty text if there is none.
 */
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

std::string ModulePath(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(address), &module)) {
        return {};
    }
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    // A cut path is reported as length MAX_PATH, hence the second test.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return std::string(path, length);
}

}  // namespace platform
