// lodestar run as the IDE's stand-in: each test drives the staged host, with the staged plug-in,
// through a project in a scratch folder.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

using nlohmann::json;

// An element without the attribute adds an empty string, so the result has one entry per element
// and a missing name shows up in a comparison.
std::vector<std::string> Names(const std::vector<json>& elements, const char* key = "Name") {
    std::vector<std::string> names;
    for (const json& element : elements) {
        names.push_back(AttributeOf(element, key));
    }
    return names;
}

using Strings = std::vector<std::string>;

class LodestarTest : public testing::Test {
protected:
    // new Debug, config add Release, a group, and three files that need not exist: one given
    // relative, one given absolute below the project folder (in the group), one given absolute
    // elsewhere.
    void MakeProject() {
        lodestar.Ok({"new", "Debug"});
        lodestar.Ok({"config", "add", "Release"});
        lodestar.Ok({"group", "add", "Sources"});
        lodestar.Ok({"file", "add", "main.c", "--allow-missing"});
        lodestar.Ok({"file", "add", lodestar.Native("src\\board.c"), "--group", "Sources",
                     "--allow-missing"});
        lodestar.Ok({"file", "add", platform::NativePath(OutsidePath()), "--allow-missing"});
    }

    // FullPath gives the form the project stores for a file outside its folder, so tests can
    // compare with it directly; the command line gets the native form instead.
    static std::string OutsidePath() {
        return platform::FullPath(platform::TempFolder() + "\\lodestar-elsewhere\\extra.c");
    }

    // Every "File" element of the project, in document order, groups walked.
    std::vector<json> Files() const {
        // ChildrenNamed returns copies, so the loop does not depend on the parsed project, which
        // is gone once the call is done.
        std::vector<json> files;
        for (const json& list : ChildrenNamed(lodestar.Project(), "Files")) {
            CollectFiles(list, files);
        }
        return files;
    }

    // Goes depth first and appends to files, so a group's files stand where the group stands among
    // its siblings. Groups inside groups are followed too; other children are passed over. The
    // element must have a children array.
    static void CollectFiles(const json& element, std::vector<json>& files) {
        for (const json& child : element["children"]) {
            if (child["name"] == "File") {
                files.push_back(child);
            } else if (child["name"] == "Filter") {
                CollectFiles(child, files);
            }
        }
    }

    // Gives an empty vector when the project has no Configurations element, so a test that checks
    // the size fails there instead of indexing into nothing.
    std::vector<json> Configurations() const {
        std::vector<json> lists = ChildrenNamed(lodestar.Project(), "Configurations");
        return lists.empty() ? std::vector<json>() : ChildrenNamed(lists[0], "Configuration");
    }

    // Each command is a process of its own, so one command passes its result to the next only
    // through what is on disk.
    LodestarRunner lodestar;
};

TEST_F(LodestarTest, NewMakesAProjectWithOneActiveConfiguration) {
    lodestar.Ok({"new", "Debug"});
    json project = lodestar.Project();
    // Project gives a discarded value, not an exception, when the text is no JSON. The check stops
    // the test there and prints the text.
    ASSERT_TRUE(project.is_object()) << lodestar.ProjectText();
    EXPECT_EQ(project["name"], "LodestarProject");
    EXPECT_EQ(AttributeOf(project, "ActiveConfiguration"), "Debug");
    ASSERT_EQ(ChildrenNamed(project, "Files").size(), 1u);
    std::vector<json> configurations = Configurations();
    ASSERT_EQ(configurations.size(), 1u);
    EXPECT_EQ(AttributeOf(configurations[0], "Name"), "Debug");
    // Slot 1 gave the configuration its defaults.
    EXPECT_EQ(AttributeOf(configurations[0], "OldName"), "Debug");
    EXPECT_EQ(ChildrenNamed(configurations[0], "VEXA_Output").size(), 1u);

    std::string text = lodestar.ProjectText();
    // Must stop the test on empty text, as back() needs at least one character.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // A second new must not replace a project that exists: it fails with 2 and the text stays the
    // same to the byte.
    LodestarResult again = lodestar.Run({"new", "Release"});
    EXPECT_EQ(again.status, 2) << again;
    EXPECT_EQ(lodestar.ProjectText(), text);
}

