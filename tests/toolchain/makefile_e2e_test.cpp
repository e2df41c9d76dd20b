// The Makefile of `lodestar PROJECT makefile` run by the system's GNU make, outside lodestar, on
// the example projects: make builds the image that the build builds, follows the headers, has
// nothing to do a second time, and its clean removes exactly what it made. Every run has the
// listings of the compiler and the assembler on, and no run may change a file that was there
// before make ran: above all, no source.
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr platform::FileTime kOld{130000000000000000};
constexpr std::int64_t kTenSeconds = 100000000;

// A header of the project and the objects of the sources that include it, paths with "/".
struct HeaderCase {
    const char* header;
    Strings dependents;
};

// An example project as make builds it.
struct MakeProject {
    const char* name;     // the test's name
    const char* example;  // its folder below examples/
    const char* project;  // its project file
    Strings builtFirst;   // the projects whose outputs it links, built by lodestar first
    const char* image;    // the HEX file that lodestar's build writes
    const char* made;     // the HEX file that make writes
    std::vector<HeaderCase> headers;
};

std::ostream& operator<<(std::ostream& stream, const MakeProject& project) {
    return stream << project.name;
}

// The files of a folder tree by their relative path ("src/main.c"): their bytes or their times.
using Contents = std::map<std::string, std::string>;
using Times = std::map<std::string, platform::FileTime>;

template <typename Visit>
void EachFile(const std::string& folder, const std::string& relative, Visit visit) {
    for (const std::string& name : platform::ListFolder(folder)) {
        const std::string path = folder + "\\" + name;
        const std::string inner = relative.empty() ? name : relative + "/" + name;
        if (platform::IsFolder(path)) {
            EachFile(path, inner, visit);
        } else {
            visit(path, inner);
        }
    }
}

Contents ContentsOf(const std::string& folder) {
    Contents files;
    EachFile(folder, "", [&](const std::string& path, const std::string& relative) {
        EXPECT_TRUE(platform::ReadWholeFile(path, files[relative])) << relative;
    });
    return files;
}

Times TimesOf(const std::string& folder) {
    Times times;
    EachFile(folder, "", [&](const std::string& path, const std::string& relative) {
        times[relative] = platform::LastWriteTime(path).value_or(platform::FileTime{});
    });
    return times;
}

// Gives every file of the tree the same old time, as a checkout leaves it.
void AgeAll(const std::string& folder) {
    EachFile(folder, "", [](const std::string& path, const std::string& relative) {
        EXPECT_TRUE(platform::SetLastWriteTime(path, kOld)) << relative;
    });
}

std::string InFolder(const std::string& folder, std::string relative) {
    for (char& c : relative) {
        c = c == '/' ? '\\' : c;
    }
    return folder + "\\" + relative;
}

std::string FileText(const std::string& path) {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
    return text;
}

struct MakeRun {
    int status = -1;
    std::string output;
};

std::ostream& operator<<(std::ostream& stream, const MakeRun& run) {
    return stream << "make: status " << run.status << ", output:\n" << run.output;
}

class MakefileE2eTest : public testing::TestWithParam<MakeProject> {
protected:
    // The example in a scratch folder, built by lodestar with both listings on, and the Makefile
    // of `lodestar PROJECT makefile` beside the project file; before: the tree then.
    void SetUp() override {
        CopyTree(ExamplesFolder() + "\\" + GetParam().example, folder);
        AgeAll(folder);
        for (const char* section : {"config/VEXA_CParam", "config/VEXA_AsmParam"}) {
            LodestarResult set = Lodestar(GetParam().project, {"set", section, "List", "1"});
            ASSERT_EQ(set.status, 0) << set;
        }
        for (const std::string& first : GetParam().builtFirst) {
            LodestarResult built = Lodestar(first, {"build"});
            ASSERT_EQ(built.status, 0) << first << "\n" << built;
        }
        LodestarResult built = Lodestar(GetParam().project, {"build"});
        ASSERT_EQ(built.status, 0) << built;
        LodestarResult written = Lodestar(GetParam().project, {"makefile"});
        ASSERT_EQ(written.status, 0) << written;
        ASSERT_THAT(written.output, IsEmpty());
        AgeAll(folder);
        before = ContentsOf(folder);
        ASSERT_EQ(before.count("Makefile"), 1u);
    }

