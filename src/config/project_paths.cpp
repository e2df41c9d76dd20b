/*
 * Builds full paths from stored ones: JoinProjectPath works on the text alone, while
 * AbsoluteProjectPath cuts the folder from the project file's path and lets the platform resolve
 * the joined result.
 */
#include "config/project_paths.h"

#include "platform/path_parts.h"
#include "platform/platform.h"

std::string JoinProjectPath(std::string_view base, std::string_view path) {
    if (base.empty()) {
        return {};
    }
    std::string joined(base);
    joined += '\\';
    if (path.find(':') != std::string_view::npos) {
        return std::string(path);
    }
    // Has to come before the ".\" test: "..\lib\a.c" also contains ".\" and would lose its leading
    // dots there.
    if (path.find("..\\") != std::string_view::npos) {
        return joined.append(path);
    }
    std::size_t dot = path.find(".\\");
    if (dot != std::string_view::npos) {
        return joined.append(path.substr(dot + 2));
    }
    return joined.append(path);
}

std::string AbsoluteProjectPath(std::string_view projectFile, std::string_view path) {
    if (projectFile.empty() || projectFile.find('\\') == std::string_view::npos) {
        return {};
    }
    if (path.find(':') != std::string_view::npos) {
        return std::string(path);
    }
    std::string joined(platform::FolderOf(projectFile));
    joined += '\\';
    joined += path;
    return platform::FullPath(joined);
}
