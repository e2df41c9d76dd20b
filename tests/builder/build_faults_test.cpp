// Bad input and faulty tools in the build: dependency files that are empty, cut short, huge or
// about other files; tools that fail, print nothing or print far more than the buffer holds;
// sources and objects that vanish; names with blanks and non-ASCII bytes; folders that cannot be
// made; and a user's Makefile run by make.
#include <chrono>

#include "builder/fake_build_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::string>;

class BuildFaultTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        main = Source("src\\main.c");
        util = Source("src\\util.c");
        WriteFile("inc\\a.h", "\n");
        tools.compiles["src\\main.c"].headers = {"inc\\a.h"};
        Open();
    }

    void TearDown() override {
        for (const char* name : {"VEXA_FAKE_TOOL_TEXT", "VEXA_FAKE_TOOL_REPEAT",
                                 "VEXA_FAKE_TOOL_ERROR", "VEXA_FAKE_TOOL_LOG"}) {
            platform::UnsetEnv(name);
        }
        FakeBuildTest::TearDown();
    }

    const HeaderSet& HeadersOfMain() { return TheApp().build.headers[InProject("src\\main.c")]; }

    ProjectElement* main;
    ProjectElement* util;
};

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// Whatever the dependency file holds, the build goes on. A following build with nothing changed
// compiles nothing, unless the file named prerequisites that do not exist: those keep the source
// out of date, since its compile may fail now, until a compile records only files that exist.
TEST_F(BuildFaultTest, BadDependencyFilesNeverBreakTheBuild) {
    std::string many = "Debug/main.o: src/main.c";
    for (int i = 0; i < 20000; ++i) {
        many += " \\\n inc/generated_header_" + std::to_string(i) + ".h";
    }
    many += "\n";
    static const char kOddBytes[] = "Debug/main.o: src/main.c \0\x01\xff\r\r\\\\\n \\ \n\t\\";
    struct Case {
        const char* name;
        std::string text;
        bool keepsOldEntry;  // the file says nothing about main.c
        bool namesMissingFiles;
    };
    const Case cases[] = {
        {"empty", "", true, false},
        {"about another source", "Debug/util.o: src/util.c inc/b.h\n", true, false},
        {"cut inside the source's name", "Debug/main.o: src/ma", true, false},
        {"cut inside a prerequisite", "Debug/main.o: src/main.c inc/a.h \\\n inc/b", false, true},
        {"only the source", "Debug/main.o: src/main.c\n", false, false},
        {"the source and its object again", "Debug/main.o: src/main.c src/main.c Debug/main.o\n",
         false, false},
        {"twenty thousand prerequisites", many, false, true},
        {"one name of a megabyte", "Debug/main.o: src/main.c " + std::string(1 << 20, 'n') + "\n",
         false, true},
        {"bytes of every value", std::string(kOddBytes, sizeof kOddBytes - 1), false, true},
        // A name of two blanks; Windows drops blanks at a name's end, so there it names the
        // project folder, which exists.
        {"escaped blanks and backslashes only", "Debug/main.o: src/main.c \\ \\  \\\n \\\n\n",
         false, !kWindows},
    };
    ASSERT_EQ(Build(), 1);
    ASSERT_THAT(HeadersOfMain(), ElementsAre("inc\\a.h"));
    for (const Case& c : cases) {
        TheApp().build.headers[InProject("src\\main.c")] = {"inc\\a.h"};
        tools.compiles["src\\main.c"].dependencyText = c.text;
        main->SetAttributeInt("cModify", 1);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Build(), 1) << c.name << "\n" << Output();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.name;
        if (c.keepsOldEntry) {
            EXPECT_THAT(HeadersOfMain(), ElementsAre("inc\\a.h")) << c.name;
        } else {
            EXPECT_NE(HeadersOfMain(), HeaderSet{"inc\\a.h"}) << c.name;
        }
        EXPECT_EQ(Build(), 1) << c.name;
        if (c.namesMissingFiles) {
            EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c")) << c.name;
        } else {
            EXPECT_THAT(tools.Compiled(), IsEmpty()) << c.name;
        }
    }
    EXPECT_EQ(TheApp().build.headers[InProject("src\\main.c")].size(), 1u);
}

