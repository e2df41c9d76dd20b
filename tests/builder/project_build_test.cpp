// The project build with fake tools: which sources it compiles and why, what it links, the
// modified flags it leaves behind, and a stop between two files.
#include "builder/fake_build_fixture.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;
using Strings = std::vector<std::string>;

// Compared as a whole string, so the project name, the target name and the closing "\r\n" all
// count. It is the first entry of a build's output.
constexpr const char* kBanner = "---------- Build Project: demo, Target: Debug ----------\r\n";

// startup.s in the group "Startup", main.c including a.h and b.h, util.c including b.h.
class ProjectBuildTest : public FakeBuildTest {
protected:
    // The base SetUp must run first, since host, table and tools are used right after it. A group
    // is announced to the table before a file is put into it. The order of the Source calls is the
    // order in which BuildAll expects the compiles, and Open comes last, once the tree and the
    // fake replies are complete.
    void SetUp() override {
        FakeBuildTest::SetUp();
        startupGroup = host.AddGroup("Startup");
        table->ElementCreated(startupGroup);
        startup = Source("src\\startup.s", startupGroup);
        main = Source("src\\main.c");
        util = Source("src\\util.c");
        WriteFile("inc\\a.h", "\n");
        WriteFile("inc\\b.h", "\n");
        // b.h is shared and a.h is not, so a test can tell "the sources that include this header"
        // from "every C source".
        tools.compiles["src\\main.c"].headers = {"inc\\a.h", "inc\\b.h"};
        tools.compiles["src\\util.c"].headers = {"inc\\b.h"};
        Open();
    }

    // The first build, which compiles everything.
    void BuildAll() {
        // A failing ASSERT leaves only this helper, not the test that called it. The return value
        // 1 stands for success, 0 for a failed, refused or stopped build.
        ASSERT_EQ(Build(), 1) << Output();
        ASSERT_THAT(tools.Compiled(), ElementsAre("src\\startup.s", "src\\main.c", "src\\util.c"));
    }

    ProjectElement* startupGroup;
    ProjectElement* startup;
    ProjectElement* main;
    ProjectElement* util;
};

TEST_F(ProjectBuildTest, FirstBuildCompilesEverySourceInOrderAndLinksTheirObjects) {
    BuildAll();
    std::vector<ToolCall> links = tools.CallsOf("ld");
    ASSERT_EQ(links.size(), 1u);
    // One joined string checks three things at once: each object is given by its full quoted path,
    // the order is that of the compiles, and nothing stands between them.
    std::string objects = "\"" + InProject("Debug\\startup.o") + "\" \"" +
                          InProject("Debug\\main.o") + "\" \"" + InProject("Debug\\util.o") + "\"";
    EXPECT_THAT(links[0].commandLine, HasSubstr(objects));
    EXPECT_EQ(links[0].folder, host.folder);
    EXPECT_EQ(host.output.front(), kBanner);
    EXPECT_THAT(host.output, testing::Contains("Assembling src\\startup.s ...\r\n"));
    EXPECT_THAT(host.output, testing::Contains("Compiling \"src\\util.c\" ...\r\n"));
    EXPECT_EQ(host.output.back(), "\r\n.\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).\r\n");
    // A link that succeeded leaves nothing due. The value 1 here would make the next build link
    // again without any change.
    EXPECT_EQ(Flag(debug, "linkModify"), 0);
}

// The line that sums a build up, when the host asks for it: after the result line, and only for
// a build that compiled anything.
TEST_F(ProjectBuildTest, ABuildThatCompiledSaysHowManyFilesAndTheSlowestWhenAsked) {
    {
        // The variable is set for this block only; the rebuild after the block runs without it.
        platform_test::ScopedEnv asked("VEXA_BUILD_SUMMARY", "1");
        BuildAll();
        // A pattern that the simple regular expressions of the Windows build read as well.
        EXPECT_THAT(host.output.back(),
                    MatchesRegex("3 files compiled in .* \\(slowest: src\\\\.*, .*\\)\r\n"));
        host.output.clear();
        // Nothing is due in this build, so the summary stays away although the variable is still
        // set.
        EXPECT_EQ(Build(), 1);
        EXPECT_THAT(Output(), Not(HasSubstr("compiled in")));
    }
    host.output.clear();
    // The argument 1 asks for a rebuild, which compiles all three files. The missing summary can
    // therefore only come from the variable being gone.
    EXPECT_EQ(Build(1), 1);
    EXPECT_THAT(Output(), Not(HasSubstr("compiled in")));
}

