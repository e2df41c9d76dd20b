// The build's own steps over a real project folder: output paths, up-to-date checks, dependency
// files, user commands, the filter and output removal.
#include <gmock/gmock.h>

#include "platform/platform.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;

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
    const platform::FileTime kNew{130000000010000000};
};

TEST_F(BuildStepsTest, OutputPathFollowsOutName) {
    EXPECT_EQ(config().OutputPath(), ".\\Debug\\demo");
    EXPECT_EQ(config().ObjectFolder(), host.folder + "\\Debug\\");
    EXPECT_EQ(config().ObjectPathOf(main), ".\\Debug\\main.o");
    ProjectElement* output = debug->FindChild("VEXA_Output");
    output->SetAttribute("OutName", "1,..\\out\\fw");
    EXPECT_EQ(config().ObjectFolder(), host.folder + "\\..\\out\\");
    output->SetAttribute("OutName", "nocomma");
    EXPECT_EQ(config().OutputPath(), ".\\Debug\\demo");
}

TEST_F(BuildStepsTest, ObjectsAreStaleWhenOlderThanSourceOrAHeader) {
    std::string object = InProject("Debug\\main.o");
    EXPECT_EQ(config().NeedsCompile(main), 1);  // no object yet
    ASSERT_TRUE(platform::WriteWholeFile(object, "o"));
    SetTime(InProject("src\\main.c"), kOld);
    SetTime(InProject("src\\a.h"), kOld);
    SetTime(object, kOld);
    EXPECT_EQ(config().NeedsCompile(main), 0);  // equal times are up to date

    TheApp().headerMap[InProject("src\\main.c")] = {InProject("src\\a.h"), InProject("gone.h")};
    EXPECT_EQ(config().NeedsCompile(main), 0);
    SetTime(InProject("src\\a.h"), kNew);
    EXPECT_EQ(config().NeedsCompile(main), 1);
    SetTime(object, kNew);
    EXPECT_EQ(config().NeedsCompile(main), 0);
    SetTime(InProject("src\\main.c"), platform::FileTime{kNew.ticks + 1});
    EXPECT_EQ(config().NeedsCompile(main), 1);
    EXPECT_EQ(config().NeedsCompile(nullptr), 1);
}

TEST_F(BuildStepsTest, FilterRewritesLocationsAndRefreshesTheLastSourcesHeaders) {
    ASSERT_TRUE(
        platform::WriteWholeFile(InProject("Debug\\main.d"), "Debug/main.o: src/main.c src/a.h\n"));
    config().currentSource = "src\\main.c";
    std::string text = "src\\main.c:12: error: x undeclared\nsrc\\main.c:3: warning: unused\n";
    BuildConfig::ToolOutput output =
        config().FilterToolOutput(text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ(output.errors, 1);
    EXPECT_EQ(output.warnings, 1);
    EXPECT_NE(output.text.find("main.c(12): error: x undeclared"), std::string::npos)
        << output.text;
    EXPECT_THAT(TheApp().headerMap[InProject("src\\main.c")], ElementsAre("src\\a.h"));

    BuildConfig::ToolOutput empty = config().FilterToolOutput("", 0);
    EXPECT_EQ(empty.text, "");
    EXPECT_EQ(empty.errors + empty.warnings, 0);
    config().currentSource.clear();
}

// The host's RunCommand as the tests see it: every command line, a canned result.
struct RecordedCommands {
    static int Run(const char* commandLine, const char*, char* buffer, int size, int* exitCode) {
        lines.emplace_back(commandLine);
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", output.c_str());
        *exitCode = 3;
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
    user->SetAttribute("BfB", "1,<echo one>#0,<echo two>");
    config().RunUserCommands(debug, "BfB");
    EXPECT_THAT(RecordedCommands::lines, ElementsAre("\"echo one\""));
    EXPECT_THAT(host.output, ElementsAre("User Command #1:echo one\r\n", "one\r\n"));

    host.output.clear();
    RecordedCommands::succeed = false;
    user->SetAttribute("AfB", "0,<a>#1,<b>");
    config().RunUserCommands(debug, "AfB");
    EXPECT_THAT(host.output, ElementsAre("User Command #2:b\r\n",
                                         "--- Error: User command terminated,Exit code = 3\n"));

    host.output.clear();
    user->SetAttribute("BfC", "1,<a>#1");
    config().RunUserCommands(debug, "BfC");
    config().RunUserCommands(debug, "Missing");
    EXPECT_TRUE(host.output.empty());
    RecordedCommands::succeed = true;
    table->RunCommand = nullptr;
}

TEST_F(BuildStepsTest, CleanRemovesObjectsImageAndMapOnly) {
    ProjectElement* header = NewFile("src\\a.h");
    (void)header;
    for (const char* file : {"Debug\\main.o", "Debug\\demo.elf", "Debug\\demo.map",
                             "Debug\\demo.hex", "Debug\\main.d", "Debug\\a.o"}) {
        ASSERT_TRUE(platform::WriteWholeFile(InProject(file), "x"));
    }
    table->RemoveOutputs();
    std::vector<std::string> left = platform::ListFolder(InProject("Debug"));
    std::sort(left.begin(), left.end());
    EXPECT_THAT(left, ElementsAre("a.o", "demo.hex", "main.d"));
}

TEST_F(BuildStepsTest, MakeBuildNeedsAMakefile) {
    EXPECT_EQ(config().MakeBuild(0, debug), 0);
    EXPECT_THAT(host.output, ElementsAre("No Makefile exist, Please check you config!!!\r\n"));
}

}  // namespace
