// Builds of real projects by the staged host, plug-in and toolchain shim: the machine's own
// compiler, assembler, linker, objcopy, size and make do the work.
#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "builder/e2e_project.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kBanner = "---------- Build Project: demo, Target: Debug ----------";

class BuildE2eTest : public testing::Test {
protected:
    void SetUp() override { WriteDemoSources(project); }

    // A build that must succeed.
    std::string BuildOk() const {
        LodestarResult result = project.Build();
        EXPECT_EQ(result.status, 0) << result;
        return result.output;
    }

    E2eProject project;
};

// The example: its library first, then the image with its HEX and EEPROM files and the size
// table; built again, it starts no tool and prints the banner alone.
TEST(BuildE2eExample, FirstBuildMakesEverythingAndTheSecondStartsNoTool) {
    LodestarRunner runner;
    std::string blinky = runner.Folder().Inside("blinky");
    CopyTree(ExamplesFolder() + "\\blinky", blinky);
    auto lodestar = [&](const std::string& project, const std::string& command) {
        return runner.RunRaw({platform::NativePath(project), command});
    };
    LodestarResult ringbuf = lodestar(blinky + "\\ringbuf\\ringbuf.prj", "build");
    ASSERT_EQ(ringbuf.status, 0) << ringbuf;
    EXPECT_THAT(LinesOf(ringbuf.output),
                Contains(".\\Release\\ringbuf.a - 0 Error(s),0 Warning(s)."));

    LodestarResult first = lodestar(blinky + "\\blinky.prj", "build");
    ASSERT_EQ(first.status, 0) << first;
    Strings lines = LinesOf(first.output);
    EXPECT_EQ(lines.front(), "---------- Build Project: blinky, Target: Debug ----------");
    EXPECT_THAT(CompiledIn(first.output),
                ElementsAre("src\\startup.s", "src\\main.c", "src\\led.c"));
    EXPECT_THAT(lines, Contains("Linking..."));
    EXPECT_THAT(lines, Contains("mcore-elf-objcopy: Creating HEX file .\\Debug\\blinky.hex..."));
    EXPECT_THAT(lines, Contains("mcore-elf-objcopy: Creating EEPROM file .\\Debug\\blinky.eep..."));
    auto table = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("text") != std::string::npos && line.find("bss") != std::string::npos;
    });
    ASSERT_NE(table, lines.end()) << first;
    ASSERT_NE(table + 1, lines.end());
    EXPECT_THAT(*(table + 1), HasSubstr(".\\Debug\\blinky.elf"));
    EXPECT_EQ(lines.back(), ".\\Debug\\blinky.elf - 0 Error(s),0 Warning(s).");
    // The code in the internal ROM, the variables in the internal RAM.
    EXPECT_THAT(lines, Contains(MatchesRegex("IROM1: [1-9][0-9]* B of 128 KB \\([0-9.]+ %\\)")));
    EXPECT_THAT(lines, Contains(MatchesRegex("IRAM1: [1-9][0-9]* B of 16 KB \\([0-9.]+ %\\)")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("outside every region"))));

    std::string hex;
    ASSERT_TRUE(platform::ReadWholeFile(blinky + "\\Debug\\blinky.hex", hex));
    EXPECT_THAT(hex, StartsWith(":"));
    std::string eeprom;
    ASSERT_TRUE(platform::ReadWholeFile(blinky + "\\Debug\\blinky.eep", eeprom));
    EXPECT_THAT(eeprom, HasSubstr("12345678")) << "the calibration bytes of .eeprom";
    EXPECT_TRUE(platform::IsFile(blinky + "\\Debug\\blinky.elf"));

    auto times = [&] {
        std::map<std::string, platform::FileTime> all;
        for (const std::string& name : platform::ListFolder(blinky + "\\Debug")) {
            all[name] = platform::LastWriteTime(blinky + "\\Debug\\" + name).value();
        }
        return all;
    };
    auto before = times();
    LodestarResult second = lodestar(blinky + "\\blinky.prj", "build");
    ASSERT_EQ(second.status, 0) << second;
    EXPECT_EQ(second.output, "---------- Build Project: blinky, Target: Debug ----------\r\n");
    EXPECT_EQ(times(), before) << "no tool wrote anything";

    // The language servers' database: what compdb prints is what the build wrote, one entry per
    // source with the library's header folder and the object it makes.
    LodestarResult compdb = lodestar(blinky + "\\blinky.prj", "compdb");
    ASSERT_EQ(compdb.status, 0) << compdb;
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(blinky + "\\Debug\\compile_commands.json", written));
    EXPECT_EQ(compdb.output, written);
    const nlohmann::json database = nlohmann::json::parse(written);
    ASSERT_EQ(database.size(), 3u);
    const nlohmann::json& main = database[1];
    EXPECT_EQ(main["directory"], platform::NativePath(blinky));
    EXPECT_EQ(main["file"], "src/main.c");
    EXPECT_EQ(main["output"], platform::NativePath(blinky + "\\Debug\\main.o"));
    EXPECT_THAT(main["arguments"].get<Strings>(), Contains("-I./ringbuf"));
    EXPECT_EQ(times(), before) << "compdb builds nothing";
}

