/*
 * Saves project trees into a scratch folder, loads them back, and checks the errors that come when
 * either step fails. Trees are built in memory by NewRoot, written by SaveProjectFile and read by
 * LoadProjectFile, which takes the path to open apart from the name its messages show. A tree from
 * NewRoot or from a successful load belongs to the test, which frees it with
 * ProjectElement::Delete. The files are also written and read through the platform functions, so
 * that saving and loading are not checked against each other alone.
 */
#include "project_file.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "project_json.h"
#include "scratch_folder.h"

namespace {

ProjectElement* NewRoot(const char* active) {
    ProjectElement* root = ProjectElement::Create(kRootElementName);
    root->SetAttribute("ActiveConfiguration", active);
    return root;
}

TEST(ProjectFile, SavesAndLoadsTheSameTree) {
    ScratchFolder folder;
    std::string path = folder.Inside("demo.prj");
    // The byte 0x80 alone is no UTF-8, so the round trip also covers a value that JSON cannot hold
    // as a plain string.
    ProjectElement* root = NewRoot("Debug\x80");
    std::string why;
    ASSERT_TRUE(SaveProjectFile(path, *root, why)) << why;
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    EXPECT_EQ(text, ProjectText(*root));

    std::string error;
    ProjectElement* back = LoadProjectFile(path, "demo.prj", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_STREQ(back->GetAttribute("ActiveConfiguration"), "Debug\x80");
    ProjectElement::Delete(back);
    ProjectElement::Delete(root);
}

TEST(ProjectFile, ErrorsNameTheFileAndTheLine) {
    ScratchFolder folder;
    std::string path = folder.Inside("demo.prj");
    ASSERT_TRUE(platform::WriteWholeFile(
        path, "{\n  \"name\": \"LodestarProject\",\n  \"children\": 3\n}\n"));
    std::string error;
    EXPECT_EQ(LoadProjectFile(path, "my/demo.prj", error), nullptr);
    EXPECT_EQ(error.rfind("my/demo.prj:3: ", 0), 0u) << error;

    // A file that cannot be read has no line to name, so the text follows the file name directly.
    EXPECT_EQ(LoadProjectFile(folder.Inside("missing.prj"), "missing.prj", error), nullptr);
    EXPECT_EQ(error.rfind("missing.prj: ", 0), 0u) << error;
}

// What is no regular file, or is larger than the limit, is refused before it is read, with a
// message that names the file and says what is wrong.
TEST(ProjectFile, OnlyARegularFileWithinTheLimitIsRead) {
    ScratchFolder folder;
    const std::string path = folder.Inside("demo.prj");
    ProjectElement* root = NewRoot("Debug");
    std::string why;
    ASSERT_TRUE(SaveProjectFile(path, *root, why)) << why;
    ProjectElement::Delete(root);
    // The limit is inclusive: a file of 100 bytes is read with a limit of 100 and refused with 99.
    const std::uint64_t size = platform::SizeOfFile(path).value_or(0);
    struct Case {
        std::string path;
        std::uint64_t limit;
        std::string error;  // empty: read
    } const cases[] = {
        {path, size, ""},
        {path, size - 1,
         "demo.prj: cannot read the project file: it holds " + std::to_string(size) +
             " bytes, more than the limit of " + std::to_string(size - 1)},
        {folder.Path(), kMaxProjectFileSize,
         "demo.prj: cannot read the project file: not a regular file"},
#ifndef _WIN32
        {platform::HostPath("/dev/zero"), kMaxProjectFileSize,
         "demo.prj: cannot read the project file: not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        std::string error;
        ProjectElement* read = LoadProjectFile(c.path, "demo.prj", error, c.limit);
        EXPECT_EQ(read != nullptr, c.error.empty()) << c.path;
        EXPECT_EQ(error, c.error);
        if (read != nullptr) {
            ProjectElement::Delete(read);
        }
    }
    // 268435456 is 256 * 1024 * 1024.
    EXPECT_EQ(kMaxProjectFileSize, 268435456u) << "the limit the README states";
}

// The new file beside a project file whose name has the longest length that a folder entry may
// have cannot be made, so the save fails: the old file must stay as it was.
TEST(ProjectFile, AFailedSaveLeavesTheOldFile) {
    ScratchFolder folder;
    // 251 letters and the 4 characters of ".prj" make 255.
    std::string path = folder.Inside(std::string(251, 'p') + ".prj");
    const std::string old = "old contents\n";
    if (!platform::WriteWholeFile(path, old)) {
        GTEST_SKIP() << "this system takes no paths this long";
    }
    ProjectElement* root = NewRoot("Debug");
    std::string why;
    EXPECT_FALSE(SaveProjectFile(path, *root, why));
    EXPECT_FALSE(why.empty()) << "the system's reason comes with the failure";
    ProjectElement::Delete(root);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path, text));
    EXPECT_EQ(text, old);
    // The one entry is the old project file, so the failed save left nothing half-made beside it.
    EXPECT_EQ(platform::ListFolder(folder.Path()).size(), 1u);
}

}  // namespace