// Names within a line are taken as written; only the last one of a line is looked up.
TEST_F(BuildFaultTest, TwentyThousandRecordedHeadersAreAllWatched) {
    std::string text = "Debug/main.o: src/main.c";
    for (int i = 0; i < 20000; ++i) {
        text += " inc/h" + std::to_string(i) + ".h";
    }
    tools.compiles["src\\main.c"].dependencyText = text + "\n";
    for (int i = 0; i < 20000; ++i) {
        WriteFile("inc\\h" + std::to_string(i) + ".h", "\n");
    }
    ASSERT_EQ(Build(), 1);
    EXPECT_EQ(HeadersOfMain().size(), 20000u);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), IsEmpty());
    Touch("inc\\h10000.h");
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c"));
}

// The output buffer holds 81920 bytes; what a tool prints beyond it is lost, and so is the line
// cut in two at the end. Nothing beyond the buffer is read or counted.
TEST_F(BuildFaultTest, ToolsPrintingMegabytesAreCutAtTheBuffer) {
    const std::string line = "src\\main.c:1: warning: loud\n";
    CompileReply& loud = tools.compiles["src\\main.c"];
    loud.output = line;
    loud.repeat = (4 << 20) / line.size();
    const std::string linkerLine = "ld: warning: loud\n";
    tools.tools["ld"].output = linkerLine;
    tools.tools["ld"].repeat = (4 << 20) / linkerLine.size();
    int fitting = (kToolBufferSize - 1) / static_cast<int>(line.size());
    int linkerFitting = (kToolBufferSize - 1) / static_cast<int>(linkerLine.size());
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(host.output.back(), "\r\n.\\Debug\\demo.elf create - 0 Error(s)," +
                                      std::to_string(fitting + linkerFitting) + " Warning(s).\r\n");
}

// A tool that crashes, or fails without a word, leaves no object; the link then misses it, and
// the build fails instead of reporting success.
TEST_F(BuildFaultTest, ToolsThatCrashOrFailSilentlyFailTheBuild) {
    for (int exitCode : {static_cast<int>(0xC0000005u), 1}) {
        ASSERT_TRUE(platform::RemoveFile(InProject("Debug\\main.o")) ||
                    !platform::PathExists(InProject("Debug\\main.o")));
        CompileReply& crash = tools.compiles["src\\main.c"];
        crash.exitCode = exitCode;
        crash.writesFiles = false;
        EXPECT_EQ(Build(), 0) << exitCode;
        EXPECT_THAT(Output(), Not(HasSubstr(" 0 Error(s)"))) << exitCode;
        EXPECT_EQ(Flag(debug, "linkModify"), 1);
    }
}

// A compiler that fails while its output, cut at the buffer, shows only warnings: the errors it
// printed after the cut are lost, but its failure is an error all the same, and the object of an
// earlier build is not linked.
TEST_F(BuildFaultTest, AFailedCompileWhoseOutputShowsNoErrorFailsTheBuild) {
    ASSERT_EQ(Build(), 1);
    CompileReply& loud = tools.compiles["src\\main.c"];
    loud.output = "src\\main.c:1: warning: #warning loud\n";
    loud.repeat = 2 * kToolBufferSize / loud.output.size();
    loud.exitCode = 1;
    main->SetAttributeInt("cModify", 1);
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(Output(), HasSubstr("src\\main.c: error: the tool ended with exit code 1 but its "
                                    "output names no error\r\n"));
    EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
    EXPECT_THAT(host.output.back(), testing::StartsWith("Result: 1 Error(s),"));
    EXPECT_EQ(Flag(debug, "linkModify"), 1);

    // Linker and converter alike.
    loud.exitCode = 0;
    loud.repeat = 1;
    tools.tools["ld"].output = "ld: warning: w\n";
    tools.tools["ld"].exitCode = 1;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(Output(), HasSubstr(".\\Debug\\demo: error: the tool ended with exit code 1"));
    tools.tools["ld"] = {};
    debug->FindChild("VEXA_Output")->SetAttribute("OutHex", "1");
    tools.tools["objcopy"].exitCode = 1;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(Output(), HasSubstr(".\\Debug\\demo.hex: error: the tool ended with exit code 1"));
}

