// Compiling one source, as the project build does for each file and as the host's "compile"
// entry does for the file the user picked.
#include "builder/fake_build_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class CompileFileTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        main = Source("src\\main.c");
        Open();
    }

    int Compile(ProjectElement* file) {
        host.output.clear();
        tools.calls.clear();
        messages.clear();
        return table->CompileFile(file);
    }

    ProjectElement* main;
};

// The result line appears when something was counted or the tool printed nothing at all.
TEST_F(CompileFileTest, ResultLineFollowsCountsOrSilence) {
    struct Case {
        const char* printed;
        int exitCode;
        const char* resultLine;
    };
    for (const Case& c : {
             Case{"", 0, "Result: 0 Error(s),0 Warning(s).\r\n"},
             Case{"note: nothing to say\n", 0, nullptr},
             Case{"src\\main.c:2: warning: w\n", 0, "Result: 0 Error(s),1 Warning(s).\r\n"},
             Case{"src\\main.c:2: error: e\nsrc\\main.c:3: warning: w\n", 1,
                  "Result: 1 Error(s),1 Warning(s).\r\n"},
             // A failure that the output does not show is an error all the same.
             Case{"src\\main.c:2: warning: w\n", 1, "Result: 1 Error(s),1 Warning(s).\r\n"},
         }) {
        tools.compiles["src\\main.c"].output = c.printed;
        tools.compiles["src\\main.c"].exitCode = c.exitCode;
        EXPECT_EQ(Compile(main), 1);
        ASSERT_GE(host.output.size(), 2u);
        EXPECT_EQ(host.output[0], "Compiling \"src\\main.c\" ...\r\n");
        if (c.resultLine != nullptr) {
            EXPECT_EQ(host.output.back(), c.resultLine) << c.printed;
            // One result line, after the line that names a failure the output does not show.
            const bool unshown =
                c.exitCode != 0 && std::string(c.printed).find("error") == std::string::npos;
            EXPECT_EQ(host.output.size(), unshown ? 4u : 3u) << c.printed;
        } else {
            EXPECT_EQ(host.output.size(), 2u) << c.printed;
        }
    }
}

TEST_F(CompileFileTest, RefusesFilesThatAreNoSourcesAndAMissingToolchain) {
    ProjectElement* header = Source("src\\main.h");
    EXPECT_EQ(Compile(header), 0);
    EXPECT_THAT(messages, ElementsAre("不能编译该文件，请确保该文件为源代码文件"));
    EXPECT_EQ(Compile(nullptr), 0);
    config().toolchainPresent = 0;
    EXPECT_EQ(Compile(main), 0);
    EXPECT_THAT(messages, ElementsAre(kToolchainMissingMessage));
    EXPECT_THAT(host.output, IsEmpty());
    EXPECT_THAT(tools.calls, IsEmpty());
}

// One file's compile runs its "BfC" commands after its line and before the compiler, and neither
// uses nor clears the modified flags nor runs "BfB" or "AfB".
TEST_F(CompileFileTest, RunsBfCBeforeTheCompilerAndLeavesFlagsAndOtherCommandsAlone) {
    ProjectElement* user = debug->FindChild("VEXA_User");
    user->SetAttribute("BfB", "1,<before build>#0,<>");
    user->SetAttribute("BfC", "1,<before compile>#0,<>");
    user->SetAttribute("AfB", "1,<after build>#0,<>");
    tools.userCommands["before compile"].output = "ran\r\n";
    main->SetAttributeInt("cModify", 1);
    EXPECT_EQ(Compile(main), 1);
    ASSERT_EQ(tools.calls.size(), 2u);
    EXPECT_EQ(tools.calls[0].commandLine, "\"before compile\"");
    EXPECT_EQ(tools.calls[1].tool, "gcc");
    EXPECT_THAT(host.output, ElementsAre("Compiling \"src\\main.c\" ...\r\n",
                                         "User Command #1:before compile\r\n", "ran\r\n", "",
                                         "Result: 0 Error(s),0 Warning(s).\r\n"));
    EXPECT_EQ(Flag(main, "cModify"), 1);
}

// Objects go to the folder of the output path, one level made when missing; the object's name is
// the source's name up to its last dot followed by "o".
TEST_F(CompileFileTest, ObjectGoesIntoTheOutputPathsFolderUnderTheSourcesName) {
    ProjectElement* util = Source("src\\util.c");
    OutputSection(debug)->SetAttribute("OutName", "1,.\\Release\\fw");
    ASSERT_FALSE(platform::PathExists(InProject("Release")));
    EXPECT_EQ(Compile(util), 1);
    ASSERT_EQ(tools.calls.size(), 1u);
    EXPECT_THAT(tools.calls[0].commandLine,
                HasSubstr(" \"src\\util.c\" -o \"" + InProject("Release\\util.o") + "\""));
    EXPECT_EQ(tools.calls[0].folder, host.folder);
    EXPECT_TRUE(platform::IsFile(InProject("Release\\util.o")));

    // Without a comma the folder is named after the configuration.
    OutputSection(debug)->SetAttribute("OutName", "nocomma");
    EXPECT_EQ(Compile(util), 1);
    EXPECT_THAT(tools.calls[0].commandLine, HasSubstr("-o \"" + InProject("Debug\\util.o") + "\""));

    ProjectElement* bare = Source("src\\makefile");
    bare->SetAttributeInt("FileType", 1);
    EXPECT_EQ(Compile(bare), 1);
    EXPECT_THAT(tools.calls[0].commandLine, HasSubstr("-o \"" + InProject("Debug\\o") + "\""));
}

TEST_F(CompileFileTest, AssemblerSourcesUseTheAssemblerAndTheirOwnLine) {
    ProjectElement* startup = Source("src\\startup.s");
    EXPECT_EQ(Compile(startup), 1);
    ASSERT_EQ(tools.calls.size(), 1u);
    EXPECT_EQ(tools.calls[0].tool, "as");
    EXPECT_EQ(host.output[0], "Assembling src\\startup.s ...\r\n");
}

// A file's own section is the one its options start from; the configuration's is used only by
// files without one.
TEST_F(CompileFileTest, FilesOwnSectionIsUsedInsteadOfTheConfigurations) {
    ProjectElement* own = debug->FindChild("VEXA_CParam")->Clone();
    own->SetAttribute("Opt", "2");
    ProjectElement* util = Source("src\\util.c");
    util->AppendChild(own);
    EXPECT_EQ(Compile(util), 1);
    EXPECT_THAT(tools.calls[0].commandLine, HasSubstr(" -O2 "));
    EXPECT_THAT(tools.calls[0].commandLine, Not(HasSubstr(" -O0 ")));
    EXPECT_EQ(Compile(main), 1);
    EXPECT_THAT(tools.calls[0].commandLine, HasSubstr(" -O0 "));
}

// The dependency file the compiler leaves is read at once, so the host can store the source's
// prerequisites.
TEST_F(CompileFileTest, PrerequisitesAreRecordedAfterTheCompile) {
    WriteFile("inc\\a.h", "\n");
    tools.compiles["src\\main.c"].headers = {"inc\\a.h"};
    EXPECT_EQ(Compile(main), 1);
    EXPECT_THAT(TheApp().build.headers[InProject("src\\main.c")], ElementsAre("inc\\a.h"));
}

}  // namespace