TEST_F(ProjectBuildTest, UpToDateProjectStartsNoToolAndPrintsOnlyTheBannerAndBfB) {
    BuildAll();
    EXPECT_EQ(Build(), 1);
    // The lists hold the latest build only: neither the output of BuildAll nor its tool calls are
    // left in them.
    EXPECT_THAT(host.output, ElementsAre(kBanner));
    EXPECT_THAT(tools.calls, IsEmpty());

    // Entries are split by '#', and each is a flag, a comma and a command in angle brackets.
    // "1,<echo one>" runs and is announced as #1; "0,<echo two>" is off and leaves no trace in the
    // output or the calls.
    debug->FindChild("VEXA_User")->SetAttribute("BfB", "1,<echo one>#0,<echo two>");
    tools.userCommands["echo one"].output = "one\r\n";
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(host.output, ElementsAre(kBanner, "User Command #1:echo one\r\n", "one\r\n"));
    ASSERT_EQ(tools.calls.size(), 1u);
    EXPECT_EQ(tools.calls[0].commandLine, "\"echo one\"");
    // A user command is started with an empty folder, unlike ld, which gets the project folder.
    EXPECT_EQ(tools.calls[0].folder, "");
}

TEST_F(ProjectBuildTest, TouchingAHeaderRecompilesExactlyTheSourcesThatIncludeIt) {
    BuildAll();
    struct Case {
        const char* header;
        Strings compiled;
    };
    for (const Case& c :
         {Case{"inc\\a.h", {"src\\main.c"}}, Case{"inc\\b.h", {"src\\main.c", "src\\util.c"}}}) {
        // Only the header's time changes. The sources and objects stay as they were, so a compile
        // can only follow from the recorded includes; startup.s has none and appears in neither
        // list.
        Touch(c.header);
        EXPECT_EQ(Build(), 1) << c.header;
        EXPECT_THAT(tools.Compiled(), ElementsAreArray(c.compiled)) << c.header;
        EXPECT_EQ(tools.CallsOf("ld").size(), 1u) << c.header;
        // Puts the header back to an old time, so that the next pass has a single new header and
        // its result comes from that one alone.
        ASSERT_TRUE(platform::SetLastWriteTime(InProject(c.header), kOld));
    }
}

// A build reads each file's time once, but a header that a tool rewrites during the build is
// read afresh: main.c's check reads b.h, main.c's compile rewrites it, and util.c, which includes
// it, is compiled too.
TEST_F(ProjectBuildTest, AHeaderThatAToolRewritesDuringTheBuildIsReadAfresh) {
    BuildAll();
    // A flag makes main.c due, not a newer file. b.h is thus still old when main.c is checked, and
    // util.c has no reason to be compiled except the touch made inside main.c's compile.
    main->SetAttribute("cModify", "1");
    tools.compiles["src\\main.c"].during = [this] { Touch("inc\\b.h"); };
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c", "src\\util.c"));
}

TEST_F(ProjectBuildTest, SourceNewerThanItsObjectOrWithoutOneIsCompiled) {
    BuildAll();
    Touch("src\\util.c");
    // Two different reasons in one build: util.c is newer than its object, startup.s has no
    // object. The compiles still come in project order, and main.c, with neither reason, is left
    // out.
    ASSERT_TRUE(platform::RemoveFile(InProject("Debug\\startup.o")));
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\startup.s", "src\\util.c"));
}

