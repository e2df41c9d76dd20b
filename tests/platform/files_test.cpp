// Files: what a path is, exact last-write times, whole-file reads and writes, atomic replacement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/platform.h"
#include "platform/test_folder.h"
#ifndef _WIN32
#include "support/file_size_limit.h"
#endif

namespace {

// GoogleTest builds a new fixture object for every TEST_F, so each test works in a TestFolder of
// its own. Several tests list the whole folder and compare it with exactly the names they made,
// which holds only while nothing else writes there and the folder starts empty.
class FilesTest : public ::testing::Test {
protected:
    platform_test::TestFolder folder_;
};

TEST_F(FilesTest, WrittenBytesReadBackExactly) {
    // The expected data below is built with an explicit length of 9, because a string made from
    // the bare literal would end at its first zero byte, after "a".
    const std::string file = folder_ / "data.bin";
    // Zero bytes, line ends of both kinds and bytes above 0x7F stay as they are.
    const std::string data = std::string("a\0b\r\nc\nd\r", 9) + "\xff\xfe\x80 end";
    ASSERT_TRUE(platform::WriteWholeFile(file, data));
    // The string starts out filled, so a read that appended to it or left it alone would fail the
    // comparison.
    std::string read = "stale";
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, data);
    // 9 bytes from the first part, 3 above 0x7F and 4 for " end" make 16. A text-mode write that
    // turned "\n" into "\r\n" would give more.
    EXPECT_EQ(platform::SizeOfFile(file), data.size());

    // Five bytes go over sixteen. Without truncation the read would give "short" followed by
    // eleven bytes of the old data.
    ASSERT_TRUE(platform::WriteWholeFile(file, "short"));
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, "short") << "a write truncates what was there";

    ASSERT_TRUE(platform::WriteWholeFile(file, ""));
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, "");
    // The size is an optional: an empty file has the value 0, while a folder or a missing path has
    // no value at all. Callers must keep the two apart.
    EXPECT_EQ(platform::SizeOfFile(file), 0u);
}

TEST_F(FilesTest, KindsOfPaths) {
    const std::string file = folder_ / "a.c";
    ASSERT_TRUE(platform::WriteWholeFile(file, "x"));
    EXPECT_TRUE(platform::PathExists(file));
    EXPECT_TRUE(platform::IsFile(file));
    EXPECT_FALSE(platform::IsFolder(file));

    EXPECT_TRUE(platform::PathExists(folder_.Path()));
    EXPECT_TRUE(platform::IsFolder(folder_.Path()));
    EXPECT_FALSE(platform::IsFile(folder_.Path()));
    // A folder has no size, not a size of 0, so the result must be checked before it is used.
    EXPECT_FALSE(platform::SizeOfFile(folder_.Path()).has_value());

    const std::string missing = folder_ / "missing.c";
    EXPECT_FALSE(platform::PathExists(missing));
    EXPECT_FALSE(platform::IsFile(missing));
    EXPECT_FALSE(platform::IsFolder(missing));
    EXPECT_FALSE(platform::LastWriteTime(missing).has_value());
    EXPECT_FALSE(platform::SizeOfFile(missing).has_value());
}

// Flushed to the disk or not, an append works alike.
TEST_F(FilesTest, AppendsGoAfterWhatIsThereAndCreateAMissingFile) {
    using Append = platform::Result<void> (*)(const std::string&, std::string_view);
    const Append flushed = [](const std::string& path, std::string_view data) {
        return platform::AppendToFile(path, data);
    };
    for (Append append : {flushed, &platform::AppendToFileUnflushed}) {
        const std::string file = folder_ / "log.bin";
        platform::RemoveFile(file);
        ASSERT_TRUE(append(file, std::string("one\0", 4)));
        ASSERT_TRUE(append(file, "two"));
        ASSERT_TRUE(append(file, ""));
        std::string read;
        ASSERT_TRUE(platform::ReadWholeFile(file, read));
        EXPECT_EQ(read, std::string("one\0two", 7));
        EXPECT_FALSE(append(folder_ / R"(no-folder\log.bin)", "x"));
        EXPECT_FALSE(append(folder_.Path(), "x")) << "a folder is not a file";
    }
}