// Two sources whose objects would be one file: the second compile would overwrite the first
// one's object. The build says so in one line and links nothing.
TEST_F(BuildFaultTest, SourcesThatShareAnObjectFailTheBuildByName) {
    ProjectElement* other = Source("lib\\Util.c");
    ASSERT_STREQ(other->GetAttribute("Output"), "Util.o");
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(host.output, testing::Contains("error: src\\util.c and lib\\Util.c are both "
                                               "compiled into .\\Debug\\Util.o; give one of them "
                                               "another name\r\n"));
    EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
    EXPECT_THAT(host.output.back(), testing::StartsWith("Result: 1 Error(s),"));
}

TEST_F(BuildFaultTest, SilentToolsGiveACleanBuild) {
    tools.tools["size"].output = "";
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(host.output.back(), "\r\n.\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).\r\n");
}

// A source deleted while the build runs fails its compile; an object deleted after its compile
// fails the link. Either way the build fails and says so.
TEST_F(BuildFaultTest, SourcesAndObjectsThatVanishDuringTheBuildFailIt) {
    ASSERT_EQ(Build(), 1);
    main->SetAttributeInt("cModify", 1);
    util->SetAttributeInt("cModify", 1);
    tools.compiles["src\\util.c"].during = [this] {
        platform::RemoveFile(InProject("Debug\\main.o"));
    };
    EXPECT_EQ(Build(), 0);
    // ld's "cannot find" is the one error: the missing image is that same failure.
    EXPECT_THAT(Output(), HasSubstr("main.o: No such file or directory\n"));
    EXPECT_THAT(Output(), Not(HasSubstr("names no error")));
    EXPECT_THAT(Output(), HasSubstr("not create - 1 Error(s)"));
    tools.compiles["src\\util.c"].during = nullptr;

    tools.compiles["src\\main.c"].during = [this] {
        platform::RemoveFile(InProject("src\\main.c"));
    };
    main->SetAttributeInt("cModify", 1);
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(Output(), HasSubstr("src\\main.c: No such file or directory"));
    EXPECT_EQ(host.output.back(), "Result: 1 Error(s),0 Warning(s).\r\n");

    // The next build tries again: a missing source counts as out of date.
    tools.compiles["src\\main.c"].during = nullptr;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c"));
}

// Names with blanks and bytes above 127 reach the tools quoted, come back from the dependency file
// unescaped, and make the source stale when they change.
TEST_F(BuildFaultTest, NamesWithBlanksAndNonAsciiBytesAreQuotedAndTracked) {
    const std::string source = "my src\\main 源 file.c";
    const std::string header = "inc\\my head 源.h";
    Source(source);
    WriteFile(header, "\n");
    tools.compiles[source].headers = {header};
    Open();
    ASSERT_EQ(Build(), 1) << Output();
    std::vector<ToolCall> compiles = tools.CallsOf("gcc");
    ASSERT_EQ(compiles.size(), 3u);
    EXPECT_THAT(compiles[2].commandLine,
                HasSubstr(" \"" + source + "\" -o \"" + InProject("Debug\\main 源 file.o") + "\""));
    EXPECT_THAT(tools.CallsOf("ld")[0].commandLine,
                HasSubstr("\"" + InProject("Debug\\main 源 file.o") + "\""));
    EXPECT_THAT(TheApp().build.headers[InProject(source)], ElementsAre(header));
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.calls, IsEmpty());
    Touch(header);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre(source));
}

