// The build's own steps: output paths, up-to-date checks, dependency files, user commands, the
// filter and output removal. A step that reads the disk through the build's file system reads
// files in memory; the entries that the host calls read the project folder on disk.
#include <gmock/gmock.h>

#include "builder/build_paths.h"
#include "builder/dependency_file.h"
#include "builder/make_build.h"
#include "builder/needs_compile.h"
#include "builder/output_folder.h"
#include "builder/output_paths.h"
#include "builder/tool_runner.h"
#include "platform/platform.h"
#include "support/fake_file_system.h"
#include "support/plugin_fixture.h"
#include "toolchain/makefile_writer.h"

namespace {

using ::testing::ElementsAre;

// Runs the build's steps one at a time, mostly against a real project folder that the fixture
// fills with a source and a header. Each test sets attributes or file times, calls a step with a
// build context and checks the returned value, the host's output or the files left behind. The
// header sets and the current source live in the application's build state, which the filter
// writes and the up-to-date check reads, so tests that set the current source clear it again.
class BuildStepsTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        main = NewFile("src\\main.c");
        table->OpenProject(host.root, "Debug");
        ASSERT_TRUE(platform::MakeFolder(host.folder + "\\src"));
        ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\src\\main.c", "int main;\n"));
        ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\src\\a.h", "\n"));
    }

    std::string InProject(const std::string& relative) { return host.folder + "\\" + relative; }

    void SetTime(const std::string& path, platform::FileTime time) {
        ASSERT_TRUE(platform::SetLastWriteTime(path, time));
    }

    ProjectElement* debug;
    ProjectElement* main;
    const platform::FileTime kOld{130000000000000000};
    // Must stay later than kOld, since the staleness checks rely only on the order of the two
    // times.
    const platform::FileTime kNew{130000000010000000};
};

TEST_F(BuildStepsTest, OutputPathFollowsOutName) {
    EXPECT_EQ(OutputPath(config()), ".\\Debug\\demo");
    EXPECT_EQ(ObjectFolder(config()), host.folder + "\\Debug\\");
    EXPECT_EQ(ObjectPathOf(config(), main), ".\\Debug\\main.o");
    ProjectElement* output = debug->FindChild("VEXA_Output");
    // The path is what follows the comma, and objects go to its folder, so "1,..\out\fw" gives the
    // project folder plus "\..\out\".
    output->SetAttribute("OutName", "1,..\\out\\fw");
    EXPECT_EQ(ObjectFolder(config()), host.folder + "\\..\\out\\");
    // A value without a comma is not taken as a path, and the output falls back to the
    // configuration's own folder.
    output->SetAttribute("OutName", "nocomma");
    EXPECT_EQ(OutputPath(config()), ".\\Debug\\demo");
}

// A folder or a Makefile that the disk refuses is named with the disk's reason.
TEST_F(BuildStepsTest, WhatTheDiskRefusesIsNamedWithItsReason) {
    FakeFileSystem disk;
    disk.refused[ObjectFolder(config())] = "Permission denied";
    disk.refused[InProject("Makefile")] = "Read-only file system";
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    host.output.clear();
    MakeOutputFolder(context, ObjectFolder(config()));
    EXPECT_THAT(host.output, ElementsAre("cannot make folder " + InProject("Debug") +
                                         ": Permission denied\r\n"));
    EXPECT_EQ(WriteMakefile(config(), disk, debug).Why(),
              "cannot write Makefile: Read-only file system");

    // A folder that is there is left alone, and nothing is said.
    host.output.clear();
    disk.refused.clear();
    ASSERT_TRUE(disk.MakeFolder(ObjectFolder(config())));
    disk.refused[ObjectFolder(config())] = "Permission denied";
    MakeOutputFolder(context, ObjectFolder(config()));
    EXPECT_TRUE(host.output.empty());
}

TEST_F(BuildStepsTest, TheBuildsPathsFollowOutNameOnce) {
    BuildContext context = Build();
    const BuildPaths& paths = PathsOf(context);
    EXPECT_EQ(paths.projectFolder, host.folder);
    EXPECT_EQ(paths.image, ".\\Debug\\demo");
    EXPECT_EQ(paths.outputFolder, ".\\Debug\\");
    EXPECT_EQ(paths.objectFolder, host.folder + "\\Debug\\");
    const std::pair<const std::string&, const char*> images[] = {
        {paths.elf, ".elf"}, {paths.archive, ".a"},  {paths.map, ".map"},  {paths.hex, ".hex"},
        {paths.bin, ".bin"}, {paths.eeprom, ".eep"}, {paths.dump, ".obj"},
    };
    for (const auto& [path, extension] : images) {
        EXPECT_EQ(path, ".\\Debug\\demo" + std::string(extension));
    }
    EXPECT_EQ(paths.ObjectPathOf(main), ".\\Debug\\main.o");
    EXPECT_EQ(paths.CompiledObjectOf("src\\main.c"), host.folder + "\\Debug\\main.o");
    EXPECT_EQ(paths.CompiledObjectOf("src\\Makefile"), host.folder + "\\Debug\\o");
    EXPECT_EQ(paths.DependencyFileOf("src\\boot.s"), host.folder + "\\Debug\\boot.d");
    EXPECT_EQ(paths.DependencyFileOf("src\\Makefile"), "");

    // Worked out once: a context keeps what it found, a new one reads the change.
    debug->FindChild("VEXA_Output")->SetAttribute("OutName", "1,.\\Release\\fw");
    EXPECT_EQ(PathsOf(context).image, ".\\Debug\\demo");
    BuildContext next = Build();
    EXPECT_EQ(PathsOf(next).objectFolder, host.folder + "\\Release\\");
    EXPECT_EQ(PathsOf(next).hex, ".\\Release\\fw.hex");
}

