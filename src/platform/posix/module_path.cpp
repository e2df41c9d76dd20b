/*
 * Asks the loader which module holds an address and returns that module's full, link-free path in
 * host form, or an empty string.
 */
#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

std::string ModulePath(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
        return {};
    }
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) == nullptr) {
        return {};
    }
    return HostPath(resolved);
}

}  // namespace platform
