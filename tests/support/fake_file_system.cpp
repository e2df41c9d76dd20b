#include "support/fake_file_system.h"

void FakeFileSystem::Create(const std::string& path, const std::string& contents) {
    Create(path, contents, now_);
}

void FakeFileSystem::Create(const std::string& path, const std::string& contents,
                            platform::FileTime time) {
    files_[path] = Entry{contents, time};
}

std::optional<platform::FileTime> FakeFileSystem::LastWriteTime(const std::string& path) {
    // Recorded before the lookup, so paths without a file are listed too.
    timesAsked.push_back(path);
    auto found = files_.find(path);
    if (found == files_.end()) {
        return std::nullopt;
    }
    return found->second.time;
}

bool FakeFileSystem::Exists(const std::string& path) {
    return files_.count(path) != 0 || folders.count(path) != 0;
}

bool FakeFileSystem::IsFile(const std::string& path) {
    return files_.count(path) != 0;
}

bool FakeFileSystem::ReadFile(const std::string& path, std::string& contents) {
    auto found = files_.find(path);
    if (found == files_.end()) {
        // Keeps the caller's earlier text from passing for contents.
        contents.clear();
        return false;
    }
    contents = found->second.contents;
    return true;
}

platform::Result<void> FakeFileSystem::WriteFile(const std::string& path, std::string_view data) {
    if (auto refusal = refused.find(path); refusal != refused.end()) {
        return platform::Error{refusal->second};
    }
    Create(path, std::string(data));
    return {};
}

bool FakeFileSystem::RemoveFile(const std::string& path) {
    // Looks at files only; a folder's path gives false.
    return files_.erase(path) != 0;
}

platform::Result<void> FakeFileSystem::MakeFolder(const std::string& path) {
    if (auto refusal = refused.find(path); refusal != refused.end()) {
        return platform::Error{refusal->second};
    }
    folders.insert(path);
    return {};
}