// A folder or a file that cannot be made says why in the system's words.
TEST_F(FilesTest, AFolderOrFileThatCannotBeMadeSaysWhy) {
    const std::string file = folder_ / "file";
    ASSERT_TRUE(platform::WriteWholeFile(file, "x"));
    ASSERT_TRUE(platform::MakeFolder(folder_ / "folder"));
    EXPECT_TRUE(platform::MakeFolder(folder_ / "folder")) << "a folder that exists is made";
    struct Case {
        const char* name;
        platform::Result<void> result;
        int error;  // the errno whose message it gives on Linux
    } const cases[] = {
        {"folder below a missing one", platform::MakeFolder(folder_ / R"(missing\below)"), ENOENT},
        {"folder where a file is", platform::MakeFolder(file), EEXIST},
        {"file below a missing folder", platform::WriteWholeFile(folder_ / R"(missing\f)", "x"),
         ENOENT},
        {"file where a folder is", platform::WriteWholeFile(folder_ / "folder", "x"), EISDIR},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result) << c.name;
        EXPECT_FALSE(c.result.Why().empty()) << c.name;
#ifndef _WIN32
        EXPECT_EQ(c.result.Why(), std::generic_category().message(c.error)) << c.name;
#else
        (void)c.error;
#endif
    }
}

#ifndef _WIN32
// An append that fails says why in the system's words: a file that may grow no further (as on a
// full disk), a folder in the file's place, a device. What the failed append wrote is cut off.
TEST_F(FilesTest, AnAppendThatFailsSaysWhy) {
    const std::string file = folder_ / "log.bin";
    ASSERT_TRUE(platform::WriteWholeFile(file, "kept"));
    {
        test_files::FileSizeLimit limit(6);
        const platform::Result<void> appended = platform::AppendToFile(file, "too long");
        EXPECT_FALSE(appended);
        EXPECT_EQ(appended.Why(), std::generic_category().message(EFBIG));
    }
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, "kept");
    EXPECT_EQ(platform::AppendToFile(folder_.Path(), "x").Why(),
              std::generic_category().message(EISDIR));
    EXPECT_EQ(platform::AppendToFile(platform::HostPath("/dev/full"), "x").Why(),
              "not a regular file");
}
#endif

TEST_F(FilesTest, FailuresSayNoAndLeaveNothingBehind) {
    std::string read = "stale";
    EXPECT_FALSE(platform::ReadWholeFile(folder_ / "missing", read));
    // A failed read empties the string, so a caller that ignores the result does not go on with
    // old contents.
    EXPECT_EQ(read, "");
    EXPECT_FALSE(platform::WriteWholeFile(folder_ / R"(no-folder\a.c)", "x"));
    EXPECT_FALSE(platform::RemoveFile(folder_ / "missing"));
    EXPECT_FALSE(platform::RemoveFile(folder_.Path())) << "a folder is not a file";
    // The refused removal must not have touched the folder, although it was empty and could have
    // been removed as a folder.
    EXPECT_TRUE(platform::IsFolder(folder_.Path()));
}

// A list long enough for several threads: each file goes exactly once, and what is no file is
// left as it is and not counted.
TEST_F(FilesTest, ManyFilesAreRemovedAtOnceAndCounted) {
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) {
        paths.push_back(folder_ / ("f" + std::to_string(i) + ".o"));
        ASSERT_TRUE(platform::WriteWholeFile(paths.back(), "o"));
    }
    ASSERT_TRUE(platform::MakeFolder(folder_ / "sub"));
    paths.push_back(folder_ / "sub");
    paths.push_back(folder_ / "missing.o");
    paths.push_back(paths.front());
    EXPECT_EQ(platform::RemoveFiles(paths), 1000u);
    EXPECT_TRUE(platform::IsFolder(folder_ / "sub"));
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_FALSE(platform::PathExists(paths[i])) << paths[i];
    }
    EXPECT_EQ(platform::RemoveFiles({}), 0u);
}

