// What lodestar checks and keeps around a command: the toolchain named on the command line, the
// commands that only read the project, and the spellings a file's path may take.
#include <gtest/gtest.h>

#include <filesystem>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "project_lock.h"

namespace {

namespace fs = std::filesystem;
using platform_test::ScopedEnv;
using Strings = std::vector<std::string>;

// The first toolchain of the staged store.
constexpr const char* kStagedToolchain = "Vexa GCC";

class LodestarCommandsTest : public testing::Test {
protected:
    // A project with the source main.c, which includes header, written as the earlier form of the
    // project file holds it: its prerequisite as a "Dependency" child of the file.
    nlohmann::json EarlierFormProject(const std::string& header) {
        lodestar.Ok({"new", "Debug"});
        EXPECT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
        EXPECT_TRUE(platform::WriteWholeFile(header, "#pragma once\n"));
        lodestar.Ok({"file", "add", "main.c"});
        nlohmann::json project = lodestar.Project();
        for (nlohmann::json& files : project["children"]) {
            for (nlohmann::json& file : files["children"]) {
                if (file["name"] == "File") {
                    file["children"].push_back({{"name", "Dependency"},
                                                {"attributes", {{"RelativePath", header}}},
                                                {"children", nlohmann::json::array()}});
                }
            }
        }
        return project;
    }

    LodestarResult WithOptions(const Strings& options, const Strings& command) const {
        Strings arguments = options;
        arguments.push_back(lodestar.Native("demo.prj"));
        arguments.insert(arguments.end(), command.begin(), command.end());
        return lodestar.RunRaw(arguments);
    }

    LodestarRunner lodestar;
};

// A toolchain that the store does not know is refused as an unknown device is, by every command,
// and nothing is written; the new project is not made either.
TEST_F(LodestarCommandsTest, AnUnknownToolchainIsRefusedAndNothingIsWritten) {
    const Strings commands[] = {
        {"new", "Debug"}, {"set", "project", "A", "1"}, {"show"}, {"build"}};
    for (const Strings& command : commands) {
        const bool fresh = command[0] == "new";
        if (!fresh && !platform::PathExists(lodestar.ProjectPath())) {
            lodestar.Ok({"new", "Debug"});
        }
        const std::string before = fresh ? std::string() : lodestar.ProjectText();
        const LodestarResult result = WithOptions({"--toolchain", "NOPE"}, command);
        EXPECT_EQ(result.status, 2) << command[0] << "\n" << result;
        EXPECT_TRUE(
            Says(result, "has no toolchain \"NOPE\" (it has \"Vexa GCC\", \"Vexa GCC (ARM)\")"))
            << result;
        if (fresh) {
            EXPECT_FALSE(platform::PathExists(lodestar.ProjectPath()));
        } else {
            EXPECT_EQ(lodestar.ProjectText(), before);
        }
    }
}

TEST_F(LodestarCommandsTest, AKnownToolchainIsKeptByACommandThatChangesTheProject) {
    lodestar.Ok({"new", "Debug"});
    const LodestarResult result =
        WithOptions({"--toolchain", kStagedToolchain}, {"set", "project", "A", "1"});
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(lodestar.Ok({"get", "project", "Toolchain"}), std::string(kStagedToolchain) + "\n");
}

TEST_F(LodestarCommandsTest, AToolchainCannotBeCheckedWithoutAStore) {
    lodestar.Ok({"new", "Debug"});
    const std::string before = lodestar.ProjectText();
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("empty")));
    const LodestarResult result =
        WithOptions({"--host-folder", lodestar.Native("empty"), "--toolchain", kStagedToolchain},
                    {"set", "project", "A", "1"});
    EXPECT_EQ(result.status, 2) << result;
    EXPECT_TRUE(Says(result, "cannot be checked: cannot load the toolchain store ")) << result;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

// The commands that only read the project never save it, whatever the plug-in and the options
// change in memory, and need no lock: they work while another lodestar holds it.
TEST_F(LodestarCommandsTest, CommandsThatReadNeverSaveNorWait) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
    lodestar.Ok({"file", "add", "main.c"});
    const std::string before = lodestar.ProjectText();
    const std::optional<platform::FileTime> written =
        platform::LastWriteTime(lodestar.ProjectPath());
    platform::FileLock other;
    ASSERT_EQ(other.TryLock(ProjectLockPath(lodestar.ProjectPath())),
              platform::FileLock::Attempt::Locked);
    ScopedEnv noWait(kLockWaitVariable, "0");
    struct Case {
        Strings command;
        int status;
    } const cases[] = {
        {{"get", "config", "Name"}, 0}, {{"show"}, 0},         {{"deps", "main.c"}, 0},
        {{"include-folders"}, 0},       {{"debug-params"}, 1}, {{"makefile", "read.mk"}, 0},
    };
    for (const Case& c : cases) {
        const LodestarResult result =
            WithOptions({"--toolchain", kStagedToolchain, "--device", "VX300"}, c.command);
        EXPECT_EQ(result.status, c.status) << c.command[0] << "\n" << result;
        EXPECT_FALSE(Says(result, "in use by another lodestar")) << result;
        EXPECT_EQ(lodestar.ProjectText(), before) << c.command[0];
        EXPECT_EQ(platform::LastWriteTime(lodestar.ProjectPath()), written) << c.command[0];
    }
}

