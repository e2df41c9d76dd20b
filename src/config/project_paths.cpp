#include "config/project_paths.h"

#include "platform/platform.h"

std::string ProjectFolderOf(std::string_view projectFile) {
    std::size_t slash = projectFile.rfind('\\');
    if (slash == std::string_view::npos) {
        return {};
    }
    return std::string(projectFile.substr(0, slash));
}

std::string JoinProjectPath(std::string_view base, std::string_view path) {
    if (base.empty()) {
        return {};
    }
    std::string joined(base);
    joined += '\\';
    if (path.find(':') != std::string_view::npos) {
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
    if (projectFile.empty() || projectFile.find('\\') == std::string_view::npos) {
        return {};
    }
    if (path.find(':') != std::string_view::npos) {
        return std::string(path);
    }
    std::string joined = ProjectFolderOf(projectFile);
    joined += '\\';
    joined += path;
    return platform::FullPath(joined);
}
