#include "config/project_paths.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectPaths, JoinFollowsTheStoredForm) {
    struct Case {
        const char* base;
        const char* path;
        const char* joined;
    };
    const Case cases[] = {
        {"c:\\w\\prj", ".\\Debug\\app", "c:\\w\\prj\\Debug\\app"},
        {"c:\\w\\prj", "..\\out\\app", "c:\\w\\prj\\..\\out\\app"},
        {"c:\\w\\prj", "d:\\out\\app", "d:\\out\\app"},
        {"c:\\w\\prj", "Debug\\app", "c:\\w\\prj\\Debug\\app"},
        {"c:\\w\\prj", "", "c:\\w\\prj\\"},
        {"", ".\\Debug\\app", ""},
        // A rooted path names one folder wherever the build runs.
        {"c:\\w\\prj", "\\out\\app", "\\out\\app"},
        {"c:\\w\\prj", "\\out\\.\\app", "\\out\\.\\app"},
        {"c:\\w\\prj", "/out/app", "/out/app"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinProjectPath(c.base, c.path), c.joined) << c.path;
    }
}

TEST(ProjectPaths, AbsolutePathsResolveBelowTheProjectFolder) {
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", ".\\src\\main.c"),
              "c:\\w\\prj\\src\\main.c");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", "..\\lib\\x.c"), "c:\\w\\lib\\x.c");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", "d:\\x.c"), "d:\\x.c");
    EXPECT_EQ(AbsoluteProjectPath("demo.prj", "x.c"), "");
    EXPECT_EQ(AbsoluteProjectPath("", "x.c"), "");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\demo.prj", std::string(300, 'a')), "");
    // A leading ".\" and what follows it collapse as any other part does.
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", ".\\"), "c:\\w\\prj\\");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", ".\\.\\a\\..\\b.c"), "c:\\w\\prj\\b.c");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\demo.prj", ".\\" + std::string(300, 'a')), "");
}

// A dependency file names a system header by its rooted path (/usr/include/string.h, read as
// \usr\include\string.h): it lies on the project's drive, never below the project folder.
TEST(ProjectPaths, RootedPathsAreAbsoluteOnTheProjectDrive) {
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", "\\usr\\include\\string.h"),
              "c:\\usr\\include\\string.h");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", "/usr/include/string.h"),
              "c:\\usr\\include\\string.h");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\prj\\demo.prj", "\\usr\\lib\\..\\include\\a.h"),
              "c:\\usr\\include\\a.h");
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\demo.prj", "\\" + std::string(300, 'a')), "");
    EXPECT_TRUE(IsRootedPath("\\a"));
    EXPECT_TRUE(IsRootedPath("/a"));
    for (const char* relative : {"", "a\\b", ".\\a", "..\\a", "c:\\a"}) {
        EXPECT_FALSE(IsRootedPath(relative)) << relative;
    }
}

}  // namespace