// deps names a file as file: does: every spelling of its stored path finds it, and the plug-in
// is asked for the source the project stores, so that each gives the same prerequisites.
TEST_F(LodestarCommandsTest, DepsTakesEverySpellingOfTheFilesPath) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("src")));
    const std::string header = platform::FullPath(lodestar.Folder().Inside("src\\board.h"));
    ASSERT_TRUE(platform::WriteWholeFile(header, "#pragma once\n"));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("src\\main.c"), "int x;\n"));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("src\\led.c"), "int y;\n"));
    lodestar.Ok({"file", "add", "src\\main.c"});
    lodestar.Ok({"file", "add", lodestar.Native("src\\led.c")});  // stored ".\src\led.c"
    lodestar.Ok({"set", "file:src\\main.c/Dependency", "RelativePath", header});
    lodestar.Ok({"set", "file:.\\src\\led.c/Dependency", "RelativePath", header});
    for (const char* spelling : {"src\\main.c", "src/main.c", ".\\src\\main.c", "./src/main.c",
                                 "src\\led.c", "src/led.c", ".\\src\\led.c"}) {
        const LodestarResult result = lodestar.Run({"deps", spelling});
        EXPECT_EQ(result.status, 0) << spelling << "\n" << result;
        EXPECT_EQ(result.output, header + "\n") << spelling;
    }
    EXPECT_EQ(lodestar.Run({"deps", "main.c"}).status, 2);
}

// A project file of the earlier form keeps each source's prerequisites as its "Dependency"
// children: lodestar reads them as before, and the next save moves them into the dependency log
// beside the project file, from where later runs give them back.
TEST_F(LodestarCommandsTest, PrerequisitesOfTodaysProjectFileMoveToTheDependencyLog) {
    const std::string header = platform::FullPath(lodestar.Folder().Inside("board.h"));
    const nlohmann::json project = EarlierFormProject(header);
    const std::string log = lodestar.ProjectPath() + ".deps";
    platform::RemoveFile(log);
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), project.dump(2) + "\n"));

    EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), header + "\n");
    EXPECT_FALSE(platform::PathExists(log)) << "a command that only reads saves nothing";
    lodestar.Ok({"set", "project", "Note", "moved"});
    EXPECT_TRUE(platform::IsFile(log));
    EXPECT_EQ(lodestar.ProjectText().find("Dependency"), std::string::npos);
    EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), header + "\n");
    EXPECT_NE(lodestar.Ok({"show", "file:main.c"}).find(nlohmann::json(header).dump()),
              std::string::npos);
}

// A prerequisite that lodestar gave back from the dependency log is an element like any other to
// set and to get: the change is saved, and the log gives it back so.
TEST_F(LodestarCommandsTest, APrerequisiteFromTheDependencyLogTakesAChange) {
    const std::string header = platform::FullPath(lodestar.Folder().Inside("board.h"));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(),
                                         EarlierFormProject(header).dump(2) + "\n"));
    lodestar.Ok({"set", "project", "Note", "moved"});
    ASSERT_EQ(lodestar.ProjectText().find("Dependency"), std::string::npos);
    const std::string other = platform::FullPath(lodestar.Folder().Inside("other.h"));
    lodestar.Ok({"set", "file:main.c/Dependency", "RelativePath", other});
    EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), other + "\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c/Dependency", "RelativePath"}), other + "\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c", "RelativePath"}), "main.c\n");
}

#ifndef _WIN32
// A dependency log that cannot be written (a folder in its place, a read-only file) does not stop
// a change of settings: the change is saved, the warning says so, the prerequisites that the
// project file held stay there, and once the log can be written again the next build compiles
// the sources that the log had lost and records their prerequisites. Linux only: it builds, and
// under Wine a Windows program cannot run the Linux tools behind the shim.
TEST_F(LodestarCommandsTest, ALogThatCannotBeWrittenDoesNotStopAChangeOfSettings) {
    struct Blocker {
        const char* name;
        bool folder;
    } const blockers[] = {{"Folder", true}, {"ReadOnlyFile", false}};
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        LodestarRunner lodestar;
        lodestar.Ok({"new", "Debug"});
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"),
                                             "#include \"a.h\"\nint x = A;\n"));
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("a.h"), "#define A 1\n"));
        lodestar.Ok({"file", "add", "main.c"});
        lodestar.Ok({"build"});
        const std::string prerequisites = lodestar.Ok({"deps", "main.c"});
        ASSERT_NE(prerequisites.find("a.h"), std::string::npos) << prerequisites;

        const std::string log = lodestar.ProjectPath() + ".deps";
        ASSERT_TRUE(platform::RemoveFile(log));
        if (blocker.folder) {
            ASSERT_TRUE(platform::MakeFolder(log));
        } else {
            ASSERT_TRUE(platform::WriteWholeFile(log, ""));
            fs::permissions(lodestar.Native("demo.prj.deps"), fs::perms::owner_read);
        }
        const LodestarResult set = lodestar.Run({"set", "config/VEXA_CParam", "Misc", "-DB=2"});
        EXPECT_EQ(set.status, 0) << set;
        EXPECT_TRUE(Says(set, "demo.prj: cannot write the dependency log ")) << set;
        EXPECT_TRUE(Says(set, "; the change is saved")) << set;
        EXPECT_TRUE(lodestar.Ok({"get", "config/VEXA_CParam", "Misc"}).ends_with("\n-DB=2\n"));

        if (blocker.folder) {
            ASSERT_TRUE(platform::RemoveFolder(log));
        } else {
            fs::permissions(lodestar.Native("demo.prj.deps"), fs::perms::owner_write,
                            fs::perm_options::add);
        }
        const LodestarResult build = lodestar.Run({"build"});
        EXPECT_EQ(build.status, 0) << build;
        EXPECT_TRUE(Says(build, "Compiling \"main.c\"")) << build;
        EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), prerequisites);
    }
}
#endif

