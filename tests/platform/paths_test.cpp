// Paths between the host's form and the file system's, and full paths.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

using platform_test::ScopedEnv;

#ifndef _WIN32

struct MappingCase {
    const char* host;
    const char* native;
};

// Drive D stands for a folder of its own; every other drive is the root folder.
class PathMappingTest : public ::testing::TestWithParam<MappingCase> {
protected:
    // This value ends in a slash and the one in HostPathTest does not. D:\data must give
    // "/srv/drive-d/data" with a single slash in between.
    ScopedEnv driveD_{"LODESTAR_DRIVE_D", "/srv/drive-d/"};
    ScopedEnv driveZ_{"LODESTAR_DRIVE_Z", std::nullopt};
};

TEST_P(PathMappingTest, HostFormBecomesNative) {
    EXPECT_EQ(platform::NativePath(GetParam().host), GetParam().native);
}

// Drive letters match in either case. "Z:name" is taken from the drive's root, since there is no
// current folder per drive here, and a path without a drive only has its separators turned.
INSTANTIATE_TEST_SUITE_P(Table, PathMappingTest,
                         ::testing::Values(MappingCase{R"(Z:\work\p)", "/work/p"},
                                           MappingCase{R"(z:\work\p)", "/work/p"},
                                           MappingCase{R"(C:\work\p)", "/work/p"},
                                           MappingCase{R"(Z:\)", "/"}, MappingCase{"Z:", "/"},
                                           MappingCase{R"(Z:name)", "/name"},
                                           MappingCase{R"(D:\data\a.c)", "/srv/drive-d/data/a.c"},
                                           MappingCase{R"(d:\data)", "/srv/drive-d/data"},
                                           MappingCase{R"(D:\)", "/srv/drive-d/"},
                                           MappingCase{R"(.\Debug\app)", "./Debug/app"},
                                           MappingCase{R"(..\src\main.c)", "../src/main.c"},
                                           MappingCase{"already/native", "already/native"},
                                           MappingCase{"", ""}));

struct BackCase {
    const char* native;
    const char* host;
};

// Drive E's folder lies inside drive D's, so one native path can belong to both, and to the root
// as well. The mapping has to pick the longest folder that matches on whole names.
class HostPathTest : public ::testing::TestWithParam<BackCase> {
protected:
    ScopedEnv driveD_{"LODESTAR_DRIVE_D", "/srv/drive-d"};
    ScopedEnv driveE_{"LODESTAR_DRIVE_E", "/srv/drive-d/inner/"};
    ScopedEnv driveZ_{"LODESTAR_DRIVE_Z", std::nullopt};
};

TEST_P(HostPathTest, NativeBecomesHostForm) {
    EXPECT_EQ(platform::HostPath(GetParam().native), GetParam().host);
}

// "/srv/drive-d/inner/x" would also be D:\inner\x or Z:\srv\drive-d\inner\x, but E is closest and
// gives E:\x. What no set drive holds falls back to Z.
INSTANTIATE_TEST_SUITE_P(
    Table, HostPathTest,
    ::testing::Values(BackCase{"/work/p", R"(Z:\work\p)"}, BackCase{"/", R"(Z:\)"},
                      BackCase{"/srv/drive-d/data/a.c", R"(D:\data\a.c)"},
                      BackCase{"/srv/drive-d", R"(D:\)"},
                      // A folder beside the drive's, whose name merely starts like it.
                      BackCase{"/srv/drive-dx/a", R"(Z:\srv\drive-dx\a)"},
                      // The drive whose folder holds the path most closely.
                      BackCase{"/srv/drive-d/inner/x", R"(E:\x)"},
                      BackCase{"Debug/app", R"(Debug\app)"}));

TEST(PathMapping, HostFormRoundTripsThroughNative) {
    ScopedEnv driveD("LODESTAR_DRIVE_D", "/srv/drive-d");
    ScopedEnv driveZ("LODESTAR_DRIVE_Z", std::nullopt);
    // The round trip does not hold for every host path. C:\work\p becomes "/work/p" by the table
    // above, and that comes back as Z:\work\p.
    for (const char* host : {R"(Z:\work\demo\demo.prj)", R"(D:\src\main.c)", R"(Z:\)"}) {
        EXPECT_EQ(platform::HostPath(platform::NativePath(host)), host);
    }
}

TEST(PathMapping, CurrentFolderIsInHostForm) {
    ScopedEnv driveZ("LODESTAR_DRIVE_Z", std::nullopt);
    const std::string current = platform::CurrentFolder();
    // Three characters are the shortest full path, "Z:\", and are what the next line compares.
    ASSERT_GE(current.size(), 3u);
    EXPECT_EQ(current.substr(0, 3), R"(Z:\)");
    EXPECT_EQ(current.find('/'), std::string::npos);
}

#else

TEST(PathMapping, PathsAreTheSystemsOwn) {
    EXPECT_EQ(platform::NativePath(R"(C:\work\p)"), R"(C:\work\p)");
    EXPECT_EQ(platform::HostPath(R"(C:\work\p)"), R"(C:\work\p)");
}

#endif