// A configuration's flag compiles every source of its kind; sources of the other kind are due
// (the image is linked) but not compiled. Both flags are cleared after.
TEST_F(ProjectBuildTest, ConfigurationFlagCompilesEverySourceOfItsKindAndLinks) {
    BuildAll();
    struct Case {
        const char* flag;
        Strings compiled;
    };
    // With "asModify" only startup.s is compiled, yet ld runs once, just as it does for "cModify".
    for (const Case& c :
         {Case{"cModify", {"src\\main.c", "src\\util.c"}}, Case{"asModify", {"src\\startup.s"}}}) {
        debug->SetAttributeInt(c.flag, 1);
        // Set to 0 before each build, so that the count below belongs to this build. Clearing the
        // flags gives one announcement, not one for each flag.
        host.selfUpdates = 0;
        EXPECT_EQ(Build(), 1) << c.flag;
        EXPECT_THAT(tools.Compiled(), ElementsAreArray(c.compiled)) << c.flag;
        EXPECT_EQ(tools.CallsOf("ld").size(), 1u) << c.flag;
        EXPECT_EQ(Flag(debug, "cModify"), 0);
        EXPECT_EQ(Flag(debug, "asModify"), 0);
        EXPECT_EQ(Flag(debug, "linkModify"), 0);
        EXPECT_EQ(host.selfUpdates, 1) << "the configuration is announced as changed";
    }
    // One more build shows that no flag survived the loop: not even ld is started.
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.calls, IsEmpty());
}

TEST_F(ProjectBuildTest, FilesOwnFlagCompilesItAndIsClearedEvenWhenTheCompileFails) {
    BuildAll();
    // The flag is the only reason for this compile, since no file was touched or removed.
    util->SetAttributeInt("cModify", 1);
    tools.compiles["src\\util.c"].output = "src\\util.c:2: error: broken\n";
    tools.compiles["src\\util.c"].exitCode = 1;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\util.c"));
    // The file's own flag goes once the file had its turn, whatever the result. What keeps the
    // project due after the failure is "linkModify" of the configuration, which is now 1.
    EXPECT_EQ(Flag(util, "cModify"), 0);
    EXPECT_EQ(Flag(debug, "linkModify"), 1);
}

TEST_F(ProjectBuildTest, GroupFlagOfTheFilesKindCompilesItsFilesAndIsClearedAfter) {
    BuildAll();
    // A group below the group: the flag of any group above a file counts.
    ProjectElement* inner = host.AddGroup("Inner", startupGroup);
    table->ElementCreated(inner);
    ProjectElement* vectors = Source("src\\vectors.s", inner);
    (void)vectors;
    // Without this build the missing object of vectors.s would be a second reason for its compile
    // below, and the group flag would prove nothing.
    ASSERT_EQ(Build(), 1);  // the new file's first compile

    // Set on the outer group only: it reaches startup.s directly and vectors.s through "Inner".
    startupGroup->SetAttributeInt("asModify", 1);
    inner->SetAttributeInt("cModify", 1);  // not the kind of its file: no effect
    host.selfUpdates = 0;
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\startup.s", "src\\vectors.s"));
    // Both kinds of flag are cleared on both groups, also the "cModify" of "Inner" that caused no
    // compile.
    for (const ProjectElement* group : {startupGroup, inner}) {
        EXPECT_EQ(Flag(group, "asModify"), 0);
        EXPECT_EQ(Flag(group, "cModify"), 0);
    }
    // One announcement covers the changes to both groups.
    EXPECT_EQ(host.selfUpdates, 1);

    // The same flag by itself. A configuration's flag of the other kind still leads to a link, but
    // a group's does not: no tool starts, and the flag is cleared all the same.
    inner->SetAttributeInt("cModify", 1);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.calls, IsEmpty()) << "a flag of the other kind makes nothing due";
    EXPECT_EQ(Flag(inner, "cModify"), 0);
}

