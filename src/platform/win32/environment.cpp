// Environment variables of the process, which children inherit.
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

bool UsableName(const std::string& name) {
    // "=" ends a name in the environment block; an empty name or one with "=" past its first
    // character would name another variable.
    return !name.empty() && !win32::HasZero(name) && name.find('=', 1) == std::string::npos;
}

}  // namespace

std::optional<std::string> GetEnv(const std::string& name) {
    if (!UsableName(name)) {
        return std::nullopt;
    }
    std::string value(256, '\0');
    // The value may change between the call that measures it and the one that reads it, so this
    // reads until it fits, whatever its length.
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD capacity = static_cast<DWORD>(value.size());
        const DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), capacity);
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
                return std::nullopt;
            }
            return std::string();  // set, but empty
        }
        if (length < capacity) {
            value.resize(length);
            return value;
        }
        value.assign(static_cast<std::size_t>(length) + 1, '\0');
    }
}

bool SetEnv(const std::string& name, const std::string& value) {
    return UsableName(name) && !win32::HasZero(value) &&
           SetEnvironmentVariableA(name.c_str(), value.c_str()) != 0;
}

bool UnsetEnv(const std::string& name) {
    if (!UsableName(name)) {
        return false;
    }
    return SetEnvironmentVariableA(name.c_str(), nullptr) != 0 ||
           GetLastError() == ERROR_ENVVAR_NOT_FOUND;
}

}  // namespace platform
