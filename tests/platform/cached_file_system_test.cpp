// The file system that remembers times for one entry call: each path is asked once, and whatever
// may have changed the disk makes it ask again.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/cached_file_system.h"

namespace {

using platform::FileTime;

// Files with times in memory, counting the questions that reach it.
class CountingFileSystem final : public platform::FileSystem {
public:
    std::optional<FileTime> LastWriteTime(const std::string& path) override {
        ++asked[path];
        auto found = times.find(path);
        return found != times.end() ? std::optional<FileTime>(found->second) : std::nullopt;
    }
    bool Exists(const std::string& path) override {
        ++asked[path];
        return times.count(path) != 0 || path == "folder";
    }
    bool IsFile(const std::string& path) override {
        ++asked[path];
        return times.count(path) != 0;
    }
    bool ReadFile(const std::string&, std::string& contents) override {
        contents.clear();
        return false;
    }
    platform::Result<void> WriteFile(const std::string& path, std::string_view) override {
        times[path] = FileTime{99};
        return {};
    }
    bool RemoveFile(const std::string& path) override { return times.erase(path) != 0; }
    platform::Result<void> MakeFolder(const std::string&) override { return {}; }
    bool SetCurrentFolder(const std::string& path) override {
        folders.push_back(path);
        return true;
    }
    void Forget() override { ++forgotten; }

    std::map<std::string, FileTime> times{{"a.h", FileTime{1}}, {"b.h", FileTime{2}}};
    std::map<std::string, int> asked;
    std::vector<std::string> folders;
    int forgotten = 0;
};

// A lasting text is known by its place, and forgotten with everything else: after a write, a
// removal, another current folder or Forget its file is asked again.
TEST(CachedFileSystem, ALastingPathIsAskedOnceAndForgottenWithTheRest) {
    CountingFileSystem disk;
    platform::CachedFileSystem cached(disk);
    const std::string header = "a.h";
    const std::string gone = "gone.h";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cached.LastWriteTimeOfLasting(header), FileTime{1});
        EXPECT_EQ(cached.LastWriteTimeOfLasting(gone), std::nullopt);
        EXPECT_EQ(cached.LastWriteTime("a.h"), FileTime{1});
    }
    EXPECT_EQ(disk.asked["a.h"], 1);
    EXPECT_EQ(disk.asked["gone.h"], 1);
    const std::function<void()> changes[] = {
        [&] { ASSERT_TRUE(cached.WriteFile("gone.h", "x")); },
        [&] { cached.RemoveFile("gone.h"); },
        [&] { cached.RemoveFiles({"gone.h"}); },
        [&] { cached.SetCurrentFolder("elsewhere"); },
        [&] { cached.Forget(); },
    };
    int asked = 1;
    for (const std::function<void()>& change : changes) {
        change();
        disk.times["a.h"] = FileTime{10 + asked};
        EXPECT_EQ(cached.LastWriteTimeOfLasting(header), disk.times["a.h"]) << asked;
        EXPECT_EQ(disk.asked["a.h"], ++asked);
    }
}

TEST(CachedFileSystem, AsksForEachPathOnceAndRemembersMissingFilesToo) {
    CountingFileSystem disk;
    platform::CachedFileSystem cached(disk);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cached.LastWriteTime("a.h"), FileTime{1});
        EXPECT_EQ(cached.LastWriteTime("gone.h"), std::nullopt);
        EXPECT_TRUE(cached.Exists("a.h"));
        EXPECT_TRUE(cached.IsFile("b.h"));
        EXPECT_FALSE(cached.Exists("gone.h"));
    }
    // A file with a time exists without a question of its own; one without needs one.
    EXPECT_EQ(disk.asked["a.h"], 1);
    EXPECT_EQ(disk.asked["b.h"], 1);
    EXPECT_EQ(disk.asked["gone.h"], 2);
}

// After a tool ran (Forget), after a write of its own and after a change of folder the cache
// reads afresh; a rewritten file shows its new time.
TEST(CachedFileSystem, WhatMayHaveChangedTheDiskIsReadAfresh) {
    struct Case {
        const char* name;
        void (*change)(platform::CachedFileSystem&, CountingFileSystem&);
    };
    const Case cases[] = {
        {"a tool rewrote the file",
         [](platform::CachedFileSystem& cached, CountingFileSystem& disk) {
             disk.times["a.h"] = FileTime{7};
             cached.Forget();
         }},
        {"a write of its own", [](platform::CachedFileSystem& cached,
                                  CountingFileSystem&) { cached.WriteFile("a.h", "new"); }},
        {"an append of its own", [](platform::CachedFileSystem& cached,
                                    CountingFileSystem&) { cached.AppendFile("a.h", "more"); }},
        {"a removal of another name",
         [](platform::CachedFileSystem& cached, CountingFileSystem&) { cached.RemoveFile("b.h"); }},
        {"a removal of a list of names",
         [](platform::CachedFileSystem& cached, CountingFileSystem&) {
             cached.RemoveFiles({"b.h", "c.h"});
         }},
        {"another current folder",
         [](platform::CachedFileSystem& cached, CountingFileSystem&) {
             cached.SetCurrentFolder("elsewhere");
         }},
    };
    for (const Case& c : cases) {
        CountingFileSystem disk;
        platform::CachedFileSystem cached(disk);
        cached.SetCurrentFolder("project");
        std::optional<FileTime> before = cached.LastWriteTime("a.h");
        c.change(cached, disk);
        std::optional<FileTime> after = cached.LastWriteTime("a.h");
        EXPECT_EQ(disk.asked["a.h"], 2) << c.name;
        EXPECT_EQ(after, disk.times.count("a.h") ? std::optional(disk.times["a.h"]) : std::nullopt)
            << c.name;
        EXPECT_TRUE(before.has_value()) << c.name;
    }
}

TEST(CachedFileSystem, SettingTheCurrentFolderAgainCostsNothingAndForgetPassesOn) {
    CountingFileSystem disk;
    platform::CachedFileSystem cached(disk);
    EXPECT_TRUE(cached.SetCurrentFolder("project"));
    cached.LastWriteTime("a.h");
    EXPECT_TRUE(cached.SetCurrentFolder("project"));
    cached.LastWriteTime("a.h");
    EXPECT_EQ(disk.folders, std::vector<std::string>{"project"});
    EXPECT_EQ(disk.asked["a.h"], 1);
    cached.Forget();
    EXPECT_EQ(disk.forgotten, 1);
}

}  // namespace
