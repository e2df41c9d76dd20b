// Environment variables of the process, which children inherit. Names are exact: "Path" and
// "PATH" are two variables here.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

bool UsableName(const std::string& name) {
    return !name.empty() && !posix::HasZero(name) && name.find('=') == std::string::npos;
}

}  // namespace

std::optional<std::string> GetEnv(const std::string& name) {
    if (!UsableName(name)) {
        return std::nullopt;
    }
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool SetEnv(const std::string& name, const std::string& value) {
    return UsableName(name) && !posix::HasZero(value) &&
           ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool UnsetEnv(const std::string& name) {
    return UsableName(name) && ::unsetenv(name.c_str()) == 0;
}

}  // namespace platform