TEST_F(LodestarTest, FilesGetAChildPerConfiguration) {
    MakeProject();
    std::vector<json> files = Files();
    ASSERT_EQ(files.size(), 3u) << lodestar.ProjectText();
    // Document order, not the order of adding: Sources was made before main.c was added, so
    // board.c comes first. Its absolute path below the project folder became .\src\board.c, main.c
    // stays as typed, and the file elsewhere keeps its full path.
    EXPECT_EQ(Names(files, "RelativePath"), (Strings{".\\src\\board.c", "main.c", OutsidePath()}));
    for (const json& file : files) {
        EXPECT_EQ(Names(ChildrenNamed(file, "FileConfiguration")), (Strings{"Debug", "Release"}))
            << file.dump(2);
        EXPECT_EQ(AttributeOf(file, "FileType"), "1") << file.dump(2);
    }
    std::vector<json> groups =
        ChildrenNamed(ChildrenNamed(lodestar.Project(), "Files")[0], "Filter");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(AttributeOf(groups[0], "Name"), "Sources");
    EXPECT_EQ(Names(ChildrenNamed(groups[0], "File"), "RelativePath"),
              (Strings{".\\src\\board.c"}));

    // A configuration added later reaches the files that are there.
    lodestar.Ok({"config", "add", "Test"});
    for (const json& file : Files()) {
        EXPECT_EQ(Names(ChildrenNamed(file, "FileConfiguration")),
                  (Strings{"Debug", "Release", "Test"}));
    }
}

TEST_F(LodestarTest, ShowPrintsTheTreeAsTheFileHoldsIt) {
    MakeProject();
    // Without a target, show must match the file byte for byte, its final newline included.
    EXPECT_EQ(lodestar.Ok({"show"}), lodestar.ProjectText());
    std::string shown = lodestar.Ok({"show", "file:main.c"});
    json file = json::parse(shown, nullptr, false);
    ASSERT_TRUE(file.is_object()) << shown;
    EXPECT_EQ(file["name"], "File");
    EXPECT_EQ(AttributeOf(file, "RelativePath"), "main.c");
    // The part after the slash names a child element of the target, here the VEXA_Output of
    // Release, which is not the active configuration.
    json section = json::parse(lodestar.Ok({"show", "config:Release/VEXA_Output"}), nullptr, false);
    EXPECT_EQ(section["name"], "VEXA_Output");
}

TEST_F(LodestarTest, GetAndSetWorkOnTargets) {
    MakeProject();
    // A bare config means the active configuration, which is Debug after MakeProject. get ends the
    // value with a newline.
    EXPECT_EQ(lodestar.Ok({"get", "config", "Name"}), "Debug\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c", "RelativePath"}), "main.c\n");
    EXPECT_EQ(lodestar.Ok({"get", "group:Sources", "Name"}), "Sources\n");

    lodestar.Ok({"set", "config:Release/VEXA_CParam", "Opt", "3"});
    EXPECT_EQ(lodestar.Ok({"get", "config:Release/VEXA_CParam", "Opt"}), "3\n");
    lodestar.Ok({"set", "project", "Note", "two words"});
    EXPECT_EQ(lodestar.Ok({"get", "project", "Note"}), "two words\n");
    lodestar.Ok({"set", "file:main.c/VEXA_FileCfg", "IncBld", "0"});
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c/VEXA_FileCfg", "IncBld"}), "0\n");

    // Taken after the sets that succeed, so the comparison at the end covers just the three
    // failing commands.
    std::string before = lodestar.ProjectText();
    // An absent attribute gives status 1, while a target that cannot be found or understood gives
    // 2.
    LodestarResult absent = lodestar.Run({"get", "project", "NoSuchKey"});
    EXPECT_EQ(absent.status, 1) << absent;
    // The output includes standard error, so a message may name the key, but no line may end with
    // it as a printed value would.
    EXPECT_EQ(absent.output.find("NoSuchKey\n"), std::string::npos);
    LodestarResult unknown = lodestar.Run({"get", "file:nothing.c", "RelativePath"});
    EXPECT_EQ(unknown.status, 2) << unknown;
    LodestarResult badTarget = lodestar.Run({"set", "cfg:Debug", "A", "1"});
    EXPECT_EQ(badTarget.status, 2) << badTarget;
    EXPECT_NE(badTarget.output.find("unknown target"), std::string::npos) << badTarget;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