TEST_F(FilesTest, PathsWithAZeroByteAreRefused) {
    // The system would stop reading the name at the zero and write "cut" instead.
    const std::string withZero = folder_.Path() + "\\cut" + std::string(1, '\0') + ".txt";
    EXPECT_FALSE(platform::WriteWholeFile(withZero, "x"));
    EXPECT_FALSE(platform::ReplaceFileAtomically(withZero, "x"));
    EXPECT_FALSE(platform::MakeFolder(withZero));
    // An empty listing covers all three calls at once: no "cut" file or folder was made, and the
    // refused replacement left no temporary file.
    EXPECT_TRUE(platform::ListFolder(folder_.Path()).empty());
}

TEST_F(FilesTest, LastWriteTimesCompareExactly) {
    const std::string a = folder_ / "a.c";
    const std::string b = folder_ / "b.o";
    ASSERT_TRUE(platform::WriteWholeFile(a, "a"));
    ASSERT_TRUE(platform::WriteWholeFile(b, "b"));
    const auto first = platform::LastWriteTime(a);
    ASSERT_TRUE(first.has_value());
    // Two optionals are compared here. The check above that the first holds a value keeps two
    // failed reads from passing as equal.
    EXPECT_EQ(platform::LastWriteTime(a), first) << "the same file, the same time";

    // An odd number of ticks, so that any rounding shows.
    const platform::FileTime time{133'456'789'012'345'671LL};
    // Both files get the same time by hand, since the times of the two writes above may or may not
    // differ.
    ASSERT_TRUE(platform::SetLastWriteTime(a, time));
    ASSERT_TRUE(platform::SetLastWriteTime(b, time));
    EXPECT_EQ(platform::LastWriteTime(a), time);
    EXPECT_EQ(platform::LastWriteTime(b), platform::LastWriteTime(a));

    // One tick is 100 nanoseconds, the smallest step a FileTime can express. A conversion through
    // seconds, microseconds or a double would make the two files look equally old.
    ASSERT_TRUE(platform::SetLastWriteTime(b, platform::FileTime{time.ticks + 1}));
    EXPECT_GT(*platform::LastWriteTime(b), *platform::LastWriteTime(a))
        << "one tick later is later";
    EXPECT_FALSE(platform::SetLastWriteTime(folder_ / "missing", time));
}

TEST_F(FilesTest, TimesAreCountedFrom1601) {
    const std::string file = folder_ / "a.c";
    ASSERT_TRUE(platform::WriteWholeFile(file, "a"));
    // 2000-01-01 00:00:00 UTC.
    const platform::FileTime y2k{125'911'584'000'000'000LL};
    // The value is 145,731 days from 1601-01-01 to 2000-01-01, times 86,400 seconds, times
    // 10,000,000 ticks.
    ASSERT_TRUE(platform::SetLastWriteTime(file, y2k));
    // This round trip would pass with any starting year, as long as reading and setting agree. The
    // comparison with the clock below is what ties the count to 1601.
    EXPECT_EQ(platform::LastWriteTime(file), y2k);
    // A file written now is later than 2020 and earlier than 2200.
    ASSERT_TRUE(platform::WriteWholeFile(folder_ / "now.c", "a"));
    const auto now = platform::LastWriteTime(folder_ / "now.c");
    ASSERT_TRUE(now.has_value());
    // The lower bound is 153,036 days of ticks, the start of 2020. Times counted from 1970 would
    // fall far below it.
    EXPECT_GT(now->ticks, 132'223'104'000'000'000LL);
    EXPECT_LT(now->ticks, 195'000'000'000'000'000LL);
}

TEST_F(FilesTest, AtomicReplacementLeavesOnlyTheNewFile) {
    const std::string file = folder_ / "project.json";
    // There is no file to replace yet, so the first call has to create it. The second replaces an
    // existing one.
    ASSERT_TRUE(platform::ReplaceFileAtomically(file, "first"));
    ASSERT_TRUE(platform::ReplaceFileAtomically(file, "second, longer"));
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, "second, longer");
    // The listing shows that no temporary file stays beside the target after either call.
    EXPECT_EQ(platform::ListFolder(folder_.Path()), std::vector<std::string>{"project.json"});
}

TEST_F(FilesTest, FailedReplacementKeepsTheOldFile) {
    const std::string file = folder_ / "project.json";
    ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
    // Neither failing call names the file that holds "old". The checks at the end show that the
    // failures left this neighbour alone and added no entry to the folder.
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder_ / R"(missing\project.json)", "new"));
    // A folder in the way cannot be replaced by a file.
    ASSERT_TRUE(platform::MakeFolder(folder_ / "taken"));
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder_ / "taken", "new"));
    EXPECT_TRUE(platform::IsFolder(folder_ / "taken"));
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(file, read));
    EXPECT_EQ(read, "old");
    std::vector<std::string> names = platform::ListFolder(folder_.Path());
    // The order of the names from ListFolder is not relied on, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"project.json", "taken"}));
}

