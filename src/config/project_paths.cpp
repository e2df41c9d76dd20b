#include "config/project_paths.h"

#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

bool IsRootedPath(std::string_view path) {
    return !path.empty() && (path.front() == '\\' || path.front() == '/');
}

std::string JoinProjectPath(std::string_view base, std::string_view path) {
    if (base.empty()) {
        return {};
    }
    std::string joined(base);
    joined += '\\';
    if (path.find(':') != std::string_view::npos || IsRootedPath(path)) {
        return std::string(path);
    }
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
    if (projectFile.empty() || !platform::HoldsCharacter(projectFile, "\\")) {
        return {};
    }
    if (path.find(':') != std::string_view::npos) {
        return std::string(path);
    }
    if (IsRootedPath(path)) {
        // The tools run in the project folder: a rooted path lies on its drive.
        const bool drive = projectFile.size() >= 2 && projectFile[1] == ':';
        return platform::FullPath(std::string(projectFile.substr(0, drive ? 2 : 0)) +
                                  std::string(path));
    }
    std::string joined(platform::FolderOf(projectFile));
    joined += '\\';
    // A leading ".\" names the folder itself, as the full path drops it: a path already in full
    // form is taken as it is.
    joined += path.starts_with(".\\") ? path.substr(2) : path;
    return platform::FullPath(joined);
}