// Only one folder level is made for objects; when that is not enough the compiler cannot write
// its object and says so, and the build fails.
TEST_F(BuildFaultTest, OutputFolderThatCannotBeMadeFailsTheBuild) {
    OutputSection(debug)->SetAttribute("OutName", "0,.\\two\\levels\\demo");
    EXPECT_EQ(Build(), 0);
    EXPECT_FALSE(platform::PathExists(InProject("two")));
    EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
    EXPECT_EQ(host.output.back(), "Result: 2 Error(s),0 Warning(s).\r\n");

    // A file where the folder should be.
    WriteFile("Blocked", "x");
    OutputSection(debug)->SetAttribute("OutName", "0,.\\Blocked\\demo");
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(host.output.back(), "Result: 2 Error(s),0 Warning(s).\r\n");
}

class MakeBuildTest : public BuildFaultTest {
protected:
    void SetUp() override {
        BuildFaultTest::SetUp();
        debug->SetAttributeInt("EXTMK", 1);
        debug->SetAttribute("mk", ".\\Makefile");
        log = InProject("make.log");
        ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_LOG", platform::NativePath(log)));
    }

    std::string MakeRuns() const {
        std::string ran;
        platform::ReadWholeFile(log, ran);
        return ran;
    }

    std::string log;
};

// make runs "clean" first when rebuilding, printed raw, then "all", filtered and counted; what
// make reports never changes the result.
TEST_F(MakeBuildTest, RebuildRunsCleanRawThenAllFilteredAndCounted) {
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_TEXT", "main.c:3: warning: odd\n"));
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_ERROR", "make: *** [all] Error 2\n"));
    EXPECT_EQ(Build(1), 1);
    EXPECT_EQ(MakeRuns(), "make.exe clean\nmake.exe all\n");
    EXPECT_THAT(host.output, ElementsAre("main.c:3: warning: odd\nmake: *** [all] Error 2\n",
                                         "main.c(3): warning: odd\nmake: *** [all] Error 2\n",
                                         "\r\nResult: 1 Error(s),1 Warning(s).\r\n"));
    EXPECT_THAT(tools.calls, IsEmpty());
    EXPECT_THAT(messages, IsEmpty());
}

// make's output comes through a pipe that is drained while it runs, so a make that prints far
// more than the pipe holds neither blocks nor loses anything.
TEST_F(MakeBuildTest, MakePrintingMegabytesIsReadToTheEnd) {
    const std::string line = "make: warning: loud line of text\n";
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_TEXT", line));
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_REPEAT", "40000"));
    EXPECT_EQ(Build(), 1);
    EXPECT_EQ(host.output.back(), "\r\nResult: 0 Error(s),40000 Warning(s).\r\n");
    EXPECT_EQ(host.output[0].size(), line.size() * 40000);
}

// A make that is there but cannot be started: a message, an empty output and a result line.
TEST_F(MakeBuildTest, MakeThatCannotStartIsAMessage) {
    config().toolchainFolder = InProject("broken");
    WriteFile("broken\\make.exe", "not a program");
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(messages, ElementsAre("创建make工具进程失败，请确保make工具已设置好!"));
    EXPECT_THAT(host.output, ElementsAre("", "\r\nResult: 0 Error(s),0 Warning(s).\r\n"));
}

TEST_F(MakeBuildTest, MissingMakeOrMakefileBuildsNothing) {
    config().toolchainFolder = host.folder;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(messages, ElementsAre("请拷贝make工具到VEXA GCC工具链目录" + host.folder + "下"));
    EXPECT_THAT(host.output, IsEmpty());
    config().toolchainFolder = FakeToolchainFolder();

    debug->SetAttribute("mk", "");
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(host.output, ElementsAre("No Makefile exist, Please check you config!!!\r\n"));
    EXPECT_EQ(MakeRuns(), "");
}

}  // namespace
