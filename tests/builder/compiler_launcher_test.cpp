// VEXA_COMPILER_LAUNCHER: every compile and assemble step runs as the launcher followed by the
// tool's command line, one at a time and side by side; no other tool does, and without the
// variable nothing changes.
#include "builder/fake_build_fixture.h"
#include "builder/project_build.h"
#include "platform/path_parts.h"
#include "platform/scoped_env.h"
#include "plugin/application.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class CompilerLauncherTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        mainFile = Source("src\\main.c");
        Source("src\\start.s");
        Open();
    }

    int BuildWith(int jobs) {
        platform_test::ScopedEnv variable("VEXA_BUILD_JOBS", std::to_string(jobs));
        tools.calls.clear();
        tools.launched.clear();
        BuildContext context = TheApp().Build();
        context.tools = &concurrent;
        return RunProjectBuild(context, 1, g_bStopBuild);
    }

    FakeConcurrentTools concurrent;
    ProjectElement* mainFile = nullptr;
};

TEST_F(CompilerLauncherTest, EveryCompileAndAssembleRunsThroughTheLauncher) {
    platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", FakeTools::kLauncher);
    for (int jobs : {1, 2}) {
        ASSERT_EQ(BuildWith(jobs), 1) << jobs;
        ASSERT_EQ(tools.launched.size(), 2u) << jobs;
        // The launcher is a program of the system: it gets the command line in its spelling.
        const std::string prefix = std::string(FakeTools::kLauncher) + " ";
        EXPECT_THAT(
            tools.launched[0],
            StartsWith(prefix + platform::NativeCommandLine("\"" + config().compilerPath + "\"")));
        EXPECT_THAT(
            tools.launched[1],
            StartsWith(prefix + platform::NativeCommandLine("\"" + config().assemblerPath + "\"")));
        EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c", "src\\start.s")) << jobs;
        EXPECT_EQ(tools.CallsOf("ld").size(), 1u) << "the link runs without it";
    }
}

// Under a launcher a compile names the dependency file the build reads and the object as its
// target, whatever folder the launcher runs the compiler in; the assembler, which writes none,
// gets neither. The compile database shows the compiles without them.
TEST_F(CompilerLauncherTest, CompilesNameTheirDependencyFileAndItsTarget) {
    platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", FakeTools::kLauncher);
    const std::string objects = InProject("Debug\\");
    for (int jobs : {1, 2}) {
        ASSERT_EQ(BuildWith(jobs), 1) << jobs;
        const std::vector<std::string> gcc = tools.CallsOf("gcc").at(0).arguments;
        ASSERT_GE(gcc.size(), 4u);
        EXPECT_THAT(std::vector<std::string>(gcc.end() - 4, gcc.end()),
                    ElementsAre("-MF", objects + "main.d", "-MQ", objects + "main.o"))
            << jobs;
        EXPECT_THAT(tools.CallsOf("as").at(0).arguments, Not(Contains(HasSubstr("-M")))) << jobs;
        ASSERT_EQ(tools.launched.size(), 2u);
        const std::vector<std::string> launched = platform::SplitCommandLine(tools.launched[0]);
        ASSERT_GE(launched.size(), 4u);
        EXPECT_THAT(std::vector<std::string>(launched.end() - 4, launched.end()),
                    ElementsAre("-MF", platform::NativePath(objects + "main.d"), "-MQ",
                                platform::NativePath(objects + "main.o")))
            << jobs;
    }
    std::string database;
    ASSERT_TRUE(platform::ReadWholeFile(objects + "compile_commands.json", database));
    EXPECT_THAT(database, Not(HasSubstr("-MF")));
    EXPECT_THAT(database, Not(HasSubstr("-MQ")));
}

// distcc repeats here a compile that failed on its server, and both runs print, with its own
// lines between and after: the build, one after the other and side by side, and the compile of
// the one file count the tool's output once, as without the launcher, and show the launcher's
// lines after the filtered output, as printed.
TEST_F(CompilerLauncherTest, ARepeatedCompileCountsOnceAndShowsTheLaunchersLinesAfterIt) {
    const std::string error = "src\\main.c:3: error: 'x' undeclared\n";
    const std::string warning = "src\\main.c:2: warning: unused 'y'\n";
    const std::string lines =
        "record-launcher[12] (dcc_build_somewhere) Warning: remote compilation of "
        "'src/main.c' failed, retrying locally\n"
        "record-launcher[12] Warning: failed to distribute src/main.c to 127.0.0.1:3632, "
        "running locally instead\n";
    const std::string failed =
        "record-launcher[12] ERROR: compile src/main.c on localhost failed\n";
    const std::string shownError = "src\\main.c(3): error: 'x' undeclared\n";
    auto outputOf = [&](int jobs) {
        host.output.clear();
        EXPECT_EQ(BuildWith(jobs), 0) << jobs;
        return Output();
    };
    auto compileOfMain = [&] {
        host.output.clear();
        EXPECT_EQ(table->CompileFile(mainFile), 1);
        return Output();
    };
    CompileReply& main = tools.compiles["src\\main.c"];
    main.exitCode = 1;
    main.output = warning + error;
    const std::string alone = outputOf(1);
    const std::string aloneFile = compileOfMain();
    ASSERT_THAT(alone, HasSubstr("Result: 1 Error(s),1 Warning(s)."));
    ASSERT_THAT(aloneFile, HasSubstr("Result: 1 Error(s),1 Warning(s)."));

    platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", FakeTools::kLauncher);
    main.output = warning + error + lines + warning + error + failed;
    for (int jobs : {1, 2}) {
        const std::string launched = outputOf(jobs);
        EXPECT_EQ(launched, alone.substr(0, alone.find(shownError) + shownError.size()) + lines +
                                failed + alone.substr(alone.find(shownError) + shownError.size()))
            << jobs;
    }
    const std::string launchedFile = compileOfMain();
    EXPECT_EQ(launchedFile, aloneFile.substr(0, aloneFile.find(shownError) + shownError.size()) +
                                lines + failed +
                                aloneFile.substr(aloneFile.find(shownError) + shownError.size()));
}

TEST_F(CompilerLauncherTest, WithoutTheVariableOrWithAnEmptyOneNothingChanges) {
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", value);
        ASSERT_EQ(BuildWith(1), 1);
        EXPECT_THAT(tools.launched, IsEmpty());
        EXPECT_THAT(tools.CallsOf("gcc")[0].commandLine,
                    StartsWith("\"" + config().compilerPath + "\" "));
        EXPECT_THAT(tools.CallsOf("gcc")[0].arguments, Not(Contains("-MF")));
        // The command lines byte for byte as the compile step writes them.
        const std::string root(platform::FolderOf(platform::FolderOf(config().compilerPath)));
        EXPECT_EQ(tools.CallsOf("gcc")[0].commandLine,
                  "\"" + config().compilerPath + "\"  -I\"" + root +
                      "\\mcore-elf\\include\" -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD "
                      "\"src\\main.c\" -o \"" +
                      InProject("Debug\\main.o") + "\"");
        EXPECT_EQ(tools.CallsOf("as")[0].commandLine,
                  "\"" + config().assemblerPath +
                      "\"  -EB -g -gstabs --noexecstack -adhlns=\".\\Debug\\start.lst\" "
                      "\"src\\start.s\" -o \"" +
                      InProject("Debug\\start.o") + "\"");
    }
}

}  // namespace
