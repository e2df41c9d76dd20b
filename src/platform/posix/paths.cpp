// Paths between the host's form and the Linux file system, the way Wine maps them: separators
// turn around, and a drive letter stands for the root folder unless LODESTAR_DRIVE_<letter> names
// a folder of its own for it.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace platform {

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

char DriveLetter(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The folder that stands for a drive, without a trailing "/" (so the root folder is ""); none when
// the drive is the root folder by default.
std::optional<std::string> ReadDriveFolder(char letter) {
    const std::string name = std::string("LODESTAR_DRIVE_") + letter;
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::string folder = value;
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

// ReadDriveFolder, read once for every change of the environment: a build asks it for each path
// it looks at, and the environment holds dozens of variables to search.
std::optional<std::string> DriveFolder(char letter) {
    struct Known {
        bool read = false;
        unsigned long changes = 0;
        std::optional<std::string> folder;
    };
    if (letter < 'A' || letter > 'Z') {
        return ReadDriveFolder(letter);
    }
    static std::mutex lock;
    static std::array<Known, 26> drives;
    const unsigned long changes = posix::EnvironmentChanges();
    const std::lock_guard<std::mutex> hold(lock);
    Known& known = drives[static_cast<std::size_t>(letter - 'A')];
    if (!known.read || known.changes != changes) {
        known.folder = ReadDriveFolder(letter);
        known.read = true;
        known.changes = changes;
    }
    return known.folder;
}

std::string WithSeparator(std::string_view path, char from, char to) {
    std::string result(path);
    for (char& c : result) {
        if (c == from) {
            c = to;
        }
    }
    return result;
}

// The root of a full host path ("Z:" or "\\server\share") and the length it takes.
std::size_t RootLength(std::string_view path) {
    if (HasDrive(path)) {
        return 2;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        std::size_t at = 2;
        for (int part = 0; part < 2; ++part) {  // server, then share
            while (at < path.size() && !IsSeparator(path[at])) {
                ++at;
            }
            if (part == 0 && at < path.size()) {
                ++at;
            }
        }
        return at;
    }
    return 0;
}

// Whether Collapse gives absolute back as it is: backslashes alone, each part a name, and a
// final separator exactly when it is to be kept. Most paths are so already, and are then copied
// once instead of being taken apart.
bool IsCollapsed(std::string_view absolute, std::size_t rootLength, bool keepTrailingSeparator) {
    if (absolute.find('/') != std::string_view::npos) {
        return false;
    }
    std::string_view rest = absolute.substr(rootLength);
    if (keepTrailingSeparator) {
        if (rest.empty() || rest.back() != '\\') {
            return false;
        }
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return false;
    }
    for (std::size_t at = 0; at < rest.size();) {
        if (rest[at] != '\\') {
            return false;
        }
        const std::size_t end = std::min(rest.find('\\', at + 1), rest.size());
        const std::string_view part = rest.substr(at + 1, end - at - 1);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        at = end;
    }
    return true;
}

// A full host path with "." and ".." resolved and every separator a backslash. ".." stops at the
// root.
std::string Collapse(std::string_view absolute, bool keepTrailingSeparator) {
    const std::size_t rootLength = RootLength(absolute);
    std::string result = WithSeparator(absolute.substr(0, rootLength), '/', '\\');
    result.reserve(absolute.size() + 1);
    // The parts kept so far follow the root, each after a backslash: ".." takes the last one away.
    const std::size_t root = result.size();
    std::size_t at = rootLength;
    while (at < absolute.size()) {
        std::size_t end = at;
        while (end < absolute.size() && !IsSeparator(absolute[end])) {
            ++end;
        }
        const std::string_view part = absolute.substr(at, end - at);
        if (part == "..") {
            if (result.size() > root) {
                result.resize(result.rfind('\\'));
            }
        } else if (!part.empty() && part != ".") {
            result += '\\';
            result += part;
        }
        at = end + 1;
    }
    if (result.size() == root || keepTrailingSeparator) {
        result += '\\';
    }
    return result;
}

}  // namespace

std::string NativePath(std::string_view hostPath) {
    if (!HasDrive(hostPath)) {
        return WithSeparator(hostPath, '\\', '/');
    }
    std::optional<std::string> folder = DriveFolder(DriveLetter(hostPath[0]));
    std::string native = folder ? std::move(*folder) : std::string();
    const std::string_view rest = hostPath.substr(2);
    native.reserve(native.size() + 1 + rest.size());
    // "X:name" is taken from the drive's root folder.
    if (rest.empty() || !IsSeparator(rest.front())) {
        native += '/';
    }
    const std::size_t restAt = native.size();
    native += rest;
    std::replace(native.begin() + static_cast<std::ptrdiff_t>(restAt), native.end(), '\\', '/');
    return native;
}

namespace {

// One argument with its host-form paths in the file system's spelling.
std::string NativeArgument(std::string_view argument) {
    std::string native;
    while (!argument.empty()) {
        const std::size_t end = argument.find_first_of(",;=");
        std::string_view piece = argument.substr(0, end);
        // An option's letter ("-I", "-o") stays before its path.
        const std::size_t start =
            piece.size() > 2 && piece[0] == '-' &&
                    (piece[2] == '.' || piece[2] == '\\' || (piece.size() > 4 && piece[3] == ':'))
                ? 2
                : 0;
        native.append(piece.substr(0, start));
        native += NativePath(piece.substr(start));
        if (end == std::string_view::npos) {
            break;
        }
        native += argument[end];
        argument.remove_prefix(end + 1);
    }
    return native;
}

}  // namespace

std::string NativeCommandLine(std::string_view commandLine) {
    std::string native;
    for (const std::string& element : SplitCommandLine(commandLine)) {
        if (!native.empty()) {
            native += ' ';
        }
        native += QuoteArgument(NativeArgument(element));
    }
    return native;
}

std::string HostPath(std::string_view nativePath) {
    if (nativePath.empty() || nativePath.front() != '/') {
        return WithSeparator(nativePath, '/', '\\');
    }
    // The drive whose folder holds the path most closely; the root folder is drive Z.
    char drive = 'Z';
    std::size_t driveLength = 0;
    bool found = false;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::optional<std::string> folder = DriveFolder(letter);
        if (!folder) {
            continue;
        }
        const bool inside =
            nativePath == *folder ||
            (nativePath.substr(0, folder->size()) == *folder &&
             nativePath.size() > folder->size() && nativePath[folder->size()] == '/');
        if (inside && (!found || folder->size() > driveLength)) {
            drive = letter;
            driveLength = folder->size();
            found = true;
        }
    }
    std::string rest = WithSeparator(nativePath.substr(driveLength), '/', '\\');
    if (rest.empty()) {
        rest = "\\";
    }
    return std::string(1, drive) + ":" + rest;
}