TEST_F(LodestarTest, RenameCarriesThePerConfigurationChildren) {
    MakeProject();
    // Debug is the active configuration, so its rename must also reach ActiveConfiguration,
    // OldName and the FileConfiguration of every file; otherwise the project would point at a name
    // that is gone.
    lodestar.Ok({"config", "rename", "Debug", "Flash"});
    std::vector<json> files = Files();
    ASSERT_EQ(files.size(), 3u);
    for (const json& file : files) {
        EXPECT_EQ(Names(ChildrenNamed(file, "FileConfiguration")), (Strings{"Flash", "Release"}))
            << file.dump(2);
    }
    EXPECT_EQ(Names(Configurations()), (Strings{"Flash", "Release"}));
    EXPECT_EQ(AttributeOf(Configurations()[0], "OldName"), "Flash");
    EXPECT_EQ(lodestar.Ok({"get", "project", "ActiveConfiguration"}), "Flash\n");
    EXPECT_EQ(lodestar.Ok({"get", "config", "Name"}), "Flash\n");

    // Renaming a configuration that is not the active one leaves the active one.
    lodestar.Ok({"config", "rename", "Release", "Ram"});
    EXPECT_EQ(lodestar.Ok({"get", "project", "ActiveConfiguration"}), "Flash\n");
    // Index 1 is main.c, since board.c in the group comes first in document order.
    EXPECT_EQ(Names(ChildrenNamed(Files()[1], "FileConfiguration")), (Strings{"Flash", "Ram"}));

    // Refused are a new name that is already taken and an old name that does not exist.
    EXPECT_EQ(lodestar.Run({"config", "rename", "Ram", "Flash"}).status, 2);
    EXPECT_EQ(lodestar.Run({"config", "rename", "Nothing", "Other"}).status, 2);
}

