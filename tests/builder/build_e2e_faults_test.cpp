// Whole builds that meet bad input and faulty tools: names with blanks and non-ASCII bytes,
// folders that cannot be made, sources and objects that vanish, and tools that are missing,
// cannot start, crash, fail silently or print megabytes. Each ends with a result the output says
// plainly; none crashes, hangs or reports a failure as "0 Error(s)".
#include <chrono>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kToolNames[] = {
    "mcore-elf-gcc.exe",     "mcore-elf-as.exe",      "mcore-elf-ld.exe",   "mcore-elf-ar.exe",
    "mcore-elf-objcopy.exe", "mcore-elf-objdump.exe", "mcore-elf-size.exe", "make.exe"};

void ExpectNoWrongSuccess(const LodestarResult& result) {
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_THAT(result.output, Not(HasSubstr(" 0 Error(s)"))) << result;
}

TEST(BuildE2eNames, BlanksAndNonAsciiBytesInFoldersAndFiles) {
    E2eProject project("proj with blank 源");
    project.Write("my src\\main 源 file.c",
                  "#include \"my head 源.h\"\nint main(void) { return VALUE; }\n"
                  "void _start(void) {}\n");
    project.Write("my inc\\my head 源.h", "#define VALUE 0\n");
    project.Add("my src\\main 源 file.c");
    project.Set("config/VEXA_CParam", "Inc", ".\\my inc|");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).");
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\main 源 file.o")));

    result = project.Build();
    EXPECT_THAT(LinesOf(result.output), ElementsAre(StartsWith("---------- Build Project")));
    project.Touch("my inc\\my head 源.h");
    result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(CompiledIn(result.output), ElementsAre(".\\my src\\main 源 file.c"));
}

// One folder level is made for objects; a deeper one, or a file in the way, makes the compiler
// fail to write, and that is counted.
TEST(BuildE2eFolders, OutputFolderThatCannotBeMadeFailsTheBuild) {
    for (const char* outName : {"0,.\\two\\levels\\demo", "0,.\\Blocked\\demo"}) {
        E2eProject project;
        project.Write("main.c", "int main(void) { return 0; }\nvoid _start(void) {}\n");
        project.Write("Blocked", "a file, not a folder\n");
        project.Add("main.c");
        project.Set("config/VEXA_Output", "OutName", outName);
        LodestarResult result = project.Build();
        ExpectNoWrongSuccess(result);
        EXPECT_THAT(LinesOf(result.output).back(), StartsWith("Result: ")) << result;
        EXPECT_THAT(LinesOf(result.output), Not(Contains("Linking...")));
    }
}

// An output path that begins at the root ("\\tmp\\...\\out\\demo") names that folder: objects,
// dependency files and the image go there, and the link finds the objects where they were made.
TEST(BuildE2eFolders, RootedOutputPathIsTheFolderItNames) {
    E2eProject project;
    project.Write("main.c", "int main(void) { return 0; }\nvoid _start(void) {}\n");
    project.Add("main.c");
    const std::string out = project.Scratch().Inside("out");
    ASSERT_TRUE(platform::MakeFolder(out));
    ASSERT_EQ(out.substr(1, 1), ":");
    project.Set("config/VEXA_Output", "OutName", "0," + out.substr(2) + "\\demo");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    for (const char* name : {"main.o", "main.d", "demo.elf"}) {
        EXPECT_TRUE(platform::IsFile(out + "\\" + name)) << name;
    }
}

class BuildE2eFaultTest : public testing::Test {
protected:
    void SetUp() override {
        project.Write("main.c",
                      "int util(void);\nint main(void) { return util(); }\n"
                      "void _start(void) {}\n");
        project.Write("util.c", "int util(void) { return 0; }\n");
        project.Add("main.c");
        project.Add("util.c");
    }

    E2eProject project;
};