TEST_F(BuildE2eTest, TouchingOneHeaderRecompilesExactlyTheSourcesThatIncludeIt) {
    EXPECT_THAT(CompiledIn(BuildOk()), ElementsAre(".\\src\\startup.s", ".\\src\\main.c",
                                                   ".\\src\\util.c", ".\\src\\other.c"));
    struct Case {
        const char* header;
        Strings compiled;
    };
    for (const Case& c : {Case{"inc\\a.h", {".\\src\\main.c", ".\\src\\other.c"}},
                          Case{"inc\\b.h", {".\\src\\main.c", ".\\src\\util.c"}}}) {
        project.Touch(c.header);
        std::string output = BuildOk();
        EXPECT_THAT(CompiledIn(output), ElementsAreArray(c.compiled)) << c.header << output;
        EXPECT_THAT(LinesOf(output), Contains("Linking...")) << c.header;
        project.Age(c.header);
    }
    EXPECT_THAT(LinesOf(BuildOk()), ElementsAre(kBanner));
}

// A compile error names the source by its absolute path in the host's form, is counted, and no
// link follows; the configuration remembers that the image is still to be linked.
TEST_F(BuildE2eTest, CompileErrorIsShownWithAbsolutePathAndCountedAndSkipsTheLink) {
    project.Write("src\\util.c", "int util(void) {\n  return missing;\n}\n");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 1);
    Strings lines = LinesOf(result.output);
    EXPECT_THAT(lines, Contains(StartsWith(project.InProject("src\\util.c") + "(2): error: ")))
        << result;
    EXPECT_THAT(lines, Not(Contains("Linking...")));
    EXPECT_EQ(lines.back(), "Result: 1 Error(s),1 Warning(s).") << result;  // and -Wreturn-type
    EXPECT_FALSE(platform::PathExists(project.InProject("Debug\\demo.elf")));
    EXPECT_EQ(project.Get("config", "linkModify"), "1");
}

// What the compiler quotes of the source is no diagnostic of its own: a warning about a line that
// holds a word the counting looks for is still one warning.
TEST_F(BuildE2eTest, WarningsAreCountedOncePerDiagnostic) {
    project.Write("src\\util.c",
                  "#include \"b.h\"\nstatic int undefined_total;\nint util(void) { return B; }\n");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(LinesOf(result.output).back(), ".\\Debug\\demo.elf create - 0 Error(s),1 Warning(s).")
        << result;
}

// lodestar's exit status follows the result line: a compile that counts an error ends with 1,
// though the plug-in's entry returns 1 for every compile it ran; warnings alone end with 0.
TEST_F(BuildE2eTest, CompileEndsWithOneWhenItsResultCountsAnError) {
    struct Case {
        const char* source;
        int status;
        const char* result;
    };
    const Case cases[] = {
        {"int util(void) { return 1 }\n", 1, "Result: 1 Error(s),0 Warning(s)."},
        {"int util(void) { int unused; return 0; }\n", 0, "Result: 0 Error(s),1 Warning(s)."},
        {"int util(void) { return 0; }\n", 0, "Result: 0 Error(s),0 Warning(s)."},
    };
    for (const Case& c : cases) {
        project.Write("src\\util.c", c.source);
        project.Touch("src\\util.c");
        LodestarResult result = project.Run({"compile", "src/util.c"});
        EXPECT_EQ(result.status, c.status) << result;
        EXPECT_EQ(LinesOf(result.output).back(), c.result) << result;
    }
    // A build and a rebuild fail the same way.
    project.Write("src\\util.c", "int util(void) { return 1 }\n");
    project.Touch("src\\util.c");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_THAT(LinesOf(result.output).back(), StartsWith("Result: 1 Error(s)")) << result;
    result = project.Run({"rebuild"});
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_THAT(LinesOf(result.output).back(), StartsWith("Result: 1 Error(s)")) << result;
}