// "IncBld" of a file and of the groups above it: the first value other than 2 from the file up
// decides; a "VEXA_FileCfg" without the key excludes.
TEST_F(ProjectBuildTest, IncludeInBuildIsDecidedByTheFirstValueOtherThanTwoFromTheFileUp) {
    ProjectElement* libGroup = host.AddGroup("Lib");
    table->ElementCreated(libGroup);
    ProjectElement* lib = Source("src\\lib.c", libGroup);
    Open();
    // Two ways of having no value: kNone leaves out the "VEXA_FileCfg" element, which passes the
    // question upwards, while kWithoutKey adds the element without "IncBld", which excludes.
    constexpr const char* kNone = nullptr;
    constexpr const char* kWithoutKey = "";
    struct Case {
        const char* group;
        const char* file;
        bool included;
    };
    // Read each row from the file to the group. {"0", "1"}: the file's 1 decides, so it is built.
    // {"0", "2"}: the 2 passes the question on and the group's 0 excludes. {"2", "2"}: nobody
    // decides, so it is built. {"7", none}: of the values tried, only 0 excludes.
    const Case cases[] = {
        {kNone, kNone, true},      {"0", kNone, false}, {"0", "1", true},
        {"0", "2", false},         {"1", "0", false},   {"2", kNone, true},
        {"1", "2", true},          {"2", "2", true},    {kNone, kWithoutKey, false},
        {kWithoutKey, "2", false}, {"7", kNone, true},
    };
    auto place = [](ProjectElement* element, const char* value) {
        // The cases reuse the same two elements, so the settings of the previous case must go
        // first. The old element is detached before it is deleted, so that the tree keeps no
        // pointer to it.
        if (ProjectElement* old = element->FindChild("VEXA_FileCfg")) {
            element->DetachChild(old);
            ProjectElement::Delete(old);
        }
        if (value != nullptr) {
            ProjectElement* settings = ProjectElement::Create("VEXA_FileCfg");
            if (*value != '\0') {
                settings->SetAttribute("IncBld", value);
            }
            element->AppendChild(settings);
        }
    };
    for (const Case& c : cases) {
        std::string label = std::string("group ") + (c.group ? c.group : "none") + ", file " +
                            (c.file ? c.file : "none");
        place(libGroup, c.group);
        place(lib, c.file);
        // A rebuild, so that a missing compile of lib.c means "excluded" and cannot mean "up to
        // date".
        ASSERT_EQ(Build(1), 1) << label << "\n" << Output();
        Strings compiled = tools.Compiled();
        bool built = std::find(compiled.begin(), compiled.end(), "src\\lib.c") != compiled.end();
        EXPECT_EQ(built, c.included) << label;
        ASSERT_EQ(tools.CallsOf("ld").size(), 1u) << label;
        // An excluded file must be missing from the link as well, not just from the compiles.
        EXPECT_EQ(tools.CallsOf("ld")[0].commandLine.find("lib.o") != std::string::npos, c.included)
            << label;
    }
}

TEST_F(ProjectBuildTest, LibrariesAndObjectFilesJoinTheLinkListInFileOrder) {
    ProjectElement* library = NewFile("lib\\libdsp.a");
    // The leading ".\" matters: the object reaches ld as a full path without it, while the library
    // is passed as it is stored, relative to the project folder in which ld runs.
    ProjectElement* object = NewFile(".\\ext\\blob.obj");
    WriteFile("lib\\libdsp.a", "!<arch>\n");
    WriteFile("ext\\blob.obj", "o");
    // NewFile is given only a path, so the type follows from the extension.
    ASSERT_EQ(Flag(library, "FileType"), 10);
    ASSERT_EQ(Flag(object, "FileType"), 11);
    Open();
    ASSERT_EQ(Build(), 1) << Output();
    std::vector<ToolCall> links = tools.CallsOf("ld");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_THAT(links[0].commandLine,
                HasSubstr("\"" + InProject("Debug\\util.o") + "\" \"lib\\libdsp.a\" \"" +
                          InProject("ext\\blob.obj") + "\""));
}

TEST_F(ProjectBuildTest, RebuildRemovesTheOutputsBeforeTheFirstCompileThenCompilesAll) {
    BuildAll();
    Strings present;
    // startup.s is compiled first, so this hook sees the folder after the removal and before this
    // build has written anything. Were the outputs removed file by file, main.o and util.o would
    // still be found here.
    tools.compiles["src\\startup.s"].during = [&] {
        for (const char* output : {"Debug\\startup.o", "Debug\\main.o", "Debug\\util.o",
                                   "Debug\\demo.elf", "Debug\\demo.map", "Debug\\main.d"}) {
            if (platform::PathExists(InProject(output))) {
                present.push_back(output);
            }
        }
    };
    EXPECT_EQ(Build(1), 1);
    EXPECT_THAT(present, ElementsAre("Debug\\main.d")) << "dependency files stay";
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\startup.s", "src\\main.c", "src\\util.c"));
}