    LodestarResult Lodestar(const std::string& project, const Strings& arguments) const {
        Strings all{platform::NativePath(InFolder(folder, project))};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return runner.RunRaw(all);
    }

    // GNU make in the project folder, as a user runs it there.
    MakeRun Make(const std::string& arguments) const {
        platform::ProcessResult run = platform::RunCaptured("make " + arguments, folder, 1 << 24);
        EXPECT_TRUE(run.started) << "make " << arguments;
        return {run.started ? static_cast<int>(run.exitCode) : -1, run.output};
    }

    void MakeOk(const std::string& arguments) const {
        MakeRun run = Make(arguments);
        ASSERT_EQ(run.status, 0) << run;
    }

    // The files of before whose bytes are no longer the same, or that are gone.
    Strings ChangedSinceBefore() const {
        const Contents now = ContentsOf(folder);
        Strings changed;
        for (const auto& [name, bytes] : before) {
            auto found = now.find(name);
            if (found == now.end() || found->second != bytes) {
                changed.push_back(name);
            }
        }
        return changed;
    }

    // No variable of a make that runs this test reaches the make that it starts.
    platform_test::ScopedEnv makeFlags{"MAKEFLAGS", std::nullopt};
    platform_test::ScopedEnv makeLevel{"MAKELEVEL", std::nullopt};
    LodestarRunner runner;
    const std::string folder = runner.Folder().Inside("project");
    Contents before;
};

TEST_P(MakefileE2eTest, MakeBuildsTheHexThatTheBuildBuilds) {
    MakeOk("-j");
    const std::string image = FileText(InFolder(folder, GetParam().image));
    ASSERT_THAT(image, ::testing::StartsWith(":"));
    EXPECT_EQ(FileText(InFolder(folder, GetParam().made)), image);
}

// The listings are named after the objects, so no rule writes over a source, nor over anything
// else that was there before make.
TEST_P(MakefileE2eTest, MakeChangesNoFileThatWasThere) {
    MakeOk("-j");
    EXPECT_THAT(ChangedSinceBefore(), IsEmpty());
    const Contents now = ContentsOf(folder);
    std::size_t listings = 0;
    for (const auto& [name, bytes] : now) {
        listings += before.count(name) == 0 && name.ends_with(".lst") ? 1 : 0;
    }
    EXPECT_GT(listings, 0u) << "make wrote the listings";
}

TEST_P(MakefileE2eTest, ASecondMakeHasNothingToDo) {
    MakeOk("-j");
    EXPECT_EQ(Make("-q").status, 0) << "make -q: everything is up to date";
    const Times made = TimesOf(folder);
    MakeOk("-j");
    Strings written;
    for (const auto& [name, time] : TimesOf(folder)) {
        auto found = made.find(name);
        if (found == made.end() || found->second != time) {
            written.push_back(name);
        }
    }
    EXPECT_THAT(written, IsEmpty()) << "the second make wrote them";
}

// The dependency files of the compiles are read: make remakes exactly the objects of the sources
// that include the header, and links again.
TEST_P(MakefileE2eTest, TouchingAHeaderRemakesExactlyTheObjectsThatDependOnIt) {
    MakeOk("-j");
    for (const HeaderCase& c : GetParam().headers) {
        AgeAll(folder);
        ASSERT_TRUE(platform::SetLastWriteTime(InFolder(folder, c.header),
                                               platform::FileTime{kOld.ticks + kTenSeconds}));
        ASSERT_NE(Make("-q").status, 0) << c.header << ": make -q sees work to do";
        MakeOk("-j");
        Strings remade;
        bool linked = false;
        for (const auto& [name, time] : TimesOf(folder)) {
            if (time.ticks > kOld.ticks + kTenSeconds) {
                remade.push_back(name);
            }
        }
        Strings objects;
        for (const std::string& name : remade) {
            if (name.ends_with(".o")) {
                objects.push_back(name);
            }
            linked = linked || name.ends_with(".elf");
        }
        EXPECT_THAT(objects, ElementsAreArray(c.dependents)) << c.header;
        EXPECT_TRUE(linked) << c.header;
        EXPECT_EQ(Make("-q").status, 0) << c.header << ": up to date again";
    }
}

