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

TEST(PathParts, StemAndExtensionOfTheFileName) {
    struct Case {
        const char* path;
        const char* stem;
        const char* extension;
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"c:\\w\\prj\\demo.prj", "demo", ".prj", "c:\\w\\prj\\demo"},
        {".\\src\\main.c", "main", ".c", ".\\src\\main"},
        {"a.tar.gz", "a.tar", ".gz", "a.tar"},
        {".\\v1.2\\Makefile", "Makefile", "", ".\\v1.2\\Makefile"},
        {"main.", "main", ".", "main"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::StemOf(c.path), c.stem) << c.path;
        EXPECT_EQ(platform::ExtensionOf(c.path), c.extension) << c.path;
        EXPECT_EQ(platform::WithoutExtensionOf(c.path), c.withoutExtension) << c.path;
    }
}

TEST(PathParts, EachStyleCutsAtItsOwnSeparators) {
    using platform::PathStyle;
    struct Case {
        const char* path;
        PathStyle style;
        const char* folder;
        const char* fileName;
        const char* stem;
    };
    const Case cases[] = {
        {"c:/w\\tools/ccache.exe", PathStyle::kHost, "c:/w", "tools/ccache.exe", "tools/ccache"},
        {"c:/w\\tools/ccache.exe", PathStyle::kWindows, "c:/w\\tools", "ccache.exe", "ccache"},
        {"c:/w\\tools/ccache.exe", PathStyle::kPosix, "c:/w\\tools", "ccache.exe", "ccache"},
        {"/usr/lib/x.d\\libz", PathStyle::kPosix, "/usr/lib", "x.d\\libz", "x"},
        {"/usr/lib/x.d\\libz", PathStyle::kWindows, "/usr/lib/x.d", "libz", "libz"},
        {"/a", PathStyle::kPosix, "", "a", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FolderOf(c.path, c.style), c.folder) << c.path;
        EXPECT_EQ(platform::FileNameOf(c.path, c.style), c.fileName) << c.path;
        EXPECT_EQ(platform::StemOf(c.path, c.style), c.stem) << c.path;
    }
    EXPECT_EQ(platform::FolderWithSeparatorOf("/a", PathStyle::kPosix), "/");
}

}  // namespace
