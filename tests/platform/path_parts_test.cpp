/*
 * Checks how a path is cut at its last backslash into folder and file name, by running each row of
 * one table through the three functions. The two folder forms differ only in whether that
 * backslash is kept.
 */
#include "platform/path_parts.h"

#include <gtest/gtest.h>

namespace {

TEST(PathParts, CutAtTheLastBackslash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* folderWithSeparator;
        const char* fileName;
    };
    const Case cases[] = {
        {"c:\\w\\prj\\demo.prj", "c:\\w\\prj", "c:\\w\\prj\\", "demo.prj"},
        {".\\Debug\\app", ".\\Debug", ".\\Debug\\", "app"},
        {"demo.prj", "", "", "demo.prj"},
        {"\\demo.prj", "", "\\", "demo.prj"},
        {"c:\\w\\", "c:\\w", "c:\\w\\", ""},
        {"", "", "", ""},
    };
    // For "\demo.prj" the plain folder is empty, just as for a bare name. Only the form with the
    // separator tells the root apart.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::FolderWithSeparatorOf(c.path), c.folderWithSeparator) << c.path;
        EXPECT_EQ(platform::FileNameOf(c.path), c.fileName) << c.path;
    }
}

}  // namespace
