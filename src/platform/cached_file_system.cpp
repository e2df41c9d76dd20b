#include "platform/cached_file_system.h"

namespace platform {

std::optional<FileTime> CachedFileSystem::LastWriteTime(const std::string& path) {
    Known& known = known_[path];
    // The outer optional tells whether the question was asked, the inner one holds the answer, so
    // a file without a time is remembered too.
    if (!known.time) {
        known.time = disk_.LastWriteTime(path);
    }
    return *known.time;
}

std::optional<FileTime> CachedFileSystem::LastWriteTimeOfLasting(const std::string& path) {
    auto [known, added] = lasting_.try_emplace(&path);
    if (added) {
        known->second = LastWriteTime(path);
    }
    return known->second;
}

bool CachedFileSystem::Exists(const std::string& path) {
    Known& known = known_[path];
    if (!known.exists) {
        // A file with a time exists; only what has none needs a question of its own.
        known.exists = known.time && *known.time ? true : disk_.Exists(path);
    }
    return *known.exists;
}

bool CachedFileSystem::IsFile(const std::string& path) {
    Known& known = known_[path];
    if (!known.isFile) {
        known.isFile = disk_.IsFile(path);
    }
    return *known.isFile;
}

bool CachedFileSystem::ReadFile(const std::string& path, std::string& contents) {
    return disk_.ReadFile(path, contents);
}

Result<void> CachedFileSystem::WriteFile(const std::string& path, std::string_view data) {
    ForgetKnown();
    return disk_.WriteFile(path, data);
}

bool CachedFileSystem::RemoveFile(const std::string& path) {
    ForgetKnown();
    return disk_.RemoveFile(path);
}

void CachedFileSystem::RemoveFiles(const std::vector<std::string>& paths) {
    ForgetKnown();
    disk_.RemoveFiles(paths);
}

Result<void> CachedFileSystem::ReplaceFile(const std::string& path, std::string_view data) {
    ForgetKnown();
    return disk_.ReplaceFile(path, data);
}

Result<void> CachedFileSystem::AppendFile(const std::string& path, std::string_view data) {
    ForgetKnown();
    return disk_.AppendFile(path, data);
}

Result<void> CachedFileSystem::MakeFolder(const std::string& path) {
    ForgetKnown();
    return disk_.MakeFolder(path);
}

bool CachedFileSystem::SetCurrentFolder(const std::string& path) {
    if (currentFolder_ == path) {
        return true;
    }
    ForgetKnown();
    // Cleared before the attempt: after a failure the folder counts as unknown, and the next call
    // reaches the disk even for the former folder.
    currentFolder_.reset();
    if (!disk_.SetCurrentFolder(path)) {
        return false;
    }
    currentFolder_ = path;
    return true;
}

void CachedFileSystem::ForgetKnown() {
    if (!known_.empty()) {
        known_.clear();
    }
    if (!lasting_.empty()) {
        lasting_.clear();
    }
}

void CachedFileSystem::Forget() {
    ForgetKnown();
    disk_.Forget();
}

}  // namespace platform