// clean removes every object, dependency file, listing, image, conversion and map that make
// wrote, and nothing that was there before: the tree is again the one make started from.
TEST_P(MakefileE2eTest, CleanRemovesWhatMakeMadeAndNothingElse) {
    MakeOk("-j");
    ASSERT_GT(ContentsOf(folder).size(), before.size());
    MakeOk("clean");
    const Contents after = ContentsOf(folder);
    Strings left;
    for (const auto& [name, bytes] : after) {
        if (before.count(name) == 0) {
            left.push_back(name);
        }
    }
    EXPECT_THAT(left, IsEmpty()) << "make clean left what make made";
    EXPECT_THAT(ChangedSinceBefore(), IsEmpty()) << "make clean removed or changed";
}

// A project of another toolchain is one more row: its project file names the toolchain, and the
// staged host holds that toolchain's shim.
const MakeProject kProjects[] = {
    {"Blinky",
     "blinky",
     "blinky.prj",
     {"ringbuf/ringbuf.prj"},
     "Debug/blinky.hex",
     "blinky.hex",
     {{"src/led.h", {"src/led.o", "src/main.o"}},
      {"src/board.h", {"src/led.o", "src/main.o"}},
      {"ringbuf/ringbuf.h", {"src/main.o"}}}},
    {"CortexM3",
     "cortex-m3",
     "cortex-m3.prj",
     {},
     "Debug/cortex-m3.hex",
     "cortex-m3.hex",
     {{"src/uptime.h", {"src/main.o", "src/uptime.o"}},
      {"src/board.h", {"src/main.o", "src/uptime.o"}}}},
};

INSTANTIATE_TEST_SUITE_P(Examples, MakefileE2eTest, testing::ValuesIn(kProjects),
                         [](const testing::TestParamInfo<MakeProject>& info) {
                             return std::string(info.param.name);
                         });

// The options that once wrote commands into the Makefile, end to end: lodestar's Makefile (the
// system's form) and the build's ("OutMK", the host's form) run by GNU make. make -n shows the
// compile and nothing else, the default goal stays "all", and no command of an option runs, at
// make -n nor at a make of the object.
struct InjectionCase {
    const char* name;
    const char* section;  // the element of the option
    const char* key;
    const char* value;
    bool hostWritten;  // whether the build writes its Makefile: "$" and "`" leave it unwritten
};

std::ostream& operator<<(std::ostream& stream, const InjectionCase& c) {
    return stream << c.name;
}

