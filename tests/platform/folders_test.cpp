// Folders: one level at a time, listing, the current folder and the temporary folder.
#include <gtest/gtest.h>

#include <algorithm>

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