// A failed link counts each problem that the machine's ld names once, as an error line of its
// own, and nothing besides: neither the image it did not write nor a line that it named none.
TEST_F(BuildE2eTest, AFailedLinkCountsEachProblemOfTheLinkerOnce) {
    project.Set("config/VEXA_Linker", "Misc", "-lvexa_missing");
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 1) << result;
    Strings lines = LinesOf(result.output);
    EXPECT_THAT(lines, Contains(HasSubstr("cannot find -lvexa_missing"))) << result;
    EXPECT_THAT(result.output, Not(HasSubstr("names no error"))) << result;
    EXPECT_EQ(lines.back(), ".\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).") << result;

    project.Set("config/VEXA_Linker", "Misc", "");
    project.Write("src\\util.c",
                  "int missing_one(void);\nint missing_two(void);\n"
                  "int util(void) { return missing_one() + missing_two(); }\n");
    project.Touch("src\\util.c");
    result = project.Build();
    EXPECT_EQ(result.status, 1) << result;
    lines = LinesOf(result.output);
    // The line that names the source line is the clickable form. (The shim maps back only the
    // paths of ld's own command line, so the source keeps the machine's spelling.)
    EXPECT_THAT(lines, Contains(MatchesRegex("/.*/src/util\\.c\\(3\\): undefined reference to "
                                             "`missing_one'")))
        << result;
    EXPECT_THAT(lines, Contains(HasSubstr("undefined reference to `missing_two'"))) << result;
    EXPECT_THAT(result.output, Not(HasSubstr("names no error"))) << result;
    EXPECT_EQ(lines.back(), ".\\Debug\\demo.elf not create - 2 Error(s),0 Warning(s).") << result;
}

// The image must exist after the link: a linker that only prints its version makes none.
TEST_F(BuildE2eTest, MissingImageCountsOneError) {
    BuildOk();
    project.Set("config/VEXA_Linker", "Misc", "--version");
    project.Set("config", "linkModify", "1");
    ASSERT_TRUE(platform::RemoveFile(project.InProject("Debug\\demo.elf")));
    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(LinesOf(result.output).back(),
              ".\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).")
        << result;
    EXPECT_EQ(project.Get("config", "linkModify"), "1");
}

TEST_F(BuildE2eTest, ConfigurationAndGroupFlagsCompileWhatTheyCoverAndAreCleared) {
    BuildOk();
    project.Set("config", "cModify", "1");
    std::string output = BuildOk();
    EXPECT_THAT(CompiledIn(output),
                ElementsAre(".\\src\\main.c", ".\\src\\util.c", ".\\src\\other.c"));
    EXPECT_THAT(LinesOf(output), Contains("Linking..."));
    EXPECT_EQ(project.Get("config", "cModify"), "0");

    project.Set("group:Startup", "asModify", "1");
    output = BuildOk();
    EXPECT_THAT(CompiledIn(output), ElementsAre(".\\src\\startup.s"));
    EXPECT_EQ(project.Get("group:Startup", "asModify"), "0");
    EXPECT_EQ(project.Get("group:Startup", "cModify"), "0");

    project.Set("file:.\\src\\util.c", "cModify", "1");
    EXPECT_THAT(CompiledIn(BuildOk()), ElementsAre(".\\src\\util.c"));
    EXPECT_EQ(project.Get("file:.\\src\\util.c", "cModify"), "0");
    EXPECT_THAT(LinesOf(BuildOk()), ElementsAre(kBanner));
}

// A group's "IncBld" 0 leaves its files out unless a file's own says 1.
TEST_F(BuildE2eTest, GroupExcludedFromTheBuildUnlessAFileIncludesItself) {
    project.Write("src\\extra.c", "int extra(void) { return 3; }\n");
    project.Write("src\\spare.c", "int spare(void) { return 4; }\n");
    project.AddGroup("Extras");
    project.Add("src\\extra.c", "Extras");
    project.Add("src\\spare.c", "Extras");
    project.Set("group:Extras/VEXA_FileCfg", "IncBld", "0");
    LodestarResult result = project.Rebuild();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(CompiledIn(result.output), ElementsAre(".\\src\\startup.s", ".\\src\\main.c",
                                                       ".\\src\\util.c", ".\\src\\other.c"));

    project.Set("file:.\\src\\spare.c/VEXA_FileCfg", "IncBld", "1");
    result = project.Rebuild();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(CompiledIn(result.output), Contains(".\\src\\spare.c"));
    EXPECT_THAT(CompiledIn(result.output), Not(Contains(".\\src\\extra.c")));
}

