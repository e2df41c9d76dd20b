// The prerequisites between the project tree and the dependency log: today's project files move
// their "Dependency" children into the log, the log gives them back at open, a damaged log costs
// the lost sources a compile, and the log is compacted when it has grown.
#include "dependency_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "element_pointer.h"
#include "platform/platform.h"
#include "project_file.h"
#include "project_json.h"
#include "project_tree.h"
#include "scratch_folder.h"
#ifndef _WIN32
#include "support/file_size_limit.h"
#endif

namespace {

using Paths = std::vector<std::string>;

class DependencyStoreTest : public ::testing::Test {
protected:
    // A project of a C source, an assembler source and a text file, each with "Dependency"
    // children as the project file of the earlier form holds them.
    void SetUp() override {
        root.reset(ProjectElement::Create(kRootElementName));
        ProjectElement* files = ChildOrNew(*root, kFilesElement);
        main = AddFile(*files, ".\\src\\main.c", "1");
        startup = AddFile(*files, ".\\src\\startup.s", "2");
        notes = AddFile(*files, "notes.txt", "12");
        SetPaths(*main, {"inc\\a.h", "inc\\b.h"});
        SetPaths(*startup, {"inc\\regs.inc"});
        SetPaths(*notes, {"kept.txt"});
        AppendNamed(*main, kFileConfigurationElement, kNameAttribute, "Debug");
    }

    static ProjectElement* AddFile(ProjectElement& files, const char* path, const char* type) {
        ProjectElement* file = AppendNamed(files, kFileElement, kRelativePathAttribute, path);
        file->SetAttribute("FileType", type);
        return file;
    }

    static void SetPaths(ProjectElement& file, const Paths& paths) {
        for (const std::string& path : paths) {
            AppendNamed(file, kDependencyElement, kRelativePathAttribute, path);
        }
    }

    static Paths PathsOf(const ProjectElement& file) {
        Paths paths;
        for (const ProjectElement* c = file.firstChild; c != nullptr; c = c->nextSibling) {
            if (c->name.Equals(kDependencyElement)) {
                paths.push_back(AttributeText(c, kRelativePathAttribute));
            }
        }
        return paths;
    }

    // Saves the tree as lodestar does: the log first, then the project file.
    void Save(DependencyStore& store) {
        std::string why;
        ASSERT_TRUE(SaveDependencies(store, *root, why)) << why;
        ASSERT_TRUE(SaveProjectFile(project, *root, why)) << why;
    }

    // The project as the next run reads it: the project file, then the log.
    ElementPointer Reopen(DependencyStore& store, std::string& note) {
        std::string error;
        ElementPointer back(LoadProjectFile(project, "demo.prj", error));
        EXPECT_TRUE(back) << error;
        bool flagged = false;
        store = OpenDependencies(*back, project, note, flagged);
        return back;
    }

    static ProjectElement* File(ProjectElement& root, const char* path) {
        return FindStoredFile(root, path);
    }

    ScratchFolder folder;
    const std::string project = folder.Inside("demo.prj");
    ElementPointer root;
    ProjectElement* main = nullptr;
    ProjectElement* startup = nullptr;
    ProjectElement* notes = nullptr;
};

TEST_F(DependencyStoreTest, TodaysProjectFileIsReadAsBeforeAndMovesToTheLogAtTheNextSave) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    EXPECT_TRUE(store.inProjectFile);
    EXPECT_EQ(note, "");
    EXPECT_FALSE(flagged);
    EXPECT_EQ(PathsOf(*main), (Paths{"inc\\a.h", "inc\\b.h"}));
    EXPECT_EQ(store.path, project + ".deps");

    Save(store);
    EXPECT_FALSE(store.inProjectFile);
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(project, text));
    EXPECT_EQ(text.find("inc\\\\a.h"), std::string::npos) << "a source's prerequisites left";
    EXPECT_NE(text.find("kept.txt"), std::string::npos) << "only sources' children move";
    EXPECT_NE(text.find(kFileConfigurationElement), std::string::npos);

    ElementPointer back = Reopen(store, note);
    EXPECT_FALSE(store.inProjectFile);
    EXPECT_EQ(note, "");
    EXPECT_EQ(PathsOf(*File(*back, ".\\src\\main.c")), (Paths{"inc\\a.h", "inc\\b.h"}));
    EXPECT_EQ(PathsOf(*File(*back, ".\\src\\startup.s")), Paths{"inc\\regs.inc"});
    EXPECT_EQ(PathsOf(*File(*back, "notes.txt")), Paths{"kept.txt"});
    EXPECT_EQ(TreeDependencies(*back), TreeDependencies(*root));
}

// What the log records wins over children that a project file still holds: the save that wrote
// the log may have ended before the project file was replaced.
TEST_F(DependencyStoreTest, TheLogWinsOverChildrenOfTheProjectFile) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    std::string why;
    ASSERT_TRUE(SaveDependencies(store, *root, why)) << why;
    SetPaths(*main, {"inc\\stale.h"});
    store = OpenDependencies(*root, project, note, flagged);
    EXPECT_EQ(PathsOf(*main), (Paths{"inc\\a.h", "inc\\b.h"}));
}

