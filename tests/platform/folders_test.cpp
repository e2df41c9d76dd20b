// Folders: one level at a time, listing, the current folder and the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

// Every test gets its own TestFolder, so fixed names such as "Debug" or "full" do not collide
// between tests.
class FoldersTest : public ::testing::Test {
protected:
    platform_test::TestFolder folder_;
};

// Changes the current folder for one test and puts it back.
class ScopedCurrentFolder {
public:
    // The old folder is saved in the initializer list, before the body changes it. The check is an
    // EXPECT because ASSERT macros return from the function, which a constructor does not allow.
    explicit ScopedCurrentFolder(const std::string& folder) : saved_(platform::CurrentFolder()) {
        EXPECT_TRUE(platform::SetCurrentFolder(folder)) << folder;
    }
    // Runs also when an ASSERT leaves the test early, so the tests that follow do not start in a
    // folder that is about to be removed.
    ~ScopedCurrentFolder() { platform::SetCurrentFolder(saved_); }
    // A copy would put the folder back a second time, at the end of its own life.
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string saved_;
};

TEST_F(FoldersTest, MakeFolderMakesOneLevel) {
    const std::string made = folder_ / "Debug";
    EXPECT_TRUE(platform::MakeFolder(made));
    EXPECT_TRUE(platform::IsFolder(made));
    EXPECT_TRUE(platform::MakeFolder(made)) << "a folder that exists already is fine";
    EXPECT_FALSE(platform::MakeFolder(folder_ / R"(a\b)")) << "only one level";
    // The failed call must not leave the upper level "a" behind as half of the work.
    EXPECT_FALSE(platform::IsFolder(folder_ / "a"));

    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "file", "x"));
    EXPECT_FALSE(platform::MakeFolder(folder_ / "file")) << "a file of that name is in the way";
}

TEST_F(FoldersTest, RemoveFolderRemovesOnlyEmptyFolders) {
    const std::string full = folder_ / "full";
    ASSERT_TRUE(platform::MakeFolder(full));
    ASSERT_TRUE(platform::WriteWholeFile(full + "\\a.o", "x"));
    // The refusal must also leave the contents alone. Once the file is removed, the same call
    // succeeds.
    EXPECT_FALSE(platform::RemoveFolder(full));
    EXPECT_TRUE(platform::IsFile(full + "\\a.o"));
    ASSERT_TRUE(platform::RemoveFile(full + "\\a.o"));
    EXPECT_TRUE(platform::RemoveFolder(full));
    EXPECT_FALSE(platform::PathExists(full));
}

TEST_F(FoldersTest, ListFolderGivesTheNames) {
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "b.c", "x"));
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "a file.c", "x"));
    ASSERT_TRUE(platform::MakeFolder(folder_ / "sub"));
    std::vector<std::string> names = platform::ListFolder(folder_.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a file.c", "b.c", "sub"}));
    EXPECT_TRUE(platform::ListFolder(folder_ / "sub").empty());
    // A missing folder and an empty one give the same empty list, so a caller that must tell them
    // apart has to ask IsFolder.
    EXPECT_TRUE(platform::ListFolder(folder_ / "missing").empty());
}

TEST_F(FoldersTest, CurrentFolderFollowsSetCurrentFolder) {
    const std::string before = platform::CurrentFolder();
    {
        ScopedCurrentFolder inside(folder_.Path());
        // The name is read back from the system and used below, so the test does not depend on it
        // being spelled like folder_.Path().
        const std::string current = platform::CurrentFolder();
        EXPECT_NE(current, before);
        // Relative paths now name entries of the folder.
        ASSERT_TRUE(platform::WriteWholeFile("relative.txt", "x"));
        EXPECT_TRUE(platform::IsFile(folder_ / "relative.txt"));
        EXPECT_EQ(platform::FullPath("relative.txt"), current + "\\relative.txt");
        EXPECT_FALSE(platform::SetCurrentFolder(folder_ / "missing"));
        EXPECT_EQ(platform::CurrentFolder(), current) << "a failed change changes nothing";
    }
    // The inner block has ended, so the destructor of ScopedCurrentFolder has already run.
    EXPECT_EQ(platform::CurrentFolder(), before);
}

// Full paths inside the current folder are looked up from it; those beside it, whose names only
// begin like it, and the folder itself are not inside it.
TEST_F(FoldersTest, FullPathsAroundTheCurrentFolderNameTheirOwnFiles) {
    const std::string current = folder_ / "cur";
    const std::string beside = folder_ / "cur2";
    ASSERT_TRUE(platform::MakeFolder(current));
    ASSERT_TRUE(platform::MakeFolder(current + "\\sub"));
    ASSERT_TRUE(platform::MakeFolder(beside));
    ASSERT_TRUE(platform::WriteWholeFile(current + "\\sub\\a.o", "x"));
    ASSERT_TRUE(platform::WriteWholeFile(beside + "\\b.o", "x"));
    constexpr std::int64_t kFirst = 133'000'000'000'000'000;  // in 2022
    constexpr std::int64_t kSecond = kFirst + 10'000'000;     // a second later
    ASSERT_TRUE(platform::SetLastWriteTime(current + "\\sub\\a.o", {kFirst}));
    ASSERT_TRUE(platform::SetLastWriteTime(beside + "\\b.o", {kSecond}));

    ScopedCurrentFolder inside(current);
    struct Case {
        std::string path;
        std::optional<std::int64_t> ticks;  // none: no such file
        bool folder;
    };
    const Case cases[] = {
        {current + "\\sub\\a.o", kFirst, false}, {current + "\\sub\\b.o", std::nullopt, false},
        {beside + "\\b.o", kSecond, false},      {current + "2\\sub\\a.o", std::nullopt, false},
        {current, std::nullopt, true},           {current + "\\", std::nullopt, true},
        {current + "\\sub", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const std::optional<platform::FileTime> time = platform::LastWriteTime(c.path);
        if (c.folder) {
            EXPECT_TRUE(platform::IsFolder(c.path)) << c.path;
        } else if (c.ticks) {
            ASSERT_TRUE(time) << c.path;
            EXPECT_EQ(time->ticks, *c.ticks) << c.path;
            EXPECT_TRUE(platform::IsFile(c.path)) << c.path;
        } else {
            EXPECT_FALSE(time) << c.path;
            EXPECT_FALSE(platform::PathExists(c.path)) << c.path;
        }
    }
}

TEST(TempFolder, IsAFullFolderWithoutTrailingSeparator) {
    const std::string temp = platform::TempFolder();
    // More than three characters rules out a bare drive root such as "Z:\" and makes the accesses
    // to back() and temp[1] below valid.
    ASSERT_GT(temp.size(), 3u);
    EXPECT_NE(temp.back(), '\\');
    EXPECT_EQ(temp[1], ':');
    EXPECT_TRUE(platform::IsFolder(temp));
}

}  // namespace
