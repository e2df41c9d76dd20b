#include "config/project_paths.h"

#include <mutex>
#include <optional>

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

namespace {

// A name that Windows takes for a device, whatever its extension: "NUL", "com1.txt".
bool IsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    if (stem.size() != 3 && stem.size() != 4 && stem.size() != 6 && stem.size() != 7) {
        return false;
    }
    char upper[8] = {};
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const char c = stem[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view word(upper, stem.size());
    if (word == "CON" || word == "PRN" || word == "AUX" || word == "NUL" || word == "CONIN$" ||
        word == "CONOUT$") {
        return true;
    }
    return word.size() == 4 && (word.starts_with("COM") || word.starts_with("LPT")) &&
           word[3] >= '0' && word[3] <= '9';
}

// Whether c may stand in a plain name: printable ASCII that no system reads as anything else.
bool IsPlainCharacter(char c) {
    switch (c) {
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return false;
        default:
            return c >= 0x20 && c <= 0x7E;
    }
}

// Whether the system's full path of a full folder, "\" and relative is that text itself, on every
// system: names of printable ASCII between single backslashes, none of them "." or "..", ending in
// a dot or a blank (Windows drops those), holding a character that no file name holds, or naming
// a device.
bool IsPlainRelative(std::string_view relative) {
    if (relative.empty()) {
        return false;
    }
    std::size_t start = 0;
    for (std::size_t at = 0; at <= relative.size(); ++at) {
        if (at < relative.size() && relative[at] != '\\') {
            if (!IsPlainCharacter(relative[at])) {
                return false;
            }
            continue;
        }
        const std::string_view name = relative.substr(start, at - start);
        if (name.empty() || name.back() == '.' || name.back() == ' ' || IsDeviceName(name)) {
            return false;
        }
        start = at + 1;
    }
    return true;
}

// The project folder of a project file with a final "\" and then relative, when the folder is a
// full path that the system's full path of any plain name in it leaves as it is; none otherwise.
// A build asks for the folder of one project file for each of its sources: it is worked out once
// for each project file in a row.
std::optional<std::string> InFullFolder(std::string_view projectFile, std::string_view relative) {
    static std::mutex lock;
    static std::string known;
    static std::optional<std::string> folder;
    const std::lock_guard<std::mutex> hold(lock);
    if (known != projectFile || known.empty()) {
        known.assign(projectFile);
        folder.reset();
        std::string candidate(platform::FolderOf(projectFile));
        candidate += '\\';
        const bool absolute =
            (candidate.size() >= 3 && candidate[1] == ':' && candidate[2] == '\\') ||
            candidate.starts_with("\\\\");
        if (absolute && platform::FullPath(candidate + "x") == candidate + "x") {
            folder = std::move(candidate);
        }
    }
    if (!folder) {
        return std::nullopt;
    }
    std::string path;
    path.reserve(folder->size() + relative.size());
    path += *folder;
    path += relative;
    return path;
}

}  // namespace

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
    // A leading ".\" names the folder itself, as the full path drops it: a path already in full
    // form is taken as it is.
    const std::string_view relative = path.starts_with(".\\") ? path.substr(2) : path;
    if (IsPlainRelative(relative)) {
        if (std::optional<std::string> full = InFullFolder(projectFile, relative);
            full && full->size() < platform::kMaxPath) {
            return std::move(*full);
        }
    }
    std::string joined(platform::FolderOf(projectFile));
    joined += '\\';
    joined += relative;
    return platform::FullPath(joined);
}