class MakefileInjectionE2eTest : public testing::TestWithParam<InjectionCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::WriteWholeFile(runner.Folder().Inside("main.c"),
                                             "int main(void){return 0;}\n"));
        ASSERT_TRUE(platform::WriteWholeFile(runner.Folder().Inside("start.S"), "nop\n"));
        runner.Ok({"new", "Debug"});
        runner.Ok({"group", "add", "S"});
        runner.Ok({"file", "add", "main.c", "--group", "S"});
        runner.Ok({"file", "add", "start.S", "--group", "S"});
        // Unchecked: a project file edited by hand may hold what set refuses.
        runner.Ok({"set", "--raw", GetParam().section, GetParam().key, GetParam().value});
    }

    MakeRun Make(const std::string& arguments) const {
        platform::ProcessResult run =
            platform::RunCaptured("make " + arguments, runner.Folder().Inside(""), 1 << 24);
        EXPECT_TRUE(run.started) << "make " << arguments;
        return {run.started ? static_cast<int>(run.exitCode) : -1, run.output};
    }

    // No file of the options' commands is there.
    void ExpectNothingRan(const std::string& when) const {
        for (const std::string& name : platform::ListFolder(runner.Folder().Inside(""))) {
            EXPECT_FALSE(name.starts_with("PWNED")) << when << ": " << name;
        }
    }

    // make -n for the object: one command, the tool's; the default goal is "all".
    void ExpectOnlyTheCompile(const std::string& tool) const {
        const MakeRun dry = Make("-n main.o");
        ExpectNothingRan("make -n main.o");
        EXPECT_EQ(std::count(dry.output.begin(), dry.output.end(), '\n'), 1) << dry;
        EXPECT_THAT(dry.output, ::testing::StartsWith(tool)) << dry;
        EXPECT_THAT(dry.output, ::testing::HasSubstr("mcore-elf-gcc.exe -c ")) << dry;
        const MakeRun database = Make("-n -p -q");
        ExpectNothingRan("make -n -p");
        EXPECT_THAT(database.output, ::testing::HasSubstr("\n.DEFAULT_GOAL := all\n")) << database;
        Make("main.o");
        ExpectNothingRan("make main.o");
    }

    platform_test::ScopedEnv makeFlags{"MAKEFLAGS", std::nullopt};
    platform_test::ScopedEnv makeLevel{"MAKELEVEL", std::nullopt};
    LodestarRunner runner;
};

TEST_P(MakefileInjectionE2eTest, TheSystemsFormRunsNothingOfAnOption) {
    LodestarResult written = runner.Run({"makefile"});
    ASSERT_EQ(written.status, 0) << written;
    ExpectOnlyTheCompile("/");
}

TEST_P(MakefileInjectionE2eTest, TheBuildsFormRunsNothingOfAnOption) {
    runner.Ok({"set", "config/VEXA_Output", "OutMK", "1"});
    LodestarResult built = runner.Run({"build"});
    const bool written = platform::PathExists(runner.Folder().Inside("Makefile"));
    ASSERT_EQ(written, GetParam().hostWritten) << built;
    if (!written) {
        EXPECT_TRUE(Says(built, "Makefile not written")) << built;
        return;
    }
    ExpectOnlyTheCompile("Z:\\");
}

const InjectionCase kInjections[] = {
    {"CMiscLinesAndShell", "config/VEXA_CParam", "Misc",
     "-O2\nX := $(shell touch PWNED)\nevil:\n\ttouch PWNED2", false},
    {"CMiscRuleOnly", "config/VEXA_CParam", "Misc", "-O2\r\nevil:\r\n\ttouch PWNED2", true},
    {"CMiscShell", "config/VEXA_CParam", "Misc", "-O2;touch PWNED4&touch PWNED5|cat", true},
    {"CDefBackquotes", "config/VEXA_CParam", "Def", "X=`touch$${IFS}PWNED3`", false},
    {"CDefComment", "config/VEXA_CParam", "Def", "X=1#\nevil:\n\ttouch PWNED6", true},
    {"AsmMisc", "config/VEXA_AsmParam", "Misc", "\nall:\n\ttouch PWNED7", true},
    {"LinkerMisc", "config/VEXA_Linker", "Misc", "$(shell touch PWNED8)", false},
    {"LinkerMiscEnd", "config/VEXA_Linker", "Misc_end", "\n$(shell touch PWNED9)\n", false},
    {"LinkerEntry", "config/VEXA_Linker", "Seg", "main\nevil:\n\ttouch PWNED10", true},
    {"OutputFolder", "config/VEXA_Output", "OutName", "1,.\\Debug\nevil:\n\ttouch PWNED11\n\\demo",
     true},
};

INSTANTIATE_TEST_SUITE_P(Options, MakefileInjectionE2eTest, testing::ValuesIn(kInjections),
                         [](const testing::TestParamInfo<InjectionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
