// What lodestar checks and keeps around a command: the toolchain named on the command line, the
// commands that only read the project, and the spellings a file's path may take.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "project_lock.h"

namespace {

using platform_test::ScopedEnv;
using Strings = std::vector<std::string>;

// The first toolchain of the staged store.
constexpr const char* kStagedToolchain = "Vexa GCC";

class LodestarCommandsTest : public testing::Test {
protected:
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
        {{"include-folders"}, 0},       {{"debug-params"}, 1},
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
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
    const std::string header = platform::FullPath(lodestar.Folder().Inside("board.h"));
    ASSERT_TRUE(platform::WriteWholeFile(header, "#pragma once\n"));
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

}  // namespace
