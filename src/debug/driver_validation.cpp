/*
 * Loads a driver library just long enough to see whether it loads and which marker export it has,
 * releasing the handle on each path that obtained one.
 */
#include "debug/driver_validation.h"

#include "debug/driver_kinds.h"
#include "platform/platform.h"

int ValidateDriver(const std::string& path) {
    if (path.empty()) {
        return -1;
    }
    platform::LibraryHandle library = platform::OpenLibrary(path);
    if (library == nullptr) {
        return -1;
    }
    int kind = -1;
    // All three codes are in kDriverKinds, so FindDriverKind is never null here.
    for (int code : {kAgdiDriver, kRdiDriver, kJdiDriver}) {
        if (platform::FindSymbol(library, FindDriverKind(code)->marker) != nullptr) {
            kind = code;
            break;
        }
    }
    platform::CloseLibrary(library);
    return kind;
}

bool DriverLoads(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    platform::LibraryHandle library = platform::OpenLibrary(path);
    if (library == nullptr) {
        return false;
    }
    platform::CloseLibrary(library);
    return true;
}