// The current folder's drive, as "X:".
std::string CurrentDrive() {
    return platform::CurrentFolder().substr(0, 2);
}

TEST(FullPath, ResolvesAgainstTheCurrentFolder) {
    const std::string current = platform::CurrentFolder();
    ASSERT_FALSE(current.empty());
    // At the root of a drive the folder already ends in a backslash, and a second one would spoil
    // the expected paths.
    const std::string base = current.back() == '\\' ? current : current + "\\";
    EXPECT_EQ(platform::FullPath("a.c"), base + "a.c");
    EXPECT_EQ(platform::FullPath(R"(.\src\.\a.c)"), base + R"(src\a.c)");
    EXPECT_EQ(platform::FullPath(R"(src\..\b\a.c)"), base + R"(b\a.c)");
    // A leading backslash starts at the root of the current drive, so only "X:" of the current
    // folder is used.
    EXPECT_EQ(platform::FullPath(R"(\top\a.c)"), CurrentDrive() + R"(\top\a.c)");
}

struct FullCase {
    const char* path;
    const char* full;
};

// The fixture is empty because every path in the table has a drive, so neither the current folder
// nor the environment matters.
class FullPathTest : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullPathTest, CollapsesDotsAndSeparators) {
    EXPECT_EQ(platform::FullPath(GetParam().path), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullPathTest,
    ::testing::Values(FullCase{R"(Q:\a\b)", R"(Q:\a\b)"}, FullCase{R"(Q:\a\.\b)", R"(Q:\a\b)"},
                      FullCase{R"(Q:\a\..\b)", R"(Q:\b)"},
                      FullCase{R"(Q:\a\b\..\..\..\c)", R"(Q:\c)"}, FullCase{R"(Q:\..)", R"(Q:\)"},
                      FullCase{R"(Q:\a\\b)", R"(Q:\a\b)"}, FullCase{"Q:/a/b", R"(Q:\a\b)"},
                      FullCase{R"(Q:\a\b\)", R"(Q:\a\b\)"}, FullCase{R"(Q:\a\b\.)", R"(Q:\a\b)"},
                      FullCase{R"(Q:\a\b\\)", R"(Q:\a\b\)"}, FullCase{R"(Q:\)", R"(Q:\)"},
                      FullCase{R"(Q:\a\.\)", R"(Q:\a\)"},
                      FullCase{R"(Q:\a..b\.b\..c\c.d)", R"(Q:\a..b\.b\..c\c.d)"},
                      FullCase{R"(Q:\a/b)", R"(Q:\a\b)"},
                      FullCase{R"(\\srv\share\a\..\..\b)", R"(\\srv\share\b)"},
                      FullCase{R"(Q:\a\.\b\..\c\)", R"(Q:\a\c\)"}));

TEST(FullPath, EmptyWhenTheResultDoesNotFitWithItsZero) {
    // "Q:\" and components of 50 characters up to 259 characters in all: the longest that fits.
    std::string path = R"(Q:)";
    // Each round adds 51 characters, a backslash and a name of 50. From 2 the size goes to 53,
    // 104, 155, 206 and 257, where another round would pass 259.
    while (path.size() + 51 <= 259) {
        path += "\\" + std::string(50, 'x');
    }
    // Fills the rest: 259 - 257 - 1 leaves a single "y" after the backslash. With the ending zero
    // the path takes 260 characters, the classic Windows limit.
    path += "\\" + std::string(259 - path.size() - 1, 'y');
    ASSERT_EQ(path.size(), 259u);
    EXPECT_EQ(platform::FullPath(path), path);
    // One character more gives an empty string and not a shortened path, so callers must check for
    // empty.
    EXPECT_EQ(platform::FullPath(path + "z"), "");
    // What counts is the result: a long path that collapses to a short one is fine.
    EXPECT_EQ(platform::FullPath(path + R"(z\..)"), path.substr(0, path.rfind('\\')));
}

TEST(FullPath, EmptyForNothing) {
    EXPECT_EQ(platform::FullPath(""), "");
}

}  // namespace

namespace {

// A command line for a program of the system: its paths in the system's spelling (Linux); the
// same command line on Windows.
TEST(NativeCommandLine, GivesThePathsOfEveryArgumentInTheSystemsSpelling) {
    const std::string line =
        "\"Z:\\tools\\gcc.exe\" -I.\\inc -IZ:\\lib\\inc -c \".\\src\\my file.c\" -o "
        "Z:\\out\\a.o -Wl,-Map=Z:\\out\\a.map -DN=1";
#ifdef _WIN32
    EXPECT_EQ(platform::NativeCommandLine(line), line);
#else
    EXPECT_EQ(platform::NativeCommandLine(line),
              platform::QuoteArgument(platform::NativePath("Z:\\tools\\gcc.exe")) + " -I./inc -I" +
                  platform::NativePath("Z:\\lib\\inc") + " -c \"./src/my file.c\" -o " +
                  platform::NativePath("Z:\\out\\a.o") +
                  " -Wl,-Map=" + platform::NativePath("Z:\\out\\a.map") + " -DN=1");
#endif
}

}  // namespace
