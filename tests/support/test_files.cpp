/*
 * Builds paths and temporary folders for the tests on top of the platform layer, which does the
 * real file work. Joined paths use backslashes on both systems, while build-tree paths are
 * converted differently for each platform. RemoveTree calls itself for nested folders.
 */
#include "support/test_files.h"

#include <algorithm>
#include <random>

#include "platform/platform.h"

std::string MakeTempFolder(const std::string& stem) {
    std::random_device random;
    for (;;) {
        std::string path = platform::TempFolder() + "\\" + stem + std::to_string(random());
        // A taken name or a failed creation leads to another random number, so the folder returned
        // was made by this call.
        if (!platform::PathExists(path) && platform::MakeFolder(path)) {
            return path;
        }
    }
}

std::string StagedPath(const std::string& relative) {
    // Test programs live in <build>/tests/bin.
    std::string path = platform::ExecutablePath();
    // Cuts the program name, then bin, then tests: C:\b\tests\bin\x.exe becomes C:\b.
    for (int level = 0; level < 3; ++level) {
        path = path.substr(0, path.rfind('\\'));
    }
    return path + "\\stage\\" + relative;
}

std::string LibraryName(const std::string& stem, const std::string& linuxSuffix) {
#if defined(_WIN32)
    (void)linuxSuffix;
    return stem + ".dll";
#else
    return stem + linuxSuffix;
#endif
}

void RemoveTree(const std::string& path) {
    if (platform::IsFolder(path)) {
        // Contents go first, so the folder is empty when RemoveFolder gets it.
        for (const std::string& name : platform::ListFolder(path)) {
            RemoveTree(path + "\\" + name);
        }
        platform::RemoveFolder(path);
    } else {
        platform::RemoveFile(path);
    }
}

std::string BuildTreePath(std::string path) {
#if defined(_WIN32)
    // The build tree's path is the Linux one; Wine shows it on drive Z.
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
#else
    return platform::HostPath(path);
#endif
}