// A rebuild deletes the objects, the image and the map first: a source that no longer compiles
// then has no object left, where a plain build keeps the last good one.
TEST_F(BuildE2eTest, RebuildRemovesTheOutputsFirst) {
    BuildOk();
    project.Write("src\\other.c", "int other(void) { return nothing; }\n");
    project.Touch("src\\other.c");
    EXPECT_EQ(project.Build().status, 1);
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\other.o")));
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\demo.elf")));

    LodestarResult result = project.Rebuild();
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(CompiledIn(result.output), ElementsAre(".\\src\\startup.s", ".\\src\\main.c",
                                                       ".\\src\\util.c", ".\\src\\other.c"));
    EXPECT_THAT(project.FilesIn("Debug"),
                ElementsAre(".vexa_log", "compile_commands.json", "main.d", "main.o", "other.d",
                            "startup.lst", "startup.o", "util.d", "util.o"));
}

// A user's own Makefile: "EXTMK" hands the build to make, "clean" first on a rebuild.
TEST_F(BuildE2eTest, UsersOwnMakefileBuildsThroughMake) {
    project.Write("Makefile",
                  "all:\n\t@echo making all\n\tgcc -c -Iinc src/util.c -o util.o\n"
                  "clean:\n\t@echo cleaning\n\trm -f util.o\n");
    project.Set("config", "EXTMK", "1");
    project.Set("config", "mk", ".\\Makefile");
    LodestarResult result = project.Rebuild();
    EXPECT_EQ(result.status, 0) << result;
    Strings lines = LinesOf(result.output);
    EXPECT_THAT(lines, ElementsAre("cleaning", "rm -f util.o", "making all",
                                   "gcc -c -Iinc src/util.c -o util.o", "",
                                   "Result: 0 Error(s),0 Warning(s)."));
    EXPECT_TRUE(platform::IsFile(project.InProject("util.o")));
    EXPECT_FALSE(platform::PathExists(project.InProject("Debug\\util.o")));

    // make's errors are counted, and lodestar's exit status says that there were some.
    project.Write("Makefile", "all:\n\tgcc -c src/none.c -o none.o\n");
    result = project.Build();
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_THAT(LinesOf(result.output).back(), StartsWith("Result: ")) << result;
    EXPECT_THAT(LinesOf(result.output).back(), Not(HasSubstr("Result: 0 Error(s)"))) << result;
}

// Clean deletes objects, image and map; listings, HEX, EEPROM and dependency files, the
// compile database and the command log stay.
TEST_F(BuildE2eTest, CleanLeavesListingsConversionsAndDependencyFiles) {
    project.Set("config/VEXA_Output", "OutHex", "1");
    BuildOk();
    Strings built = project.FilesIn("Debug");
    EXPECT_THAT(built, IsSupersetOf({"demo.elf", "demo.hex", "demo.eep", "demo.map", "main.o",
                                     "main.d", "startup.o", "startup.lst"}));
    LodestarResult result = project.Run({"clean"});
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_EQ(result.output, "");
    EXPECT_THAT(project.FilesIn("Debug"),
                ElementsAre(".vexa_log", "compile_commands.json", "demo.eep", "demo.hex", "main.d",
                            "other.d", "startup.lst", "util.d"));
}

// Ctrl-C while the third of five files compiles (sent by its "BfC" command to the host): that
// file is finished, the build ends before the fourth with status 130 and a line that says it was
// stopped, nothing is linked and the configuration keeps its flags.
TEST(BuildE2eStop, InterruptDuringTheThirdOfFiveFilesStopsAfterIt) {
    E2eProject project;
    for (int i = 1; i <= 5; ++i) {
        std::string name = "src\\f" + std::to_string(i) + ".c";
        project.Write(name, "int f" + std::to_string(i) + "(void) { return 0; }\n" +
                                (i == 1 ? "void _start(void) {}\n" : ""));
        project.Add(name);
    }
    std::string count = platform::NativePath(project.InProject("bfc.count"));
    project.Set("config/VEXA_User", "BfC",
                "1,<echo x | tee -a '" + count + "'; test $(wc -l < '" + count +
                    "') -eq 3 && kill -INT $PPID; true>#0,<>");
    project.Set("config", "cModify", "1");
    project.Set("config", "linkModify", "1");

    LodestarResult result = project.Build();
    EXPECT_EQ(result.status, 130) << result;
    EXPECT_THAT(LinesOf(result.output), Contains("lodestar: the build was stopped (Ctrl-C)"));
    EXPECT_THAT(CompiledIn(result.output),
                ElementsAre(".\\src\\f1.c", ".\\src\\f2.c", ".\\src\\f3.c"));
    EXPECT_THAT(LinesOf(result.output), Not(Contains("Linking...")));
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\f3.o"))) << "the third file finished";
    EXPECT_FALSE(platform::PathExists(project.InProject("Debug\\f4.o")));
    EXPECT_EQ(project.Get("config", "linkModify"), "1");
    EXPECT_EQ(project.Get("config", "cModify"), "1");
}

