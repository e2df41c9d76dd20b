#include "config/project_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_parts.h"
#include "platform/platform.h"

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

// Whatever the path holds, the result is the system's full path of the project folder, "\" and the
// path (without a leading ".\"): names that the system changes (dots and blanks at their end on
// Windows, devices, "." and "..", doubled separators, slashes) as much as plain ones, and paths
// at the length limit.
TEST(ProjectPaths, AbsolutePathsAreTheSystemsFullPaths) {
    const std::string projects[] = {"c:\\w\\prj\\demo.prj", "c:\\demo.prj", "c:\\w\\a.\\demo.prj",
                                    "c:\\w\\x\\..\\prj\\demo.prj", "c:\\w\\p rj\\demo.prj"};
    const std::string paths[] = {
        "src\\main.c",
        ".\\src\\main.c",
        "a file (1).c",
        "src\\a.",
        "src\\a .c",
        "src\\a \\b.c",
        "src\\.\\a.c",
        "src\\..\\a.c",
        "src\\\\a.c",
        "src/a.c",
        "con.c",
        "src\\NUL",
        "Lpt1.txt",
        "com9",
        "comx.c",
        "conin$",
        "src\\",
        ".\\.\\a.c",
        "a\\b*.c",
        "\x01.c",
        "\xc3\xa9.c",
        std::string(240, 'a'),
        // c:\w\prj\ and 250 characters make the longest full path there is.
        std::string(249, 'b'),
        std::string(250, 'b'),
        std::string(251, 'b'),
    };
    for (const std::string& project : projects) {
        const std::string folder(platform::FolderOf(project));
        for (const std::string& path : paths) {
            const std::string relative = path.starts_with(".\\") ? path.substr(2) : path;
            EXPECT_EQ(AbsoluteProjectPath(project, path),
                      platform::FullPath(folder + "\\" + relative))
                << project << " " << path;
        }
    }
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
