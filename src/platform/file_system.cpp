#include "platform/file_system.h"

namespace platform {

bool FileSystem::ReplaceFile(const std::string& path, std::string_view data, std::string* why) {
    if (WriteFile(path, data)) {
        return true;
    }
    if (why != nullptr) {
        *why = "it cannot be written";
    }
    return false;
}

bool FileSystem::AppendFile(const std::string& path, std::string_view data) {
    std::string contents;
    ReadFile(path, contents);
    return WriteFile(path, contents.append(data));
}

bool FileSystem::SetCurrentFolder(const std::string& path) {
    return platform::SetCurrentFolder(path);
}

std::optional<FileTime> RealFileSystem::LastWriteTime(const std::string& path) {
    return platform::LastWriteTime(path);
}

bool RealFileSystem::Exists(const std::string& path) {
    return PathExists(path);
}

bool RealFileSystem::IsFile(const std::string& path) {
    return platform::IsFile(path);
}

bool RealFileSystem::ReadFile(const std::string& path, std::string& contents) {
    return ReadWholeFile(path, contents);
}

bool RealFileSystem::WriteFile(const std::string& path, std::string_view data) {
    return WriteWholeFile(path, data);
}

bool RealFileSystem::RemoveFile(const std::string& path) {
    return platform::RemoveFile(path);
}

bool RealFileSystem::ReplaceFile(const std::string& path, std::string_view data, std::string* why) {
    return ReplaceFileAtomically(path, data, why);
}

bool RealFileSystem::AppendFile(const std::string& path, std::string_view data) {
    return AppendToFileUnflushed(path, data);
}

bool RealFileSystem::MakeFolder(const std::string& path) {
    return platform::MakeFolder(path);
}

}  // namespace platform