// The log cut inside the assembler source's record: the C source keeps its prerequisites, the
// assembler source gets its flag so that the next build assembles it, the user is told, and the
// next save writes the log anew.
TEST_F(DependencyStoreTest, ADamagedLogKeepsWhatCameBeforeAndTheLostSourcesAreCompiledAgain) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    Save(store);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(store.path, bytes));
    ASSERT_TRUE(platform::WriteWholeFile(store.path, bytes.substr(0, bytes.size() - 3)));

    ElementPointer back = Reopen(store, note);
    EXPECT_NE(note.find(store.path + ": a record is cut off at byte "), std::string::npos) << note;
    EXPECT_NE(note.find("compiles the 1 source(s)"), std::string::npos) << note;
    ProjectElement* c = File(*back, ".\\src\\main.c");
    ProjectElement* s = File(*back, ".\\src\\startup.s");
    EXPECT_EQ(PathsOf(*c), (Paths{"inc\\a.h", "inc\\b.h"}));
    EXPECT_EQ(PathsOf(*s), Paths{});
    EXPECT_EQ(c->GetAttribute("cModify"), nullptr);
    EXPECT_STREQ(s->GetAttribute("asModify"), "1");
    EXPECT_TRUE(store.rewrite);

    std::string why;
    SetPaths(*s, {"inc\\regs.inc"});
    ASSERT_TRUE(SaveDependencies(store, *back, why)) << why;
    ASSERT_TRUE(platform::ReadWholeFile(store.path, bytes));
    DependencyLog log = DependencyLog::Read(bytes);
    EXPECT_FALSE(log.Damage());
    EXPECT_EQ(log.Table(), TreeDependencies(*root));
}

// A command that only reads a value and has no use for the prerequisites: a sound log is only
// checked, the sources keep what they hold and nothing is said; a damaged one gives the same note
// and the same flags as for any other command.
TEST_F(DependencyStoreTest, WithoutPrerequisitesASoundLogIsCheckedAndADamagedOneToldOf) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    Save(store);
    const auto openToRead = [&](std::string& said, bool& changed) {
        std::string error;
        ElementPointer back(LoadProjectFile(project, "demo.prj", error));
        EXPECT_TRUE(back) << error;
        OpenDependencies(*back, project, said, changed, false);
        return back;
    };
    ElementPointer sound = openToRead(note, flagged);
    EXPECT_EQ(note, "");
    EXPECT_FALSE(flagged);
    EXPECT_EQ(PathsOf(*File(*sound, ".\\src\\main.c")), Paths{});

    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(store.path, bytes));
    ASSERT_TRUE(platform::WriteWholeFile(store.path, bytes.substr(0, bytes.size() - 3)));
    std::string attachedNote;
    Reopen(store, attachedNote);
    ElementPointer damaged = openToRead(note, flagged);
    EXPECT_EQ(note, attachedNote);
    EXPECT_NE(note.find("a record is cut off"), std::string::npos) << note;
    EXPECT_TRUE(flagged);
    EXPECT_STREQ(File(*damaged, ".\\src\\startup.s")->GetAttribute("asModify"), "1");
}

// Every save appends what changed; once the log is past twice its live size it is written anew
// with the live records alone.
TEST_F(DependencyStoreTest, TheLogGrowsByAppendsAndIsCompactedPastTwiceItsLiveSize) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    Save(store);
    bool compacted = false;
    std::uintmax_t previous = *platform::SizeOfFile(store.path);
    for (int round = 0; round < 20; ++round) {
        ProjectElement* file = File(*root, ".\\src\\main.c");
        for (ProjectElement* child = file->FindChild(kDependencyElement); child != nullptr;
             child = file->FindChild(kDependencyElement)) {
            file->DetachChild(child);
            ProjectElement::Delete(child);
        }
        SetPaths(*file, {"inc\\round" + std::to_string(round) + ".h"});
        std::string why;
        ASSERT_TRUE(SaveDependencies(store, *root, why)) << why;
        const std::uintmax_t size = *platform::SizeOfFile(store.path);
        const std::size_t live = DependencyLog::Compacted(TreeDependencies(*root)).size();
        EXPECT_LE(size, 2 * live) << round;
        compacted = compacted || size < previous;
        previous = size;
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(store.path, bytes));
        EXPECT_EQ(DependencyLog::Read(bytes).Table(), TreeDependencies(*root)) << round;
    }
    EXPECT_TRUE(compacted);
}

#ifndef _WIN32
// An append that the disk cannot take says why in the system's words (a file that may grow no
// further stands for a full disk).
TEST_F(DependencyStoreTest, AnAppendThatFailsSaysTheSystemsReason) {
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    Save(store);
    SetPaths(*main, {"inc\\c.h"});
    std::string why;
    {
        test_files::FileSizeLimit limit(platform::SizeOfFile(store.path).value_or(0));
        EXPECT_FALSE(SaveDependencies(store, *root, why));
    }
    EXPECT_EQ(why,
              "cannot append to " + store.path + ": " + std::generic_category().message(EFBIG));
}
#endif

TEST_F(DependencyStoreTest, AProjectWithoutPrerequisitesGetsNoLog) {
    for (ProjectElement* file : {main, startup}) {
        for (ProjectElement* child = file->FindChild(kDependencyElement); child != nullptr;
             child = file->FindChild(kDependencyElement)) {
            file->DetachChild(child);
            ProjectElement::Delete(child);
        }
    }
    std::string note;
    bool flagged = false;
    DependencyStore store = OpenDependencies(*root, project, note, flagged);
    Save(store);
    EXPECT_FALSE(platform::PathExists(store.path));
}

}  // namespace