TEST_F(LodestarTest, RemoveTakesTheChildrenNamedAfterTheConfiguration) {
    MakeProject();
    lodestar.Ok({"config", "add", "Test"});
    // Release lies between Debug and Test, so the check shows that the right child went and the
    // others kept their order.
    lodestar.Ok({"config", "remove", "Release"});
    for (const json& file : Files()) {
        EXPECT_EQ(Names(ChildrenNamed(file, "FileConfiguration")), (Strings{"Debug", "Test"}))
            << file.dump(2);
    }
    EXPECT_EQ(Names(Configurations()), (Strings{"Debug", "Test"}));
    EXPECT_EQ(lodestar.Ok({"get", "project", "ActiveConfiguration"}), "Debug\n");

    // The active one goes: the first that remains becomes active.
    lodestar.Ok({"config", "activate", "Test"});
    EXPECT_EQ(lodestar.Ok({"get", "config", "Name"}), "Test\n");
    lodestar.Ok({"config", "remove", "Test"});
    EXPECT_EQ(lodestar.Ok({"get", "project", "ActiveConfiguration"}), "Debug\n");

    // Debug is the only configuration left by now, and the last one cannot be removed.
    std::string before = lodestar.ProjectText();
    LodestarResult last = lodestar.Run({"config", "remove", "Debug"});
    EXPECT_EQ(last.status, 2) << last;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

TEST_F(LodestarTest, FilesAndGroupsComeAndGo) {
    MakeProject();
    std::string before = lodestar.ProjectText();
    EXPECT_EQ(lodestar.Run({"file", "add", "main.c"}).status, 2);
    EXPECT_EQ(lodestar.Run({"file", "add", lodestar.Native("main.c"), "--allow-missing"}).status,
              0);
    lodestar.Ok({"file", "remove", ".\\main.c"});
    EXPECT_EQ(lodestar.Run({"group", "add", "Sources"}).status, 2);
    EXPECT_EQ(lodestar.Run({"file", "add", "x.c", "--group", "Missing"}).status, 2);
    EXPECT_EQ(lodestar.Run({"file", "add", "x.c", "--grope", "Sources"}).status, 2);
    EXPECT_EQ(lodestar.Run({"file", "remove", "nothing.c"}).status, 2);
    EXPECT_EQ(lodestar.ProjectText(), before);

    lodestar.Ok({"group", "add", "Inner", "--parent", "Sources"});
    lodestar.Ok({"file", "add", "inner.c", "--group", "Inner", "--allow-missing"});
    EXPECT_EQ(lodestar.Ok({"get", "file:inner.c", "RelativePath"}), "inner.c\n");
    lodestar.Ok({"file", "remove", "main.c"});
    lodestar.Ok({"group", "remove", "Sources"});
    EXPECT_EQ(Names(Files(), "RelativePath"), (Strings{OutsidePath()}));
    EXPECT_EQ(lodestar.Run({"get", "group:Inner", "Name"}).status, 2);
}

// The toolchain must be one of the store's; a command that changes the project keeps it.
TEST_F(LodestarTest, ToolchainNameIsKeptInTheProject) {
    lodestar.Ok({"new", "Debug"});
    std::string project = platform::NativePath(lodestar.ProjectPath());
    LodestarResult given =
        lodestar.RunRaw({"--toolchain", "Vexa GCC", project, "config", "add", "Release"});
    EXPECT_EQ(given.status, 0) << given;
    EXPECT_EQ(lodestar.Ok({"get", "project", "Toolchain"}), "Vexa GCC\n");
}

// The device named once is kept in the project; new configurations take its clock and internal
// memory.
TEST_F(LodestarTest, DeviceGivesNewConfigurationsTheirClockAndRegions) {
    lodestar.Ok({"new", "Debug"});
    std::string project = platform::NativePath(lodestar.ProjectPath());
    // This is the only successful command that names the device. Release is added below without
    // the option, so its values must come from the device kept in the project.
    LodestarResult given = lodestar.RunRaw({"--device", "VX300", project, "config", "add", "Fast"});
    EXPECT_EQ(given.status, 0) << given;
    EXPECT_EQ(lodestar.Ok({"get", "project", "Device"}), "VX300\n");
    lodestar.Ok({"config", "add", "Release"});
    EXPECT_EQ(lodestar.Ok({"get", "config:Release", "CLK"}), "48.000000\n");
    EXPECT_EQ(lodestar.Ok({"get", "config:Release", "IROM"}),
              "1,0x00000000,0x00020000,1#0,0,0,0\n");
    EXPECT_EQ(lodestar.Ok({"get", "config:Release", "IRAM"}),
              "1,0x20000000,0x00004000,0#0,0,0,0\n");
    EXPECT_EQ(lodestar.Ok({"get", "config:Release", "OldCPU"}), "VX300\n");
    // The output name is built from the configuration's name and the project file's: Release and
    // demo.prj give .\Release\demo.
    EXPECT_EQ(lodestar.Ok({"get", "config:Release/VEXA_Output", "OutName"}),
              "0,.\\Release\\demo\n");

    std::string before = lodestar.ProjectText();
    LodestarResult unknown = lodestar.RunRaw({"--device", "VX999", project, "config", "add", "X"});
    EXPECT_EQ(unknown.status, 2) << unknown;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

TEST_F(LodestarTest, RawBytesSurviveSetAndGet) {
#if defined(_WIN32)
    GTEST_SKIP() << "a Windows command line carries only what the code page can spell";
#endif
    lodestar.Ok({"new", "Debug"});
    // The literal is split because b is a hex digit: written together, \xffb would be read as one
    // escape that is too large for a char.
    const std::string bytes =
        "a\x80\xfe\xff"
        "b";
    lodestar.Ok({"set", "project", "Raw", bytes});
    EXPECT_EQ(lodestar.Ok({"get", "project", "Raw"}), bytes + "\n");
    // These bytes are not valid UTF-8, which JSON text must be, so the file has to hold them in
    // another form that get turns back.
    EXPECT_EQ(lodestar.ProjectText().find(bytes), std::string::npos);
}

TEST_F(LodestarTest, DependenciesComeFromTheFilesChildren) {
    MakeProject();
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("board.h"), "#pragma once\n"));
    std::string header = platform::FullPath(lodestar.Folder().Inside("board.h"));
    // deps answers from the Prerequisite children in the project, not from the source: main.c does
    // not exist on disk here.
    lodestar.Ok({"set", "file:main.c/Prerequisite", "RelativePath", header});
    EXPECT_EQ(lodestar.Ok({"deps", "main.c"}), header + "\n");
    // A file without dependencies succeeds with empty output, unlike an unknown file, which gives
    // 2.
    EXPECT_EQ(lodestar.Ok({"deps", ".\\src\\board.c"}), "");
    EXPECT_EQ(lodestar.Run({"deps", "nothing.c"}).status, 2);
}

