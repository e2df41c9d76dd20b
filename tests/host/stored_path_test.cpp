#include "stored_path.h"

#include <gtest/gtest.h>

#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

// The project lives in Z:\work\demo; paths on the command line are the system's own spelling.
const std::string kProjectFolder = platform::FullPath("Z:\\work\\demo");

std::string Native(const std::string& hostPath) {
    return platform::NativePath(hostPath);
}

// An absolute path inside the project folder is stored with a leading ".\" once ".." is resolved,
// so demo\src\..\board.c becomes .\board.c. A relative path stays as given. The demo2 case stays
// absolute: sharing the text "demo" as a prefix does not put a file inside the folder.
TEST(StoredFilePath, FollowsWhereTheFileLies) {
    struct Case {
        std::string given;
        std::string stored;
    } const cases[] = {
        {"main.c", "main.c"},
        {"src\\util.c", "src\\util.c"},
        {"..\\shared\\x.c", "..\\shared\\x.c"},
        {Native(kProjectFolder + "\\main.c"), ".\\main.c"},
        {Native(kProjectFolder + "\\src\\board.c"), ".\\src\\board.c"},
        {Native(kProjectFolder + "\\src\\..\\board.c"), ".\\board.c"},
        {Native(kProjectFolder + "2\\x.c"), platform::FullPath(kProjectFolder + "2\\x.c")},
        {Native("Z:\\elsewhere\\lib.c"), platform::FullPath("Z:\\elsewhere\\lib.c")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFilePath(c.given, "Z:\\start", kProjectFolder), c.stored) << c.given;
    }
}

TEST(FullHostPath, TakesRelativePathsFromTheStartFolder) {
    EXPECT_EQ(FullHostPath("demo.prj", "Z:\\start"), platform::FullPath("Z:\\start\\demo.prj"));
    EXPECT_EQ(FullHostPath(Native("Z:\\a\\b\\..\\c.prj"), "Z:\\start"),
              platform::FullPath("Z:\\a\\c.prj"));
}

TEST(AbsoluteFilePath, JoinsStoredPathsToTheProjectFolder) {
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", ".\\src\\a.c"), "Z:\\p\\src\\a.c");
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", "a.c"), "Z:\\p\\a.c");
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", "..\\b.c"), "Z:\\p\\..\\b.c");
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", "C:\\lib\\c.c"), "C:\\lib\\c.c");
    // As the plug-in keys its sources (AbsoluteProjectPath): on the project's drive.
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", "\\lib\\c.c"), "Z:\\lib\\c.c");
    EXPECT_EQ(AbsoluteFilePath("Z:\\p", "/lib/c.c"), "Z:/lib/c.c");
}

TEST(HostPathForms, TellAbsoluteFromRelative) {
    EXPECT_TRUE(IsAbsoluteHostPath("Z:\\x"));
    EXPECT_TRUE(IsAbsoluteHostPath("\\x"));
    EXPECT_FALSE(IsAbsoluteHostPath("x\\y"));
    EXPECT_FALSE(IsAbsoluteHostPath(".\\y"));
    EXPECT_EQ(platform::FolderOf("Z:\\work\\demo.prj"), "Z:\\work");
    EXPECT_EQ(platform::FolderOf("demo.prj"), "");
}

}  // namespace