TEST_F(BuildE2eFaultTest, SourceThatIsMissingOrVanishesBetweenBuildsFailsTheBuild) {
    ASSERT_EQ(project.Build().status, 0);
    ASSERT_TRUE(platform::RemoveFile(project.InProject("util.c")));
    LodestarResult result = project.Build();
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(result.output, HasSubstr("util.c: No such file or directory"));
    EXPECT_EQ(LinesOf(result.output).back(), "Result: 1 Error(s),0 Warning(s).");
}

// An object deleted while the build runs (by the "BfC" command before the next file's compile)
// makes the link fail, which the missing image reports.
TEST_F(BuildE2eFaultTest, ObjectThatVanishesDuringTheBuildFailsTheLink) {
    ASSERT_EQ(project.Build().status, 0);
    project.Set("config", "cModify", "1");
    std::string object = platform::NativePath(project.InProject("Debug\\main.o"));
    project.Set("config/VEXA_User", "BfC", "1,<rm -f '" + object + "'>#0,<>");
    LodestarResult result = project.Build();
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(result.output, HasSubstr("main.o: No such file or directory"));
    // ld's "cannot find" is the one error: the image it did not write is that same failure.
    EXPECT_THAT(result.output, Not(HasSubstr("names no error")));
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).");
}

// A double quote in a file or configuration name closes no quote of the command line: the name
// stays one argument, and the rest of it runs nothing.
TEST(BuildE2eNames, QuotesInFileAndConfigurationNamesRunNothing) {
    const std::string injected = "z\" -wrapper sh,-c,touch${IFS}INJECTED,x \"z.c";
    E2eProject project;
    project.AddGroup("S");
    project.Write(injected, "int z;\n");
    project.Write("-rf.c", "int rf;\n");
    project.Write("d\"q.c", "int main(void) { return 0; }\nvoid _start(void) {}\n");
    project.Add(injected, "S");
    project.Add("-rf.c");
    project.Add("d\"q.c");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\-rf.o")));
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\d\"q.o")));

    const std::string configuration = "C\" -wrapper sh,-c,touch${IFS}INJECTED2,x \"C";
    ASSERT_EQ(project.Run({"config", "add", configuration}).status, 0);
    ASSERT_EQ(project.Run({"config", "activate", configuration}).status, 0);
    result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_TRUE(platform::IsFile(project.InProject(configuration + "\\demo.elf"))) << result;

    for (const char* planted : {"INJECTED", "INJECTED2"}) {
        EXPECT_FALSE(platform::PathExists(project.InProject(planted))) << planted;
        EXPECT_FALSE(platform::PathExists(project.Scratch().Inside(planted))) << planted;
    }
}

// A compile whose errors come after more warnings than the output buffer holds: the failure is an
// error all the same, nothing is linked, and the image of the build before stays as it was.
TEST(BuildE2eOutput, ErrorsBeyondTheOutputBufferStillFailTheBuild) {
    E2eProject project;
    project.Write("v.c",
                  "int version = 1;\nint main(void) { return version; }\n"
                  "void _start(void) {}\n");
    project.Add("v.c");
    ASSERT_EQ(project.Build().status, 0);
    std::string image;
    ASSERT_TRUE(platform::ReadWholeFile(project.InProject("Debug\\demo.elf"), image));

    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "#warning this is warning number " + std::to_string(i) + " of many\n";
    }
    project.Write("v.c", text + "int version = 2; int broken( {\n");
    project.Touch("v.c");
    LodestarResult result = project.Build();
    ASSERT_GT(result.output.size(), 81920u);
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(result.output, Not(HasSubstr("Linking")));
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(project.InProject("Debug\\demo.elf"), after));
    EXPECT_EQ(after, image);
}

