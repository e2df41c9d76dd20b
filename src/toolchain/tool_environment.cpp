/*
 * Prepares the environment that started tools inherit: the toolchain's folders go at the end of
 * "Path", after the existing entries, and CYGWIN gets a value only if it has none. Folders already
 * present are not added again, so repeated calls do not lengthen "Path".
 */
#include "toolchain/tool_environment.h"

#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

void AppendMissing(std::string& path, const std::string& entry) {
    if (path.find(entry) == std::string::npos) {
        path += entry;
    }
}

}  // namespace

std::string ExtendedToolPath(std::string path, const std::string& toolchainFolder) {
    std::string base(platform::FolderOf(toolchainFolder));
    // Without the closing ";" the first added folder would run into the last existing entry.
    if (path.empty() || path.back() != ';') {
        path += ';';
    }
    const std::string libexec = base + "\\libexec\\gcc\\mcore-elf\\4.0.0";
    const std::string bin = base + "\\mcore-elf\\bin";
    if (path.find(libexec) == std::string::npos) {
        path += libexec + ";";
    }
    if (path.find(bin) == std::string::npos) {
        path += bin + ";";
    }
    // Searched with its ";", so a longer path that merely begins with this folder does not count
    // as the entry.
    AppendMissing(path, toolchainFolder + ";");
    return path;
}

void PrepareToolEnvironment(const std::string& toolchainFolder) {
    // "Path" is read whole, however long, so it is never written back cut short.
    std::optional<std::string> path = platform::GetEnv("Path");
    if (path && !path->empty()) {
        platform::SetEnv("Path", ExtendedToolPath(*path, toolchainFolder));
    }
    std::optional<std::string> cygwin = platform::GetEnv("CYGWIN");
    if (!cygwin || cygwin->empty()) {
        platform::SetEnv("CYGWIN", "nodosfilewarning");
    }
}
