/*
 * Pins down two ways of placing a stored path: a plain join that leaves ".." in the text, and a
 * resolution against the project file's folder that folds ".." away. The second answers with an
 * empty string when the project file gives no absolute folder to start from.
 */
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
    // A 300-character name gives an empty result, not a path cut to fit.
    EXPECT_EQ(AbsoluteProjectPath("c:\\w\\demo.prj", std::string(300, 'a')), "");
}

}  // namespace
