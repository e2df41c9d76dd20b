// file add with many paths, --type and --allow-missing; paths with "/"; --device on a project
// that exists.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

class LodestarFilesTest : public testing::Test {
protected:
    void SetUp() override {
        lodestar.Ok({"new", "Debug"});
        ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("src")));
    }

    void Write(const std::string& name) const {
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside(name), "int x;\n"));
    }

    // The stored paths of the files below "Files", in order.
    Strings StoredPaths() const {
        Strings paths;
        for (const json& files : ChildrenNamed(lodestar.Project(), "Files")) {
            for (const json& file : ChildrenNamed(files, "File")) {
                paths.push_back(AttributeOf(file, "RelativePath"));
            }
        }
        return paths;
    }

    LodestarRunner lodestar;
};

TEST_F(LodestarFilesTest, AddsManyFilesInOneCall) {
    Strings command{"file", "add"};
    Strings expected;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "src/f" + std::to_string(i) + ".c";
        Write(name);
        command.push_back(name);
        expected.push_back("src\\f" + std::to_string(i) + ".c");
    }
    lodestar.Ok(command);
    EXPECT_EQ(StoredPaths(), expected);
    EXPECT_EQ(lodestar.Ok({"get", "file:src/f39.c", "FileType"}), "1\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:src/f0.c", "Output"}), "f0.o\n");
}

// A path that is missing or there already refuses the whole call.
TEST_F(LodestarFilesTest, RefusesMissingAndRepeatedPathsAndAddsNoneThen) {
    Write("a.c");
    Write("b.c");
    const std::string before = lodestar.ProjectText();
    struct Case {
        Strings arguments;
        const char* message;
    } const cases[] = {
        {{"a.c", "gone.c", "b.c"}, "gone.c: no such file (--allow-missing adds it all the same)"},
        {{"a.c", "b.c", "a.c"}, "has the file \"a.c\" already"},
        {{"a.c", "--type", "asembler"}, "FileType: one of 1 c, 2 asm"},
        {{"a.c", "--tpye", "c"}, "did you mean '--type'?"},
        {{"a.c", "--group", "Nothing"}, "no group \"Nothing\""},
        {{"--allow-missing"}, "usage: lodestar PROJECT file add PATH..."},
    };
    for (const Case& c : cases) {
        Strings arguments{"file", "add"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const LodestarResult result = lodestar.Run(arguments);
        EXPECT_EQ(result.status, 2) << c.message << "\n" << result;
        EXPECT_TRUE(Says(result, c.message)) << c.message << "\n" << result;
        EXPECT_EQ(lodestar.ProjectText(), before) << c.message;
    }
    lodestar.Ok({"file", "add", "a.c", "gone.c", "--allow-missing"});
    EXPECT_EQ(StoredPaths(), (Strings{"a.c", "gone.c"}));
}

TEST_F(LodestarFilesTest, TypeOverridesTheSuffix) {
    Write("start.inc");
    Write("notes.c");
    Write("lib.bin");
    lodestar.Ok({"file", "add", "start.inc", "--type", "asm"});
    lodestar.Ok({"file", "add", "notes.c", "--type", "text"});
    lodestar.Ok({"file", "add", "--type", "10", "lib.bin"});
    EXPECT_EQ(lodestar.Ok({"get", "file:start.inc", "FileType"}), "2\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:start.inc", "Output"}), "start.o\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:notes.c", "FileType"}), "12\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:lib.bin", "FileType"}), "10\n");
}

// Paths with "/" in every command that takes a file.
TEST_F(LodestarFilesTest, PathsWithSlashesEverywhere) {
    Write("src/main.c");
    lodestar.Ok({"file", "add", "src/main.c"});
    EXPECT_EQ(StoredPaths(), (Strings{"src\\main.c"}));
    lodestar.Ok({"set", "file:src/main.c/VEXA_FileCfg", "IncBld", "0"});
    EXPECT_EQ(lodestar.Ok({"get", "file:src/main.c/VEXA_FileCfg", "IncBld"}), "0\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:./src/main.c", "RelativePath"}), "src\\main.c\n");
    EXPECT_EQ(lodestar.Run({"deps", "src/main.c"}).status, 0);
    lodestar.Ok({"file", "remove", "src/main.c"});
    EXPECT_EQ(StoredPaths(), Strings{});
}

// --device on an existing project gives every configuration the device's regions, clock and
// core, as the device page does; a command that only reads keeps the project as it is.
TEST_F(LodestarFilesTest, DeviceAppliesToTheConfigurationsOfAProject) {
    lodestar.Ok({"config", "add", "Release"});
    const std::string project = lodestar.Native("demo.prj");
    const std::string before = lodestar.ProjectText();
    EXPECT_EQ(lodestar.RunRaw({"--device", "VX300", project, "show"}).status, 0);
    EXPECT_EQ(lodestar.ProjectText(), before);
    const LodestarResult applied =
        lodestar.RunRaw({"--device", "VX300", project, "set", "config/VEXA_CParam", "Opt", "1"});
    EXPECT_EQ(applied.status, 0) << applied;
    for (const char* configuration : {"config:Debug", "config:Release"}) {
        EXPECT_EQ(lodestar.Ok({"get", configuration, "DEVICE"}), "VX300\n");
        EXPECT_EQ(lodestar.Ok({"get", configuration, "DEV_NAME"}), "Z3\n");
        EXPECT_EQ(lodestar.Ok({"get", configuration, "CLK"}), "48.000000\n");
        EXPECT_EQ(lodestar.Ok({"get", configuration, "OldCPU"}), "VX300\n");
        EXPECT_EQ(lodestar.Ok({"get", configuration, "IROM"}).rfind("1,0x00000000,0x00020000,", 0),
                  0u);
        EXPECT_EQ(lodestar.Ok({"get", configuration, "cModify"}), "1\n");
    }
}

}  // namespace