// A reader with a limit learns what a file is before it reads it: a folder, a device or a file
// above the limit is refused at once, with what is wrong.
TEST_F(FilesTest, ARegularFileIsReadWithinItsLimit) {
    const std::string file = folder_ / "project.json";
    ASSERT_TRUE(platform::WriteWholeFile(file, "0123456789"));
    struct Case {
        std::string path;
        std::uint64_t limit;
        bool read;
        std::string why;  // the start of the reason
    } const cases[] = {
        {file, 10, true, ""},
        {file, 1000, true, ""},
        {file, 9, false, "it holds 10 bytes, more than the limit of 9"},
        {file, 0, false, "it holds 10 bytes"},
        {folder_.Path(), 1000, false, "not a regular file"},
#ifndef _WIN32
        {platform::HostPath("/dev/zero"), 1000, false, "not a regular file"},
        {platform::HostPath("/dev/null"), 1000, false, "not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        const platform::Result<std::string> contents = platform::ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(static_cast<bool>(contents), c.read) << c.path << " " << c.limit;
        if (contents) {
            EXPECT_EQ(*contents, "0123456789");
        }
        EXPECT_EQ(contents.Why().rfind(c.why, 0), 0u) << contents.Why();
    }
    const platform::Result<std::string> missing =
        platform::ReadRegularFile(folder_ / "missing", 1000);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.Why().empty()) << "the system's reason";
}

TEST_F(FilesTest, RenameReplacesTheTarget) {
    const std::string from = folder_ / "new.tmp";
    const std::string to = folder_ / "file.txt";
    ASSERT_TRUE(platform::WriteWholeFile(from, "new"));
    ASSERT_TRUE(platform::WriteWholeFile(to, "old"));
    // The target exists already, so a rename that refuses to overwrite would fail here.
    ASSERT_TRUE(platform::RenameFile(from, to));
    EXPECT_FALSE(platform::PathExists(from));
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(to, read));
    EXPECT_EQ(read, "new");
    EXPECT_FALSE(platform::RenameFile(folder_ / "missing", to));
}

TEST_F(FilesTest, RemovedFileIsGone) {
    const std::string file = folder_ / "a.o";
    ASSERT_TRUE(platform::WriteWholeFile(file, "x"));
    EXPECT_TRUE(platform::RemoveFile(file));
    EXPECT_FALSE(platform::PathExists(file));
}

}  // namespace
