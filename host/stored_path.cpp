#include "stored_path.h"

#include <algorithm>

#include "platform/platform.h"

bool IsAbsoluteHostPath(std::string_view hostPath) {
    return (hostPath.size() >= 2 && hostPath[1] == ':') || hostPath.starts_with('\\');
}

std::string FullHostPath(const std::string& nativePath, const std::string& startFolder) {
    std::string host = platform::HostPath(nativePath);
    if (IsAbsoluteHostPath(host) || startFolder.empty()) {
        return platform::FullPath(host);
    }
    return platform::FullPath(startFolder + "\\" + host);
}

std::string StoredFilePath(const std::string& nativePath, const std::string& startFolder,
                           const std::string& projectFolder) {
    std::string host = platform::HostPath(nativePath);
    // Windows takes "/" as a separator too; the project stores "\".
    std::replace(host.begin(), host.end(), '/', '\\');
    if (!IsAbsoluteHostPath(host)) {
        return host;  // as given, in the host's separators
    }
    std::string full = FullHostPath(nativePath, startFolder);
    if (full.empty()) {
        return host;
    }
    std::string prefix = projectFolder + "\\";
    if (!projectFolder.empty() && full.size() > prefix.size() && full.starts_with(prefix)) {
        return ".\\" + full.substr(prefix.size());
    }
    return full;
}

std::string AbsoluteFilePath(const std::string& projectFolder, const std::string& stored) {
    if (stored.find(':') != std::string::npos) {
        return stored;
    }
    if (stored.starts_with('\\') || stored.starts_with('/')) {
        // A rooted path lies on the project's drive, as the plug-in reads it.
        const bool drive = projectFolder.size() >= 2 && projectFolder[1] == ':';
        return projectFolder.substr(0, drive ? 2 : 0) + stored;
    }
    std::string_view rest = stored;
    if (rest.starts_with(".\\")) {
        rest.remove_prefix(2);
    }
    return projectFolder + "\\" + std::string(rest);
}