TEST_F(LodestarTest, IncludeFoldersOfTheActiveConfiguration) {
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::MakeFolder(lodestar.Folder().Inside("inc")));
    // The value is a list with | after each folder. Relative entries are resolved against the
    // project folder, and .\missing, which was never made, is left out of the answer.
    lodestar.Ok({"set", "config/VEXA_CParam", "Inc", ".\\inc|.\\missing|"});
    std::string folders = lodestar.Ok({"include-folders"});
    std::string inc = platform::FullPath(lodestar.Folder().Inside("inc"));
    // Searching backwards from position 0 can match only at the start, so inc must come first
    // while other folders may follow it.
    EXPECT_EQ(folders.rfind(inc + "\n", 0), 0u) << folders;
    EXPECT_EQ(folders.find("missing"), std::string::npos) << folders;
}

TEST_F(LodestarTest, ExitStatusTellsUsageErrors) {
    lodestar.Ok({"new", "Debug"});
    std::string before = lodestar.ProjectText();
    // In this table 2 means that the command was refused as given, and 1 that it was understood
    // but had no result, such as a build without files or an absent attribute.
    struct Case {
        Strings arguments;
        int status;
        const char* message;  // part of the output
    } const cases[] = {
        {{"fly"}, 2, "unknown command"},
        {{"config"}, 2, "unknown command"},
        {{"config", "add"}, 2, "usage"},
        {{"get", "project"}, 2, "usage"},
        {{"set", "project", "A"}, 2, "usage"},
        {{"show", "config:Nothing"}, 2, "Nothing"},
        {{"show", "file"}, 2, "unknown target"},
        {{"config", "add", "Debug"}, 2, "already"},
        {{"config", "activate", "Nothing"}, 2, "Nothing"},
        {{"build"}, 1, "工程中没有可编译的文件或者不存在可用的配置"},
        {{"compile", "main.c"}, 2, "no file"},
#if defined(_WIN32)
        {{"settings", "group:Nothing"}, 2, "Nothing"},
#else
        {{"settings"}, 2, "the settings dialog has windows in the Windows build only"},
#endif
        {{"debug-params"}, 1, "result: 0\n"},
        {{"get", "project", "Missing"}, 1, "Missing"},
        {{"get", "config", "Name"}, 0, "Debug\n"},
    };
    // The rows share one project, so each must leave it unchanged for the next; the text is
    // compared once, after the last.
    for (const Case& c : cases) {
        LodestarResult result = lodestar.Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments[0] << "\n" << result;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result;
    }
    EXPECT_EQ(lodestar.ProjectText(), before);

    EXPECT_EQ(lodestar.RunRaw({}).status, 2);
    EXPECT_EQ(lodestar.RunRaw({"--plugin"}).status, 2);
    LodestarResult help = lodestar.RunRaw({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: lodestar"), std::string::npos);
    LodestarResult absent = lodestar.RunRaw({lodestar.Native("absent.prj"), "show"});
    EXPECT_EQ(absent.status, 2) << absent;
    EXPECT_NE(absent.output.find("absent.prj"), std::string::npos) << absent;
    // demo.prj exists here, so the plug-in that is not there is what makes the command fail.
    LodestarResult noPlugin = lodestar.RunRaw(
        {"--plugin", lodestar.Native("none.so"), lodestar.Native("demo.prj"), "show"});
    EXPECT_EQ(noPlugin.status, 2) << noPlugin;
}

TEST_F(LodestarTest, AProjectFileThatCannotBeReadIsLeftAsItIs) {
    struct Case {
        const char* text;
        int line;
    } const cases[] = {
        {"{\n  \"name\": \"LodestarProject\",\n  \"attributes\": {\n    \"A\": 1\n  }\n}\n", 4},
        {"{\n  \"name\": \"LodestarProject\"\n  \"children\": []\n}\n", 3},
        {"\n\n{\"name\": \"Project\"}\n", 3},
        {"", 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), c.text));
        LodestarResult result = lodestar.Run({"set", "project", "A", "2"});
        EXPECT_EQ(result.status, 2) << result;
        // For the first case this is "demo.prj:4: ".
        std::string where = "demo.prj:" + std::to_string(c.line) + ": ";
        EXPECT_NE(result.output.find(where), std::string::npos) << where << "\n" << result;
        EXPECT_EQ(lodestar.ProjectText(), c.text);
    }
}

}  // namespace