// A recorded header that is gone makes its sources out of date: the build compiles them again and
// fails, instead of calling the project up to date.
TEST(BuildE2eDependencies, ADeletedHeaderMakesItsSourcesCompileAgain) {
    E2eProject project;
    WriteDemoSources(project);
    ASSERT_EQ(project.Build().status, 0);
    ASSERT_TRUE(platform::RemoveFile(project.InProject("inc\\a.h")));
    LodestarResult result = project.Build();
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(CompiledIn(result.output), ElementsAre(".\\src\\main.c", ".\\src\\other.c"));
    EXPECT_THAT(result.output, HasSubstr("a.h: No such file or directory")) << result;

    project.Write("inc\\a.h", "#define A 1\n");
    EXPECT_EQ(project.Build().status, 0);
    EXPECT_THAT(LinesOf(project.Build().output), ElementsAre(StartsWith("---------- Build")));
}

// A source that includes a system header: the dependency file names it by its rooted path
// (/usr/include/string.h), which is recorded like every other prerequisite, and the source's own
// header after it stays tracked.
TEST(BuildE2eDependencies, ASystemHeaderIsRecordedAndTheSourcesOwnHeaderStaysTracked) {
    E2eProject project;
    project.Write("a.c",
                  "#include <string.h>\n#include \"h.h\"\n"
                  "int f(void) { return H + (int)sizeof(size_t); }\nvoid _start(void) {}\n");
    project.Write("h.h", "#define H 1\n");
    project.Add("a.c");
    ASSERT_EQ(project.Build().status, 0);
    LodestarResult deps = project.Run({"deps", "a.c"});
    EXPECT_EQ(deps.status, 0) << deps;
    EXPECT_THAT(LinesOf(deps.output), IsSupersetOf({"\\usr\\include\\string.h", "h.h"})) << deps;
    project.Touch("h.h");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(CompiledIn(result.output), ElementsAre(".\\a.c"));
}

// A header that is gone for one build stays recorded with those after it: the failed compile
// leaves the recorded list as it was, and the header's return (with other contents) or a change
// of a header after it compiles the source again.
TEST(BuildE2eDependencies, AHeaderGoneForOneBuildStaysRecordedWithTheHeadersAfterIt) {
    E2eProject project;
    project.Write("a.c",
                  "#include \"a.h\"\n#include \"m.h\"\n#include \"z.h\"\n"
                  "int f(void) { return A + M + Z; }\nvoid _start(void) {}\n");
    project.Write("a.h", "#define A 1\n");
    project.Write("m.h", "#define M 1\n");
    project.Write("z.h", "#define Z 1\n");
    project.Add("a.c");
    ASSERT_EQ(project.Build().status, 0);
    ASSERT_TRUE(platform::RemoveFile(project.InProject("m.h")));
    ExpectNoWrongSuccess(project.Build());
    LodestarResult deps = project.Run({"deps", "a.c"});
    EXPECT_THAT(LinesOf(deps.output), ElementsAre("a.h", "m.h", "z.h")) << deps;

    project.Write("m.h", "#define M 2\n");
    project.Touch("m.h");
    LodestarResult back = project.Build();
    EXPECT_EQ(back.status, 0) << back;
    EXPECT_THAT(CompiledIn(back.output), ElementsAre(".\\a.c"));
    project.Touch("z.h");
    EXPECT_THAT(CompiledIn(project.Build().output), ElementsAre(".\\a.c"));
}

// A toolchain of scripts in a host folder of its own: each tool runs the staged shim under its
// name, unless a test puts a faulty one in its place.
class FaultyToolTest : public BuildE2eFaultTest {
protected:
    void SetUp() override {
        BuildE2eFaultTest::SetUp();
        std::string host = project.Scratch().Inside("host");
        bin = host + "\\Build\\vexa-elf-gcc\\bin";
        for (const std::string& folder :
             {host, host + "\\Build", host + "\\Build\\vexa-elf-gcc", bin}) {
            ASSERT_TRUE(platform::MakeFolder(folder)) << folder;
        }
        for (const char* tool : kToolNames) {
            Restore(tool);
        }
        project.options = {"--host-folder", platform::NativePath(host)};
    }

    // The staged shim under a tool's name, in the file system's spelling.
    static std::string StagedTool(const std::string& name) {
        std::string host = LodestarProgram();
        return platform::NativePath(host.substr(0, host.rfind('\\')) +
                                    "\\Build\\vexa-elf-gcc\\bin\\" + name);
    }

