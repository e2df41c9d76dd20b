// A file system that reads each file's time and existence once and then remembers them, in front
// of another one. An entry of the plug-in puts one in front of the machine's file system for the
// length of its call: an up-to-date check of 1,000 sources that share 100 headers then asks the
// system for about 2,100 times, not 21,000.
//
// What this object writes, removes or creates itself is forgotten at once. What another program
// writes cannot be seen, so whoever starts a program calls Forget() when it has ended (the build
// does, after every tool). Relative paths are read against the current folder, so a change of the
// current folder forgets everything too; setting the folder that is current already costs
// nothing.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/file_system.h"

namespace platform {

class CachedFileSystem final : public FileSystem {
public:
    // disk must outlive this object.
    explicit CachedFileSystem(FileSystem& disk) : disk_(disk) {}

    std::optional<FileTime> LastWriteTime(const std::string& path) override;
    std::optional<FileTime> LastWriteTimeOfLasting(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string& contents) override;
    Result<void> WriteFile(const std::string& path, std::string_view data) override;
    bool RemoveFile(const std::string& path) override;
    void RemoveFiles(const std::vector<std::string>& paths) override;
    Result<void> ReplaceFile(const std::string& path, std::string_view data) override;
    Result<void> AppendFile(const std::string& path, std::string_view data) override;
    Result<void> MakeFolder(const std::string& path) override;
    bool SetCurrentFolder(const std::string& path) override;
    void Forget() override;

private:
    // What is known of one path; each part is asked when first needed.
    struct Known {
        std::optional<std::optional<FileTime>> time;
        std::optional<bool> exists;
        std::optional<bool> isFile;
    };

    // Forgets every path, as each write, removal and new folder does: a write may go by another
    // spelling of a path that is known, which is rare enough to forget all.
    void ForgetKnown();

    FileSystem& disk_;
    std::unordered_map<std::string, Known> known_;
    // The times of lasting texts by their place, taken from known_ and forgotten with it.
    std::unordered_map<const std::string*, std::optional<FileTime>> lasting_;
    std::optional<std::string> currentFolder_;
};

}  // namespace platform