TEST_F(ProjectBuildTest, ACompileErrorSkipsTheLinkAndTheNextBuildCompilesAndLinksAgain) {
    BuildAll();
    // The missing object makes main.c the only file due.
    ASSERT_TRUE(platform::RemoveFile(InProject("Debug\\main.o")));
    CompileReply& reply = tools.compiles["src\\main.c"];
    reply.output = "src\\main.c:3: error: 'x' undeclared\n.\\src\\main.c:4: warning: unused\n";
    reply.exitCode = 1;
    // No object is written, so main.o is still missing afterwards and the next build has to
    // compile main.c again.
    reply.writesFiles = false;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c"));
    EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
    // The tool's ":3:" becomes "(3):". A path that starts with ".\" is also turned into a full
    // path below the project folder, while "src\main.c" stays relative.
    EXPECT_THAT(Output(), HasSubstr("src\\main.c(3): error: 'x' undeclared\n" + host.folder +
                                    "\\src\\main.c(4): warning: unused\n"));
    EXPECT_EQ(host.output.back(), "Result: 1 Error(s),1 Warning(s).\r\n");
    EXPECT_EQ(Flag(debug, "linkModify"), 1);

    // Replaces text, exit code and writesFiles in one step with the reply of util.c, which
    // succeeds. From here on main.c's reply names only b.h as a header.
    tools.compiles["src\\main.c"] = tools.compiles["src\\util.c"];
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.Compiled(), ElementsAre("src\\main.c"));
    EXPECT_EQ(tools.CallsOf("ld").size(), 1u);
    EXPECT_EQ(Flag(debug, "linkModify"), 0);
}

TEST_F(ProjectBuildTest, AFailedLinkIsRepeatedByTheNextBuildWithoutAnyChange) {
    // Only the writing of files is switched off; the test sets no error text and no exit code. The
    // build still counts one error and reports the image as not created.
    tools.tools["ld"].writesFiles = false;
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(host.output.back(),
              "\r\n.\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).\r\n");
    EXPECT_EQ(Flag(debug, "linkModify"), 1);

    tools.tools["ld"].writesFiles = true;
    EXPECT_EQ(Build(), 1);
    // All objects are current, so "linkModify" is what starts ld here.
    EXPECT_THAT(tools.Compiled(), IsEmpty());
    EXPECT_EQ(tools.CallsOf("ld").size(), 1u);
    EXPECT_EQ(Flag(debug, "linkModify"), 0);
}

// Five C files in one group, enough to have files before, at and after the point where the build
// is stopped.
class StopTest : public FakeBuildTest {
protected:
    void SetUp() override {
        FakeBuildTest::SetUp();
        group = host.AddGroup("All");
        table->ElementCreated(group);
        // Names count from 1 and the vector from 0: f3.c is files[2].
        for (int i = 1; i <= 5; ++i) {
            files.push_back(Source("src\\f" + std::to_string(i) + ".c", group));
        }
        Open();
    }

    ProjectElement* group;
    std::vector<ProjectElement*> files;
};