// Each step reads where the outputs go from its context, not from the configuration.
TEST_F(BuildStepsTest, TheStepsReadThePathsFromTheContext) {
    FakeFileSystem disk;
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    BuildPaths paths = BuildPathsOf(config());
    paths.objectFolder = InProject("Elsewhere\\");
    context.paths = paths;
    disk.Create("src\\main.c");
    disk.Tick();
    disk.Create(InProject("Elsewhere\\main.o"));
    EXPECT_EQ(NeedsCompile(context, main), 0);
    EXPECT_THAT(disk.timesAsked, ElementsAre("src\\main.c", InProject("Elsewhere\\main.o")));
}

TEST_F(BuildStepsTest, ObjectsAreStaleWhenOlderThanSourceOrAHeaderOrAHeaderIsGone) {
    FakeFileSystem disk;
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    const std::string object = InProject("Debug\\main.o");
    const std::string header = InProject("src\\a.h");
    // The source is named as the project names it, from the project folder.
    disk.Create("src\\main.c", "int main;\n", kOld);
    disk.Create(header, "\n", kOld);
    EXPECT_EQ(NeedsCompile(context, main), 1);  // no object yet
    disk.Create(object, "o", kOld);
    EXPECT_EQ(NeedsCompile(context, main), 0);  // equal times are up to date

    HeaderSet& headers = context.state.headers[InProject("src\\main.c")];
    headers = {header, InProject("gone.h")};
    EXPECT_EQ(NeedsCompile(context, main), 1);  // a prerequisite is gone
    headers = {header};
    EXPECT_EQ(NeedsCompile(context, main), 0);
    disk.Create(header, "\n", kNew);
    EXPECT_EQ(NeedsCompile(context, main), 1);
    disk.Create(object, "o", kNew);
    EXPECT_EQ(NeedsCompile(context, main), 0);
    disk.Create("src\\main.c", "int main;\n", platform::FileTime{kNew.ticks + 1});
    EXPECT_EQ(NeedsCompile(context, main), 1);
    EXPECT_EQ(NeedsCompile(context, nullptr), 1);
}

