// Environment variables of the process, which children inherit. Names are exact: "Path" and
// "PATH" are two variables here.
#include <atomic>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace posix {

namespace {

std::atomic<unsigned long> environmentChanges{0};

}  // namespace

unsigned long EnvironmentChanges() {
    return environmentChanges.load(std::memory_order_acquire);
}

}  // namespace posix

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
    const bool set =
        UsableName(name) && !posix::HasZero(value) && ::setenv(name.c_str(), value.c_str(), 1) == 0;
    posix::environmentChanges.fetch_add(1, std::memory_order_acq_rel);
    return set;
}

bool UnsetEnv(const std::string& name) {
    const bool unset = UsableName(name) && ::unsetenv(name.c_str()) == 0;
    posix::environmentChanges.fetch_add(1, std::memory_order_acq_rel);
    return unset;
}

}  // namespace platform