std::string FullPath(std::string_view path) {
    if (path.empty() || posix::HasZero(path)) {
        return {};
    }
    std::string absolute;
    if (HasDrive(path) && path.size() > 2 && IsSeparator(path[2])) {
        absolute = path;
    } else if (RootLength(path) > 0 && !HasDrive(path)) {
        absolute = path;  // \\server\share\...
    } else {
        const std::string current = CurrentFolder();
        if (current.empty()) {
            return {};
        }
        if (HasDrive(path)) {
            // "X:name": against the current folder when it is on drive X, else the drive's root.
            const bool sameDrive =
                HasDrive(current) && DriveLetter(current[0]) == DriveLetter(path[0]);
            absolute = sameDrive ? current + "\\" : std::string(path.substr(0, 2)) + "\\";
            absolute += path.substr(2);
        } else if (IsSeparator(path.front())) {
            absolute = current.substr(0, RootLength(current));
            absolute += path;
        } else {
            absolute = current + "\\";
            absolute += path;
        }
    }
    const bool keepTrailingSeparator = IsSeparator(path.back());
    std::string full = IsCollapsed(absolute, RootLength(absolute), keepTrailingSeparator)
                           ? std::move(absolute)
                           : Collapse(absolute, keepTrailingSeparator);
    if (full.size() + 1 > kMaxPath) {
        return {};
    }
    return full;
}

namespace posix {

std::optional<std::string> NativeOf(const std::string& hostPath) {
    if (hostPath.empty() || HasZero(hostPath)) {
        return std::nullopt;
    }
    return NativePath(hostPath);
}

}  // namespace posix

}  // namespace platform
