// The files the plug-in's operations read and write, behind an interface so that tests can put a
// file system of their own in its place. RealFileSystem is the machine's, through the functions of
// platform.h; paths are in the host's form. A change that fails gives the reason (result.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The last-write time; none when the file does not exist.
    virtual std::optional<FileTime> LastWriteTime(const std::string& path) = 0;
    // LastWriteTime of a path whose text stays as it is, where it is, for as long as this object
    // lasts (a text of a pool that is never changed or freed): a cache may know it by its place.
    // LastWriteTime by default.
    virtual std::optional<FileTime> LastWriteTimeOfLasting(const std::string& path) {
        return LastWriteTime(path);
    }
    // A file or a folder.
    virtual bool Exists(const std::string& path) = 0;
    virtual bool IsFile(const std::string& path) = 0;
    // The whole file; false (contents empty) when it cannot be read.
    virtual bool ReadFile(const std::string& path, std::string& contents) = 0;
    // Creates or truncates the file and writes data.
    virtual Result<void> WriteFile(const std::string& path, std::string_view data) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // RemoveFile of each path, in any order; all are done when it returns. One after the other by
    // default.
    virtual void RemoveFiles(const std::vector<std::string>& paths);
    // Writes data so that a reader sees the old file or the new one whole, never a part
    // (ReplaceFileAtomically). A symbolic link at path is replaced by the file, never followed:
    // the build's own files in its folders are the build's alone. A plain write by default.
    virtual Result<void> ReplaceFile(const std::string& path, std::string_view data);
    // Appends data to the end of the file, creating it when it is missing; not flushed to the
    // disk (AppendToFileUnflushed). By default the file is read and written anew.
    virtual Result<void> AppendFile(const std::string& path, std::string_view data);
    // Creates one folder level; success when the folder exists afterwards.
    virtual Result<void> MakeFolder(const std::string& path) = 0;
    // Makes path the process's current folder, against which relative paths are read. The
    // machine's own by default.
    virtual bool SetCurrentFolder(const std::string& path);
    // Another program may have changed any file since: whatever is remembered of the disk goes.
    // Nothing to forget by default.
    virtual void Forget() {}
};

class RealFileSystem final : public FileSystem {
public:
    std::optional<FileTime> LastWriteTime(const std::string& path) override;
    bool Exists(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string& contents) override;
    Result<void> WriteFile(const std::string& path, std::string_view data) override;
    bool RemoveFile(const std::string& path) override;
    void RemoveFiles(const std::vector<std::string>& paths) override;
    Result<void> ReplaceFile(const std::string& path, std::string_view data) override;
    Result<void> AppendFile(const std::string& path, std::string_view data) override;
    Result<void> MakeFolder(const std::string& path) override;
};

}  // namespace platform
