#include "platform/file_system.h"

namespace platform {

Result<void> FileSystem::ReplaceFile(const std::string& path, std::string_view data) {
    return WriteFile(path, data);
}

Result<void> FileSystem::AppendFile(const std::string& path, std::string_view data) {
    std::string contents;
    ReadFile(path, contents);
    return WriteFile(path, contents.append(data));
}

void FileSystem::RemoveFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        RemoveFile(path);
    }
}

bool FileSystem::SetCurrentFolder(const std::string& path) {
    // The qualifier is needed: unqualified, the name would find this method and recurse without
    // end.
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

Result<void> RealFileSystem::WriteFile(const std::string& path, std::string_view data) {
    return WriteWholeFile(path, data);
}

bool RealFileSystem::RemoveFile(const std::string& path) {
    return platform::RemoveFile(path);
}

void RealFileSystem::RemoveFiles(const std::vector<std::string>& paths) {
    platform::RemoveFiles(paths);
}

Result<void> RealFileSystem::ReplaceFile(const std::string& path, std::string_view data) {
    return ReplaceFileAtomically(path, data, Links::DoNotFollow);
}

Result<void> RealFileSystem::AppendFile(const std::string& path, std::string_view data) {
    return AppendToFileUnflushed(path, data);
}

Result<void> RealFileSystem::MakeFolder(const std::string& path) {
    return platform::MakeFolder(path);
}

}  // namespace platform