// Prerequisites that the project file holds in its earlier form stay there when the log cannot
// take them, so that a change of settings loses none of them.
TEST_F(LodestarCommandsTest, PrerequisitesStayInTheProjectFileWhileTheLogCannotBeWritten) {
    const std::string header = platform::FullPath(lodestar.Folder().Inside("board.h"));
    const nlohmann::json project = EarlierFormProject(header);
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), project.dump(2) + "\n"));
    const std::string log = lodestar.ProjectPath() + ".deps";
    platform::RemoveFile(log);
    ASSERT_TRUE(platform::MakeFolder(log));

    const LodestarResult set = lodestar.Run({"set", "project", "Note", "kept"});
    EXPECT_EQ(set.status, 0) << set;
    EXPECT_TRUE(Says(set, "prerequisites are kept in the project file")) << set;
    EXPECT_TRUE(lodestar.Ok({"get", "project", "Note"}).ends_with("\nkept\n"));
    EXPECT_TRUE(lodestar.Ok({"deps", "main.c"}).ends_with("\n" + header + "\n"));
    EXPECT_NE(lodestar.ProjectText().find("Dependency"), std::string::npos);

    ASSERT_TRUE(platform::RemoveFolder(log));
    lodestar.Ok({"set", "project", "Note", "moved"});
    EXPECT_TRUE(platform::IsFile(log));
    EXPECT_EQ(lodestar.ProjectText().find("Dependency"), std::string::npos);
    EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), header + "\n");
}

// makefile writes the build's Makefile for this machine's make into the file named, relative to
// the current folder, or else into the project folder's Makefile, where make looks; lines end in
// LF. A Makefile that cannot be written, or that make could not build from, fails with exit 1 and
// leaves no file.
TEST_F(LodestarCommandsTest, MakefileWritesTheFileNamedOrTheProjectsMakefile) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("src")));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("src\\main.c"), "int x;\n"));
    lodestar.Ok({"file", "add", "src\\main.c"});
    const std::string projectMakefile = lodestar.Folder().Inside("Makefile");

    EXPECT_EQ(lodestar.Ok({"makefile", "linux.mk"}), "");
    std::string named;
    ASSERT_TRUE(platform::ReadWholeFile(lodestar.Folder().Inside("linux.mk"), named));
    const std::string source = platform::NativePath("src\\main.c");
    const std::string object = platform::NativePath("src\\main.o");
    EXPECT_NE(named.find("\nSRC =  " + source + "\n"), std::string::npos) << named;
    EXPECT_NE(named.find("\nOBJ =  " + object + "\n"), std::string::npos) << named;
    EXPECT_EQ(named.find('\r'), std::string::npos);
#ifndef _WIN32
    EXPECT_NE(named.find("\nCC = /"), std::string::npos) << named;
    EXPECT_EQ(named.find('\\'), std::string::npos);
#endif
    EXPECT_FALSE(platform::PathExists(projectMakefile));

    EXPECT_EQ(lodestar.Ok({"makefile"}), "");
    std::string own;
    ASSERT_TRUE(platform::ReadWholeFile(projectMakefile, own));
    EXPECT_EQ(own, named);
    EXPECT_TRUE(platform::RemoveFile(projectMakefile));

    struct Case {
        const char* fileType;
        const char* file;
        const char* says;
    } const cases[] = {
        {"1", "missing\\linux.mk", "cannot write "},
        {"2", "asm.mk",
         "Makefile not written: \"src\\main.c\" is an assembler source, but make builds the \".c\" "
         "files with the C compiler."},
    };
    for (const Case& c : cases) {
        lodestar.Ok({"set", "file:src\\main.c", "FileType", c.fileType});
        const LodestarResult result = lodestar.Run({"makefile", c.file});
        EXPECT_EQ(result.status, 1) << c.file << "\n" << result;
        EXPECT_TRUE(Says(result, c.says)) << result;
        EXPECT_FALSE(platform::PathExists(lodestar.Folder().Inside(c.file))) << c.file;
        EXPECT_FALSE(platform::PathExists(projectMakefile)) << c.file;
    }
}

}  // namespace