// One file through the host's compile command, and a file that is no source.
// A file's own assembler section whose "no warnings" box is undetermined takes the
// configuration's: the assembler then warns of nothing. The page stores 2 for that state, older
// projects 3.
TEST_F(BuildE2eTest, AFilesUndeterminedNoWarningsBoxInheritsTheConfigurations) {
    project.Write("src\\startup.s",
                  "\t.text\n\t.globl _start\n_start:\n\t.warning \"careful\"\n\t.long 0\n");
    project.Set("config/VEXA_AsmParam", "Code", "0,0,0,1");
    for (const char* code : {"2,2,2,2", "2,2,2,3"}) {
        project.Set("file:.\\src\\startup.s/VEXA_AsmParam", "Code", code);
        LodestarResult result = project.Rebuild();
        EXPECT_EQ(result.status, 0) << result;
        EXPECT_THAT(result.output, Not(HasSubstr("careful"))) << code;
        EXPECT_EQ(LinesOf(result.output).back(),
                  ".\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).")
            << code << "\n"
            << result;
    }
    // Its own value holds.
    project.Set("file:.\\src\\startup.s/VEXA_AsmParam", "Code", "2,2,2,0");
    LodestarResult result = project.Rebuild();
    EXPECT_THAT(LinesOf(result.output),
                Contains(project.InProject("src\\startup.s") + "(4): Warning: careful"))
        << result;
}

TEST_F(BuildE2eTest, CompileCommandCompilesOneFile) {
    LodestarResult result = project.Run({"compile", ".\\src\\util.c"});
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_THAT(LinesOf(result.output), ElementsAre("Compiling \".\\src\\util.c\" ...",
                                                    "Result: 0 Error(s),0 Warning(s)."));
    EXPECT_TRUE(platform::IsFile(project.InProject("Debug\\util.o")));
    EXPECT_FALSE(platform::PathExists(project.InProject("Debug\\main.o")));

    project.Add("inc\\a.h");
    result = project.Run({"compile", ".\\inc\\a.h"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.output, HasSubstr("不能编译该文件，请确保该文件为源代码文件"));
    EXPECT_THAT(result.output, Not(HasSubstr("Compiling")));
}

}  // namespace

namespace {

// At a terminal a build that compiled ends with the summary line; piped, its output is as it has
// always been, even when the environment asks for the line.
TEST_F(BuildE2eTest, TheSummaryLineIsForTheTerminalOnly) {
    platform_test::ScopedEnv asked("VEXA_BUILD_SUMMARY", "1");
    const std::string piped = BuildOk();
    EXPECT_THAT(piped, Not(HasSubstr("compiled in")));

    // util-linux's script gives lodestar a terminal of its own.
    // The shell that script runs reads its own quoting.
    auto shellQuoted = [](const std::string& text) {
        std::string quoted = "'";
        for (char c : text) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return quoted + "'";
    };
    const std::string command = shellQuoted(platform::NativePath(LodestarProgram())) + " " +
                                shellQuoted(platform::NativePath(project.InProject("demo.prj"))) +
                                " rebuild";
    platform::ProcessResult run =
        platform::RunCaptured("script -qec " + platform::QuoteArgument(command) + " /dev/null",
                              platform::NativePath(project.Folder()), 1 << 20);
    if (!run.started) {
        GTEST_SKIP() << "no script(1) on this machine";
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Strings lines = LinesOf(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), MatchesRegex("[0-9]+ files? compiled in [0-9.]+ m?s \\(slowest: .*, "
                                           "[0-9.]+ m?s\\)\r?"));
}

}  // namespace