    // The tool as the staged toolchain has it.
    void Restore(const std::string& name) {
        Tool(name, "exec '" + StagedTool(name) + "' \"$@\"\n");
    }

    // Puts a shell script in place of a tool.
    void Tool(const std::string& name, const std::string& script) {
        std::string path = bin + "\\" + name;
        ASSERT_TRUE(platform::WriteWholeFile(path, "#!/bin/sh\n" + script));
        platform::ProcessResult chmod = platform::RunCaptured(
            "chmod 755 " + platform::QuoteArgument(platform::NativePath(path)), "", 4096);
        ASSERT_TRUE(chmod.started && chmod.exitCode == 0) << chmod.output;
    }

    // A build after a good one, with main.c newer than its object.
    LodestarResult BuildAgainWith(const std::string& tool, const std::string& script) {
        LodestarResult good = project.Build();
        EXPECT_EQ(good.status, 0) << good;
        project.Touch("main.c");
        Tool(tool, script);
        return project.Build();
    }

    std::string bin;
};

TEST_F(FaultyToolTest, TheScriptToolchainBuildsLikeTheStagedOne) {
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).");
}

// A compiler that crashes, fails without a word, or cannot be started leaves the old object in
// place; the build must not link that and call it a success.
TEST_F(FaultyToolTest, CompilerThatCrashesFailsSilentlyOrCannotStartFailsTheBuild) {
    struct Case {
        const char* name;
        const char* script;
    };
    for (const Case& c : {Case{"crash", "kill -SEGV $$\n"}, Case{"silent failure", "exit 1\n"},
                          Case{"not a program", nullptr}}) {
        LodestarResult result;
        if (c.script != nullptr) {
            result = BuildAgainWith("mcore-elf-gcc.exe", c.script);
        } else {
            ASSERT_EQ(project.Build().status, 0);
            project.Touch("main.c");
            std::string compiler = bin + "\\mcore-elf-gcc.exe";
            ASSERT_TRUE(platform::RemoveFile(compiler));
            ASSERT_TRUE(platform::WriteWholeFile(compiler, "not a program"));
            result = project.Build();
        }
        ExpectNoWrongSuccess(result);
        EXPECT_THAT(result.output, HasSubstr("lodestar: error: ")) << c.name;
        EXPECT_THAT(LinesOf(result.output), Not(Contains("Linking..."))) << c.name;
        EXPECT_EQ(LinesOf(result.output).back(), "Result: 1 Error(s),0 Warning(s).") << c.name;
        Restore("mcore-elf-gcc.exe");
        project.Age("main.c");
    }
}

// A compiler that the system cannot start (the interpreter its first line names is missing) is
// named with the system's reason, by the host's runner and by the build's own runner of compiles
// side by side alike.
TEST_F(FaultyToolTest, CompilerThatCannotStartIsNamedWithTheReason) {
    const std::string compiler = bin + "\\mcore-elf-gcc.exe";
    Tool("mcore-elf-gcc.exe", "");
    ASSERT_TRUE(platform::WriteWholeFile(compiler, "#!/no/such/interpreter\n"));
    for (const char* jobs : {"1", "2"}) {
        LodestarResult result = project.Run({"build", "-j", jobs});
        ExpectNoWrongSuccess(result);
        EXPECT_THAT(result.output,
                    HasSubstr("cannot start \"" + compiler + "\": No such file or directory\n"))
            << jobs << "\n"
            << result;
        EXPECT_THAT(result.output, Not(HasSubstr("exit code"))) << jobs;
        // One error for each of the two sources.
        EXPECT_EQ(LinesOf(result.output).back(), "Result: 2 Error(s),0 Warning(s).") << jobs;
    }
}

