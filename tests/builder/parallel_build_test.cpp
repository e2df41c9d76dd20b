// Several compiles at once (VEXA_BUILD_JOBS) with the fake tools run side by side: the output
// window reads byte for byte as with one compile after the other, with failing and crashing
// tools among them, the counts and flags are the same, and a stop starts no further tool.
#include "builder/build_jobs.h"
#include "builder/fake_build_fixture.h"
#include "builder/project_build.h"
#include "platform/scoped_env.h"
#include "plugin/application.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Seven sources: clean ones, one with warnings, one that fails with errors, one that crashes
// without a word, an assembler source, and one whose own "BfC" output comes before its compile.
class ParallelBuildTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        for (const char* name : {"src\\a.c", "src\\warns.c", "src\\fails.c", "src\\crashes.c",
                                 "src\\start.s", "src\\b.c", "src\\c.c"}) {
            files.push_back(Source(name));
        }
        WriteFile("inc\\common.h", "\n");
        for (const char* name : {"src\\a.c", "src\\b.c", "src\\c.c", "src\\warns.c"}) {
            tools.compiles[name].headers = {"inc\\common.h"};
        }
        tools.compiles["src\\warns.c"].output =
            "src\\warns.c:3: warning: unused variable 'x'\nsrc\\warns.c:9: warning: y\n";
        CompileReply& fails = tools.compiles["src\\fails.c"];
        fails.output = "src\\fails.c:12: error: 'z' undeclared\n";
        fails.exitCode = 1;
        fails.writesFiles = false;
        CompileReply& crashes = tools.compiles["src\\crashes.c"];
        crashes.exitCode = 139;
        crashes.writesFiles = false;
        debug->FindChild("VEXA_User")->SetAttribute("BfC", "1,<echo before>#0,<>");
        tools.userCommands["echo before"].output = "before the compile\r\n";
        Open();
    }

    // A build with jobs compiles at once, through the fake tools run side by side.
    int BuildWith(int jobs, int rebuild) {
        platform_test::ScopedEnv variable("VEXA_BUILD_JOBS", std::to_string(jobs));
        host.output.clear();
        tools.calls.clear();
        BuildContext context = TheApp().Build();
        context.tools = &concurrent;
        return RunProjectBuild(context, rebuild, g_bStopBuild);
    }

    struct Outcome {
        int result;
        std::vector<std::string> output;
        std::vector<std::string> compiled;
        HeaderMap headers;
        int linkModify;
        std::vector<std::string> timed;  // the compiles the build timed, sorted
    };

    Outcome Run(int jobs, int rebuild) {
        TheApp().build.headers.clear();
        const int result = BuildWith(jobs, rebuild);
        std::vector<std::string> timed;
        for (const CompileTime& compile : TheApp().build.compileTimes) {
            timed.push_back(compile.source);
        }
        std::sort(timed.begin(), timed.end());
        return {result,
                host.output,
                tools.Compiled(),
                TheApp().build.headers,
                Flag(debug, "linkModify"),
                timed};
    }

    FakeConcurrentTools concurrent;
    std::vector<ProjectElement*> files;
};

TEST_F(ParallelBuildTest, ShowsByteForByteWhatTheBuildOneAtATimeShows) {
    enum class Change { kNone, kTouchHeader, kAssemblerFlag };
    struct Case {
        const char* name;
        int rebuild;
        Change change;
    };
    const Case cases[] = {
        {"a rebuild", 1, Change::kNone},
        {"a touched header", 0, Change::kTouchHeader},
        {"a configuration flag", 0, Change::kAssemblerFlag},
    };
    auto prepare = [this](Change change) {
        if (change == Change::kTouchHeader) {
            Touch("inc\\common.h");
        } else if (change == Change::kAssemblerFlag) {
            debug->SetAttributeInt("asModify", 1);
        }
    };
    for (const Case& c : cases) {
        prepare(c.change);
        const ParallelBuildTest::Outcome one = Run(1, c.rebuild);
        prepare(c.change);
        const ParallelBuildTest::Outcome four = Run(4, c.rebuild);
        EXPECT_EQ(four.output, one.output) << c.name;
        EXPECT_EQ(four.result, one.result) << c.name;
        EXPECT_EQ(four.compiled, one.compiled) << c.name;
        EXPECT_EQ(four.headers, one.headers) << c.name;
        EXPECT_EQ(four.linkModify, one.linkModify) << c.name;
        EXPECT_EQ(four.timed, one.timed) << c.name << ": every compile is timed once";
        EXPECT_EQ(one.result, 0) << c.name << ": the failing and the crashing compile fail it";
    }
    EXPECT_EQ(concurrent.mostAtOnce, 4u);
    EXPECT_THAT(Output(), testing::HasSubstr("src\\crashes.c: error: the tool ended with exit "
                                             "code 139 but its output names no error"));
}

// Each "BfC" command runs before its own compile starts, and the compiles start in the order of
// the file list.
TEST_F(ParallelBuildTest, BeforeCompileCommandsRunBeforeTheirCompileInOrder) {
    BuildWith(3, 1);
    std::vector<std::string> order;
    for (const ToolCall& call : tools.calls) {
        if (call.tool == "user" || call.tool == "gcc" || call.tool == "as") {
            order.push_back(call.tool);
        }
    }
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < files.size(); ++i) {
        expected.push_back("user");
        expected.push_back(i == 4 ? "as" : "gcc");
    }
    EXPECT_EQ(order, expected);
    EXPECT_THAT(tools.Compiled(),
                ElementsAre("src\\a.c", "src\\warns.c", "src\\fails.c", "src\\crashes.c",
                            "src\\start.s", "src\\b.c", "src\\c.c"));
}

// Stop is asked for while the second file compiles: no further tool starts, what runs is shown,
// nothing is linked, and the output is the one-at-a-time build's.
TEST_F(ParallelBuildTest, AStopAfterTheSecondFileStartsNoFurtherToolAndShowsWhatRan) {
    tools.compiles["src\\warns.c"].during = [this] { table->StopBuild(); };
    const ParallelBuildTest::Outcome one = Run(1, 1);
    const ParallelBuildTest::Outcome four = Run(4, 1);
    EXPECT_EQ(four.result, 0);
    EXPECT_EQ(four.output, one.output);
    EXPECT_THAT(four.compiled, ElementsAre("src\\a.c", "src\\warns.c"));
    EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
    EXPECT_EQ(host.output.back(),
              "src\\warns.c(3): warning: unused variable 'x'\n"
              "src\\warns.c(9): warning: y\n");
}

TEST(BuildJobs, TheVariableAsksForANumberOfCompiles) {
    struct Case {
        const char* text;
        int jobs;
    };
    for (const Case& c : {Case{"", 1}, Case{"1", 1}, Case{"0", 1}, Case{"4", 4}, Case{"16", 16},
                          Case{"-3", 1}, Case{"two", 1}, Case{"4x", 1}, Case{"100000", 64}}) {
        EXPECT_EQ(BuildJobsOf(c.text), c.jobs) << c.text;
    }
}

}  // namespace