TEST_F(BuildStepsTest, FilterRewritesLocationsAndRefreshesTheLastSourcesHeaders) {
    FakeFileSystem disk;
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    disk.Create(InProject("Debug\\main.d"), "Debug/main.o: src/main.c src/a.h\n");
    disk.Create("src\\a.h");  // the parser asks whether the last name of a line exists
    TheApp().build.currentSource = "src\\main.c";
    std::string text = "src\\main.c:12: error: x undeclared\nsrc\\main.c:3: warning: unused\n";
    ToolOutput output = FilterToolOutput(context, text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ(output.errors, 1);
    EXPECT_EQ(output.warnings, 1);
    EXPECT_NE(output.text.find("main.c(12): error: x undeclared"), std::string::npos)
        << output.text;
    EXPECT_THAT(TheApp().build.headers[InProject("src\\main.c")], ElementsAre("src\\a.h"));

    ToolOutput empty = FilterToolOutput(context, "", 0);
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(empty.errors + empty.warnings, 0);
    TheApp().build.currentSource.clear();
}

// The host's RunCommand as the tests see it: every command line, a canned result.
struct RecordedCommands {
    // A static function with static state, because the host table holds a plain function pointer.
    // What one test leaves here is seen by the next, so it has to be reset.
    static int Run(const char* commandLine, const char*, char* buffer, int size, int* exitCode) {
        lines.emplace_back(commandLine);
        // Cuts the canned text to the caller's buffer and ends it with a zero, as long as size is
        // above zero.
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", output.c_str());
        *exitCode = 3;
        // Success is told by the return value alone: the exit code is 3 even when the command
        // succeeds.
        return succeed ? 1 : 0;
    }
    static inline std::vector<std::string> lines;
    static inline std::string output;
    static inline bool succeed = true;
};

TEST_F(BuildStepsTest, UserCommandsRunWhenEnabledAndReportFailures) {
    table->RunCommand = RecordedCommands::Run;
    RecordedCommands::lines.clear();
    RecordedCommands::output = "one\r\n";
    ProjectElement* user = debug->FindChild("VEXA_User");
    // Entries are parted by "#", each a flag and a command in angle brackets. The flag 0 keeps
    // "echo two" from running.
    user->SetAttribute("BfB", "1,<echo one>#0,<echo two>");
    BuildContext context = Build();
    RunUserCommands(context, debug, "BfB");
    EXPECT_THAT(RecordedCommands::lines, ElementsAre("\"echo one\""));
    EXPECT_THAT(host.output, ElementsAre("User Command #1:echo one\r\n", "one\r\n"));

    host.output.clear();
    RecordedCommands::succeed = false;
    // The number reported is the entry's position, not a count of commands run, so "b" is #2
    // although "a" is disabled.
    user->SetAttribute("AfB", "0,<a>#1,<b>");
    RunUserCommands(context, debug, "AfB");
    // After a failure the error line stands in place of the command's own output, which is still
    // "one".
    EXPECT_THAT(host.output, ElementsAre("User Command #2:b\r\n",
                                         "--- Error: User command terminated,Exit code = 3\n"));

    // A command keeps what its text holds, a redirection included.
    RecordedCommands::lines.clear();
    RecordedCommands::succeed = true;
    // Neither the ">" inside the first command nor the "#2" inside the second ends its entry.
    user->SetAttribute("BfB", "1,<make > log.txt>#1,<(old) tools#2>");
    RunUserCommands(context, debug, "BfB");
    EXPECT_THAT(RecordedCommands::lines, ElementsAre("\"make > log.txt\"", "\"(old) tools#2\""));
    RecordedCommands::succeed = false;

    host.output.clear();
    // The second entry has no command, and then even the complete first one reports nothing. Since
    // runs are set to fail here, one would have left an error line.
    user->SetAttribute("BfC", "1,<a>#1");
    RunUserCommands(context, debug, "BfC");
    RunUserCommands(context, debug, "Missing");
    EXPECT_TRUE(host.output.empty());
    RecordedCommands::succeed = true;
    table->RunCommand = nullptr;
}

TEST_F(BuildStepsTest, CleanRemovesObjectsImageAndMapOnly) {
    // Makes a.h a project file, so that a.o below has the name of a header and not of a source.
    ProjectElement* header = NewFile("src\\a.h");
    (void)header;
    for (const char* file : {"Debug\\main.o", "Debug\\demo.elf", "Debug\\demo.map",
                             "Debug\\demo.hex", "Debug\\main.d", "Debug\\a.o"}) {
        ASSERT_TRUE(platform::WriteWholeFile(InProject(file), "x"));
    }
    table->RemoveOutputs();
    std::vector<std::string> left = platform::ListFolder(InProject("Debug"));
    // Sorted so that the check does not depend on the order in which the folder is listed.
    std::sort(left.begin(), left.end());
    EXPECT_THAT(left, ElementsAre("a.o", "demo.hex", "main.d"));
}

TEST_F(BuildStepsTest, MakeBuildNeedsAMakefile) {
    FakeFileSystem disk;
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    EXPECT_EQ(MakeBuild(context, 0, debug), 0);
    EXPECT_THAT(host.output, ElementsAre("No Makefile exist, Please check you config!!!\r\n"));
}

// The steps read the disk only through the context's file system.
TEST_F(BuildStepsTest, TimesAndDependencyFilesComeThroughTheFileSystem) {
    FakeFileSystem disk;
    // Put together by hand to swap in the fake disk, while configuration, host and build state
    // remain the usual ones.
    BuildContext context{config(), TheApp().host, disk, TheApp().build};
    const std::string object = InProject("Debug\\main.o");
    const std::string header = InProject("src\\a.h");
    disk.Create("src\\main.c");
    disk.Create(header);
    // Source and header are created before the tick and the object after it, so the object counts
    // as newer.
    disk.Tick();
    disk.Create(object);
    disk.Create(InProject("Debug\\main.d"), "Debug/main.o: src/main.c src/a.h\n");
    disk.Create("src\\a.h");  // the parser asks whether the last name of a line exists

    context.state.currentSource = "src\\main.c";
    FilterToolOutput(context, "", 0);
    EXPECT_THAT(context.state.headers[InProject("src\\main.c")], ElementsAre("src\\a.h"));

    // Replaces the relative name the filter stored with the full path, the one whose time is moved
    // on below.
    context.state.headers[InProject("src\\main.c")] = {header};
    // This test writes no object to the real folder, so 0 can only come from the fake disk's
    // times.
    EXPECT_EQ(NeedsCompile(context, main), 0);
    // Pins the order as well: source, object, then the header, each asked once.
    EXPECT_THAT(disk.timesAsked, ElementsAre("src\\main.c", object, header));
    disk.Tick();
    disk.Create(header);
    EXPECT_EQ(NeedsCompile(context, main), 1);
    context.state.currentSource.clear();
}

}  // namespace
