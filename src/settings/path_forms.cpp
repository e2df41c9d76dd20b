#include "settings/path_forms.h"

#include <algorithm>

#include "platform/character_scan.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

std::string WithBackslashes(std::string_view text) {
    std::string converted(text);
    std::replace(converted.begin(), converted.end(), '/', '\\');
    return converted;
}

// The rest of path after folder and its "\", when path lies in folder; none otherwise. A path
// that is folder itself gives an empty rest.
std::optional<std::string_view> InsideFolder(std::string_view path, std::string_view folder) {
    if (!path.starts_with(folder)) {
        return std::nullopt;
    }
    std::string_view rest = path.substr(folder.size());
    if (rest.empty()) {
        return rest;
    }
    if (rest.front() != '\\') {
        return std::nullopt;  // a longer name that merely begins with the folder's
    }
    return rest.substr(1);
}

}  // namespace

void MakeProjectRelative(std::string& path, std::string_view projectFile) {
    if (!platform::HoldsCharacter(projectFile, "\\")) {
        return;
    }
    std::optional<std::string_view> rest = InsideFolder(path, platform::FolderOf(projectFile));
    if (rest) {
        path = ".\\" + std::string(*rest);
    }
}

std::string MakeProjectAbsolute(std::string_view path, std::string_view projectFile) {
    if (!platform::HoldsCharacter(projectFile, "\\")) {
        return {};
    }
    const std::string folder(platform::FolderWithSeparatorOf(projectFile));
    if (path.find(':') != std::string_view::npos) {
        return std::string(path);
    }
    if (path.find("..\\") != std::string_view::npos) {
        std::string joined = folder + std::string(path);
        std::string full = platform::FullPath(joined);
        return full.empty() ? joined : full;
    }
    std::size_t here = path.find(".\\");
    if (here != std::string_view::npos) {
        return folder + std::string(path.substr(here + 2));
    }
    return folder + std::string(path);
}

std::string MakeRelativePath(std::string_view path, std::string_view projectFile) {
    const std::string target = WithBackslashes(path);
    std::string folder(platform::FolderOf(WithBackslashes(projectFile)));
    if (folder.empty()) {
        return target;
    }
    if (std::optional<std::string_view> rest = InsideFolder(target, folder)) {
        return rest->empty() ? std::string(".") : ".\\" + std::string(*rest);
    }
    std::string up;
    for (;;) {
        if (!platform::HoldsCharacter(folder, "\\")) {
            return target;
        }
        folder = platform::FolderOf(folder);
        up += "..\\";
        if (std::optional<std::string_view> rest = InsideFolder(target, folder)) {
            return up + std::string(*rest);
        }
    }
}
