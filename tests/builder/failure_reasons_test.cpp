// What the build cannot do it names with the system's reason: a folder that cannot be made, a
// Makefile that cannot be written, a compiler that cannot be started by the build's own runner.
// The project lies in a real folder, so the reasons are the system's own.
#include "builder/build_jobs.h"
#include "builder/fake_build_fixture.h"
#include "builder/project_build.h"
#include "platform/concurrent_tools.h"
#include "platform/scoped_env.h"
#include "plugin/application.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The reason text the system gives; under Wine the words are the language's own, so there only
// the line up to the reason is checked.
#ifdef _WIN32
constexpr bool kExactReasons = false;
#else
constexpr bool kExactReasons = true;
#endif

class FailureReasonTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        Source("src\\main.c");
        Source("src\\util.c");
        Open();
    }

    // The line of the output that starts with start, whole; empty when there is none.
    std::string LineStartingWith(const std::string& start) const {
        for (const std::string& text : host.output) {
            if (text.starts_with(start)) {
                return text;
            }
        }
        return {};
    }

    // A line of the output, start followed by the reason and the line end.
    void ExpectLine(const std::string& start, const std::string& reason,
                    const std::string& end = "\r\n") const {
        const std::string line = LineStartingWith(start);
        EXPECT_THAT(line, StartsWith(start)) << Output();
        if (kExactReasons) {
            EXPECT_EQ(line, start + reason + end);
        } else {
            EXPECT_GT(line.size(), start.size() + 2) << line;
        }
    }
};

// Only one folder level is made; where that is not enough, the line before the compile names the
// folder and why, and the compiler's own failure follows.
TEST_F(FailureReasonTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
    OutputSection(debug)->SetAttribute("OutName", "0,.\\two\\levels\\demo");
    EXPECT_EQ(Build(), 0);
    ExpectLine("cannot make folder " + InProject("two\\levels") + ": ",
               "No such file or directory");
    EXPECT_EQ(host.output.back(), "Result: 2 Error(s),0 Warning(s).\r\n");
}

// A Makefile that cannot be written is said after the banner; the build itself goes on.
TEST_F(FailureReasonTest, AMakefileThatCannotBeWrittenIsNamedWithTheReason) {
    OutputSection(debug)->SetAttributeInt("OutMK", 1);
    ASSERT_TRUE(platform::MakeFolder(InProject("Makefile")));
    EXPECT_EQ(Build(), 1);
    ASSERT_GE(host.output.size(), 2u);
    EXPECT_THAT(host.output[0], StartsWith("---------- Build Project: "));
    EXPECT_THAT(host.output[1], StartsWith("cannot write Makefile: "));
    ExpectLine("cannot write Makefile: ", "Is a directory");
    EXPECT_EQ(host.output.back(), "\r\n.\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).\r\n");
}

// The build's own runner of compiles side by side names the compiler it could not start and why,
// as an error of that compile, never as a silent failure with an exit code.
TEST_F(FailureReasonTest, ACompilerThatCannotStartIsNamedWithTheReason) {
    const std::string compiler = InProject("missing\\mcore-elf-gcc.exe");
    config().compilerPath = compiler;
    platform::MachineTools machine;
    platform_test::ScopedEnv jobs("VEXA_BUILD_JOBS", "2");
    host.output.clear();
    BuildContext context = TheApp().Build();
    context.tools = &machine;
    EXPECT_EQ(RunProjectBuild(context, 0, g_bStopBuild), 0);
    // As a tool's output, the line ends as the tool's lines do.
    ExpectLine("error: cannot start \"" + compiler + "\": ", "No such file or directory", "\n");
    EXPECT_THAT(Output(), Not(HasSubstr("exit code")));
    EXPECT_THAT(host.output, Not(Contains(HasSubstr("Linking..."))));
    EXPECT_EQ(host.output.back(), "Result: 2 Error(s),0 Warning(s).\r\n");
}

}  // namespace