// A Makefile that cannot be written is named with the reason after the banner; the build goes on.
TEST_F(FaultyToolTest, MakefileThatCannotBeWrittenIsNamedWithTheReason) {
    project.Set("config/VEXA_Output", "OutMK", "1");
    ASSERT_TRUE(platform::MakeFolder(project.InProject("Makefile")));
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    const std::vector<std::string> lines = LinesOf(result.output);
    ASSERT_GE(lines.size(), 2u) << result;
    EXPECT_EQ(lines[1], "cannot write Makefile: Is a directory") << result;
}

TEST_F(FaultyToolTest, LinkerThatCrashesLeavesNoSuccess) {
    project.Set("config", "linkModify", "1");
    LodestarResult result = BuildAgainWith("mcore-elf-ld.exe", "kill -SEGV $$\n");
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(LinesOf(result.output).back(), HasSubstr("not create")) << result;
}

// What a tool prints beyond the buffer is read and dropped, so the tool never blocks. The buffer
// keeps the output's start and end around one line that says what was left out, and the warnings
// counted are the ones shown.
TEST_F(FaultyToolTest, CompilerPrintingMegabytesNeitherBlocksNorOverflows) {
    auto start = std::chrono::steady_clock::now();
    LodestarResult result = BuildAgainWith(
        "mcore-elf-gcc.exe", "yes 'main.c:1: warning: loud' | head -n 400000\nexec '" +
                                 StagedTool("mcore-elf-gcc.exe") + "' \"$@\"\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(result.status, 0) << result.output.substr(0, 2000);
    EXPECT_THAT(result.output, HasSubstr("lodestar: output cut after "));
    int fitting = (81920 - 1) / static_cast<int>(std::string("main.c:1: warning: loud\n").size());
    int shown = 0;
    for (const std::string& line : LinesOf(result.output)) {
        shown += line.find("warning: loud") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(shown, fitting * 9 / 10);
    EXPECT_LE(shown, fitting);
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf create - 0 Error(s)," + std::to_string(shown) + " Warning(s).");
}

TEST_F(FaultyToolTest, MakePrintingMegabytesIsReadToTheEnd) {
    project.Write("Makefile", "all:\n\t@yes 'make: warning: loud' | head -n 30000\n");
    project.Set("config", "EXTMK", "1");
    project.Set("config", "mk", ".\\Makefile");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(LinesOf(result.output).back(), "Result: 0 Error(s),30000 Warning(s).");
}

TEST_F(FaultyToolTest, MissingToolsAreNamed) {
    // Without the compiler there is no toolchain at all.
    ASSERT_TRUE(platform::RemoveFile(bin + "\\mcore-elf-gcc.exe"));
    LodestarResult result = project.Build();
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(result.output, HasSubstr("没有找到需要的VEXA GCC编译工具链"));
    Restore("mcore-elf-gcc.exe");

    // Without the converter the image has no HEX file: a message and one error.
    project.Set("config/VEXA_Output", "OutHex", "1");
    ASSERT_TRUE(platform::RemoveFile(bin + "\\mcore-elf-objcopy.exe"));
    result = project.Build();
    ExpectNoWrongSuccess(result);
    EXPECT_THAT(result.output, HasSubstr("没有找到可以使用的VEXAGCC-objcopy工具"));
    EXPECT_EQ(LinesOf(result.output).back(), ".\\Debug\\demo.elf - 1 Error(s),0 Warning(s).");

    // Without the size tool the image is still good, and the output says what is missing.
    project.Set("config/VEXA_Output", "OutHex", "0");
    project.Set("config", "linkModify", "1");
    ASSERT_TRUE(platform::RemoveFile(bin + "\\mcore-elf-size.exe"));
    result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(result.output, HasSubstr("lodestar: error: cannot start"));
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).");

    // Without make a Makefile build is refused.
    project.Set("config", "EXTMK", "1");
    project.Set("config", "mk", ".\\Makefile");
    ASSERT_TRUE(platform::RemoveFile(bin + "\\make.exe"));
    result = project.Build();
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_THAT(result.output, HasSubstr("请拷贝make工具到VEXA GCC工具链目录"));
}

}  // namespace