// The stop request arrives while the third file compiles: that file finishes, the build returns
// 0 before the fourth, links nothing and leaves the configuration's and groups' flags as they
// were; only the files that got their turn have their own flags cleared.
TEST_F(StopTest, StopDuringTheThirdOfFiveFilesReturnsZeroAfterItWithoutLinking) {
    // Both start values are needed: with 0 alone a build that clears the flag would pass, with 1
    // alone a build that sets it.
    for (int linkModify : {0, 1}) {
        // A rebuild gives each round the same start, with all objects present and the flags left
        // by the previous round used up.
        ASSERT_EQ(Build(1), 1);
        debug->SetAttributeInt("linkModify", linkModify);
        debug->SetAttributeInt("cModify", 1);
        group->SetAttributeInt("cModify", 1);
        for (ProjectElement* file : files) {
            file->SetAttributeInt("cModify", 1);
        }
        // The request comes from inside the running compile of f3.c, so the build can only notice
        // it once that compile is over.
        tools.compiles["src\\f3.c"].during = [this] { table->StopBuild(); };
        EXPECT_EQ(Build(), 0) << "linkModify " << linkModify;
        EXPECT_THAT(tools.Compiled(), ElementsAre("src\\f1.c", "src\\f2.c", "src\\f3.c"));
        EXPECT_THAT(tools.CallsOf("ld"), IsEmpty());
        // Nothing after the third file's line but its (empty) filtered output.
        ASSERT_GE(host.output.size(), 2u);
        EXPECT_EQ(host.output[host.output.size() - 2], "Compiling \"src\\f3.c\" ...\r\n");
        EXPECT_EQ(host.output.back(), "");
        EXPECT_THAT(Output(), Not(HasSubstr("f4")));
        EXPECT_EQ(Flag(debug, "linkModify"), linkModify);
        EXPECT_EQ(Flag(debug, "cModify"), 1);
        EXPECT_EQ(Flag(group, "cModify"), 1);
        for (int i = 0; i < 5; ++i) {
            // i = 2 is f3.c, the last file that got its turn, so its flag is 0. i = 3 is f4.c,
            // which keeps its 1.
            EXPECT_EQ(Flag(files[i], "cModify"), i < 3 ? 0 : 1) << "f" << i + 1;
        }
        // Removes the hook on f3.c. Left in place, it would also stop the rebuild at the top of
        // the next round and the last build below.
        tools.compiles.clear();
    }

    // The next build starts over: the stop request of the last one is forgotten.
    EXPECT_EQ(Build(), 1);
    // All five are compiled, not just f4.c and f5.c, because the stopped build left "cModify" set
    // on the configuration and the group.
    EXPECT_EQ(tools.Compiled().size(), 5u);
    EXPECT_EQ(tools.CallsOf("ld").size(), 1u);
}

// Adds no files of its own, so that a test can start from an empty project.
class RefusalTest : public FakeBuildTest {};

TEST_F(RefusalTest, BuildsWithoutToolchainFilesOrOutputSectionShowAMessageAndPrintNothing) {
    // One text serves two refusals: a project without sources, and a configuration without its
    // output section.
    constexpr const char* kNoFiles = "工程中没有可编译的文件或者不存在可用的配置";
    Open();
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(messages, ElementsAre(kNoFiles));

    Source("src\\main.c");
    Open();
    // The pointer is kept while the section is detached, because the section goes back below. The
    // toolchain check needs a configuration that is otherwise complete, or the other message would
    // appear.
    ProjectElement* output = OutputSection(debug);
    debug->DetachChild(output);
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(messages, ElementsAre(kNoFiles));
    debug->AppendChild(output);

    config().toolchainPresent = 0;
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(messages, ElementsAre(kToolchainMissingMessage));
    config().toolchainPresent = 1;
    // Refused builds do not even print the banner; the user hears of them through the message
    // alone.
    EXPECT_THAT(host.output, IsEmpty());
    EXPECT_THAT(tools.calls, IsEmpty());
}

TEST_F(RefusalTest, OutMkWritesTheMakefileOnEveryBuild) {
    Source("src\\main.c");
    Open();
    OutputSection(debug)->SetAttributeInt("OutMK", 1);
    ASSERT_EQ(Build(), 1) << Output();
    EXPECT_TRUE(platform::IsFile(InProject("Makefile")));
    // Nothing is due in the second build, so the Makefile's return shows that it is written
    // whether or not anything is compiled.
    ASSERT_TRUE(platform::RemoveFile(InProject("Makefile")));
    ASSERT_EQ(Build(), 1);
    EXPECT_TRUE(platform::IsFile(InProject("Makefile")));

    // A name that the Makefile cannot carry: the build says so after its banner and goes on.
    ASSERT_TRUE(platform::RemoveFile(InProject("Makefile")));
    Source("src\\a;b.c");
    ASSERT_EQ(Build(), 1) << Output();
    // The refused Makefile leaves no file at all, not a partly written one, and the build still
    // returns 1.
    EXPECT_FALSE(platform::PathExists(InProject("Makefile")));
    ASSERT_GE(host.output.size(), 2u);
    EXPECT_EQ(host.output[1],
              "Makefile not written: \"src\\a;b.c\" holds ';', which make or its shell would read "
              "as part of a command.\r\n");
}

}  // namespace
