// A file system in memory for the build's steps: files with contents and a last-write time, and
// folders. Paths are compared as given, so a test names each file as the code under test will.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

class FakeFileSystem final : public platform::FileSystem {
public:
    // Creates or replaces a file, at the current time unless one is given.
    void Create(const std::string& path, const std::string& contents = {});
    void Create(const std::string& path, const std::string& contents, platform::FileTime time);
    // Moves the clock on; files written from now on are newer than everything before.
    void Tick() { now_.ticks += 10000000; }

    std::optional<platform::FileTime> LastWriteTime(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string& contents) override;
    platform::Result<void> WriteFile(const std::string& path, std::string_view data) override;
    bool RemoveFile(const std::string& path) override;
    platform::Result<void> MakeFolder(const std::string& path) override;

    // Every path asked for a time, in order.
    std::vector<std::string> timesAsked;
    std::set<std::string> folders;
    // Paths that cannot be written or made, with the reason the system would give
    // ("Permission denied").
    std::map<std::string, std::string> refused;

private:
    struct Entry {
        std::string contents;
        platform::FileTime time;
    };
    std::map<std::string, Entry> files_;
    platform::FileTime now_{130000000000000000};
};
