// Dynamic libraries with the system's loader, and the paths of loaded modules.
#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <stdlib.h>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

bool IsBareName(const std::string& native) {
    return native.find('/') == std::string::npos;
}

// A bare library name is looked for beside the executable, then in the current folder, before
// the loader's own search, which is the order Windows starts a search for a library in.
std::string LibraryToLoad(const std::string& native) {
    if (!IsBareName(native)) {
        return native;
    }
    const std::string executable = NativePath(ExecutablePath());
    const std::string_view folder = FolderWithSeparatorOf(executable, PathStyle::kPosix);
    if (!folder.empty()) {
        const std::string beside = std::string(folder) + native;
        if (IsFile(beside)) {
            return beside;
        }
    }
    if (IsFile(native)) {
        return "./" + native;
    }
    return native;
}

// The full, link-free form of a native path; empty when it does not exist.
std::string Resolved(const char* native) {
    char full[PATH_MAX];
    if (::realpath(native, full) == nullptr) {
        return {};
    }
    return full;
}

}  // namespace

LibraryHandle OpenLibrary(const std::string& path, std::string* why) {
    const auto native = posix::NativeOf(path);
    if (!native) {
        if (why != nullptr) {
            *why = "the path is empty or holds a zero byte";
        }
        return nullptr;
    }
    LibraryHandle library = ::dlopen(LibraryToLoad(*native).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && why != nullptr) {
        // The loader's message names the file and says what is wrong with it.
        const char* message = ::dlerror();
        *why = message != nullptr ? message : "the loader gives no reason";
    }
    return library;
}

void* FindSymbol(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) {
        return nullptr;
    }
    return ::dlsym(library, name);
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr) {
        ::dlclose(library);
    }
}

std::string ExecutablePath() {
    const std::string native = Resolved("/proc/self/exe");
    return native.empty() ? std::string() : HostPath(native);
}

std::string ModulePath(const void* address) {
    Dl_info info;
    link_map* module = nullptr;
    if (address == nullptr ||
        ::dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 ||
        module == nullptr) {
        return {};
    }
    // The loader names the executable itself with an empty name.
    if (module->l_name == nullptr || module->l_name[0] == '\0') {
        return ExecutablePath();
    }
    const std::string native = Resolved(module->l_name);
    return native.empty() ? std::string() : HostPath(native);
}

}  // namespace platform
