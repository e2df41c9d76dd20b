// The link at the end of a build: the command, the result line, the conversions of the image and
// the library form.
#include "builder/fake_build_fixture.h"
#include "elf_writer.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs whole builds of a one-source project against the fake tools and checks what the output
// window shows, which command lines the tools got and which files and flags are left. A test sets
// attributes of the debug configuration or replies in tools, calls Build (1 is success, 0
// failure), then reads LinkOutput, host.output, messages or tools.CallsOf. These records are those
// of the latest build, so tests that build in a loop can expect the same counts in every turn.
// Such tests set linkModify to 1 before they build again, because main.c itself has not changed.
class LinkStepTest : public FakeBuildTest {
protected:
    // The source goes in before Open, so that the project already has its one file when it is
    // opened.
    void SetUp() override {
        FakeBuildTest::SetUp();
        Source("src\\main.c");
        Open();
    }

    // The variables belong to the whole test process, so a value left behind would reach later
    // tests. They are removed here and not at the end of the test that sets them, because a failed
    // ASSERT leaves that test early.
    void TearDown() override {
        for (const char* name : {"VEXA_FAKE_TOOL_TEXT", "VEXA_FAKE_TOOL_LOG"}) {
            platform::UnsetEnv(name);
        }
        FakeBuildTest::TearDown();
    }

    // Values are the raw attribute text: OutHex is "1" for HEX, "2" for BIN and "3" for the
    // listing, and OutType is "2" for a library.
    void SetOutput(const char* key, const char* value) {
        OutputSection(debug)->SetAttribute(key, value);
    }

    // The output from the line "Linking..." on.
    std::vector<std::string> LinkOutput() const {
        // Entries are compared whole, newlines included. When the build printed no such line, the
        // result is empty and the caller's comparison fails on that.
        auto at = std::find(host.output.begin(), host.output.end(), "\nLinking...\n");
        return {at, host.output.end()};
    }
};

TEST_F(LinkStepTest, CleanLinkPrintsTheSizeTableThenTheCreateLineWithAllWarnings) {
    // This warning is printed before "Linking..." and so is absent from LinkOutput, but the result
    // line still counts it: 1 from the compile and 1 from the link make 2.
    tools.compiles["src\\main.c"].output = "src\\main.c:1: warning: compile\n";
    tools.tools["ld"].output = "ld: warning: link\n";
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(LinkOutput(),
                ElementsAre("\nLinking...\n", "ld: warning: link\n", "\r\n", FakeTools::kSizeTable,
                            "\r\n.\\Debug\\demo.elf create - 0 Error(s),2 Warning(s).\r\n"));
    // The image is named relative to the project, so size has to run in the project folder to find
    // it.
    std::vector<ToolCall> size = tools.CallsOf("size");
    ASSERT_EQ(size.size(), 1u);
    EXPECT_THAT(size[0].commandLine, EndsWith(" --target=elf32-mcore-big \".\\Debug\\demo.elf\""));
    EXPECT_EQ(size[0].folder, host.folder);
}

// The enabled regions after the size table; an overflow is a warning of the build.
TEST_F(LinkStepTest, MemoryUsageFollowsTheSizeTable) {
    // Regions are separated by "#" and begin with an enable flag, the start and the length: IROM1
    // has 0x1000 bytes (4 KB) and IRAM1 has 0x100, while the second region of both kinds is off.
    debug->SetAttribute("IROM", "1,0x00000000,0x00001000,1#0,0,0,0");
    debug->SetAttribute("IRAM", "1,0x20000000,0x00000100,0#0,0,0,0");
    // The second segment loads .data at 0x200, right behind .text, so its bytes count in both
    // regions. IROM1 holds 0x200 + 0x40 = 576 bytes and IRAM1 0x40 + 0xe0 = 288, which is 32 more
    // than its 256.
    tools.tools["ld"].contents = ElfWriter(false, true)
                                     .Write({{".text", 0x0, 0x200},
                                             {".data", 0x20000000, 0x40},
                                             {".bss", 0x20000040, 0xe0, false}},
                                            {{0x0, 0x0, 0x200}, {0x20000000, 0x200, 0x40}});
    EXPECT_EQ(Build(), 1);
    // The empty entry is the output of the silent linker, which gets its place even when there is
    // no text.
    EXPECT_THAT(LinkOutput(),
                ElementsAre("\nLinking...\n", "", "\r\n", FakeTools::kSizeTable,
                            "IROM1: 576 B of 4 KB (14.1 %)\r\n"
                            "IRAM1: 288 B of 256 B (112.5 %)\r\n"
                            "warning: region IRAM1 overflowed by 32 bytes\r\n",
                            "\r\n.\\Debug\\demo.elf create - 0 Error(s),1 Warning(s).\r\n"));

    // An image the build cannot read says so, and the build stands.
    tools.tools["ld"].contents = "not an image";
    debug->SetAttributeInt("linkModify", 1);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(LinkOutput(),
                Contains("memory usage unknown: .\\Debug\\demo.elf: not an ELF image\r\n"));

    // A library has no regions to fill.
    SetOutput("OutType", "2");
    // The regions stay enabled in the configuration, so it is the output type that keeps the usage
    // text away.
    debug->SetAttributeInt("linkModify", 1);
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(Output(), Not(HasSubstr("IROM1")));
}

// A link that fails because a region overflowed writes no image. The regions' figures are then
// those of the same link run once more into a temporary image that the linker keeps in spite of
// its errors: marked as the image that did not fit, that run's output neither shown nor counted,
// its files removed. Any other failure links once.
TEST_F(LinkStepTest, RegionOverflowShowsTheFiguresOfTheImageThatDidNotFit) {
    debug->SetAttribute("IROM", "1,0x00000000,0x00001000,1#0,0,0,0");
    debug->SetAttribute("IRAM", "1,0x20000000,0x00000100,0#0,0,0,0");
    ToolReply& ld = tools.tools["ld"];
    ld.output =
        "ld: .\\Debug\\demo.elf section `.bss' will not fit in region `RAM'\n"
        "ld: region `RAM' overflowed by 32 bytes\n";
    ld.exitCode = 1;
    ld.writesFiles = false;
    ld.contents = ElfWriter(false, true)
                      .Write({{".text", 0x0, 0x200},
                              {".data", 0x20000000, 0x40},
                              {".bss", 0x20000040, 0xe0, false}},
                             {{0x0, 0x0, 0x200}, {0x20000000, 0x200, 0x40}});
    EXPECT_EQ(Build(), 0);
    std::vector<ToolCall> links = tools.CallsOf("ld");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(
        links[1].commandLine,
        links[0].commandLine +
            " --noinhibit-exec -o \".\\Debug\\demo.unfit.elf\" -Map=\".\\Debug\\demo.unfit.map\"");
    EXPECT_EQ(links[1].folder, host.folder);
    // After what the link printed, just before the result line.
    std::vector<std::string> output = LinkOutput();
    auto heading = std::find(output.begin(), output.end(),
                             "memory usage of the image that did not fit (linked once more for "
                             "these figures, not kept):\r\n");
    ASSERT_EQ(output.end() - heading, 3) << Output();
    EXPECT_EQ(heading[1],
              "  IROM1: 576 B of 4 KB (14.1 %)\r\n"
              "  IRAM1: 288 B of 256 B (112.5 %)\r\n"
              "  warning: region IRAM1 overflowed by 32 bytes\r\n");
    // ld's message is the one error: neither the image it did not write nor its exit status
    // counts again.
    EXPECT_EQ(heading[2], "\r\n.\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).\r\n");
    EXPECT_THAT(Output(), HasSubstr("region `RAM' overflowed by 32 bytes\n"));
    EXPECT_THAT(Output(), Not(HasSubstr("names no error")));
    EXPECT_THAT(platform::ListFolder(InProject("Debug")), Not(Contains(HasSubstr("unfit"))));
    EXPECT_FALSE(platform::PathExists(InProject("Debug\\demo.elf")));

    ld.output = "ld: cannot find -lfoo\n";
    debug->SetAttributeInt("linkModify", 1);
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(tools.CallsOf("ld").size(), 1u);
    EXPECT_THAT(Output(), Not(HasSubstr("did not fit")));

    // Without an enabled region there are no figures to show.
    ld.output = "ld: region `RAM' overflowed by 32 bytes\n";
    debug->SetAttribute("IROM", "0,0,0,0#0,0,0,0");
    debug->SetAttribute("IRAM", "0,0,0,0#0,0,0,0");
    debug->SetAttributeInt("linkModify", 1);
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(tools.CallsOf("ld").size(), 1u);
}

// HEX and BIN: the conversion's message, its diagnostics, the EEPROM companion (announced only
// when its run is silent, never counted), the size table, and a result line without "create".
TEST_F(LinkStepTest, ConversionsWriteTheTargetAndTheEepromFile) {
    // kind is the OutHex value, name the word used in the message, and format what objcopy gets
    // after -O.
    struct Case {
        const char* kind;
        const char* name;
        const char* format;
        const char* extension;
    };
    for (const Case& c : {Case{"1", "HEX", "ihex", ".hex"}, Case{"2", "BIN", "binary", ".bin"}}) {
        for (bool eepromSilent : {true, false}) {
            SetOutput("OutHex", c.kind);
            debug->SetAttributeInt("linkModify", 1);
            tools.tools["objcopy"].output = "objcopy: warning: odd section\n";
            // The noisy reply contains the word "error", yet the result line expected below stays
            // at 0 errors and 1 warning, the latter from the main conversion.
            tools.tools["eeprom"].output = eepromSilent ? "" : "objcopy: error: no .eeprom\n";
            std::string label = std::string(c.name) + (eepromSilent ? " silent" : " noisy");
            EXPECT_EQ(Build(), 1) << label << Output();
            std::string target = std::string(".\\Debug\\demo") + c.extension;
            std::vector<std::string> expected = {"\nLinking...\n", "",
                                                 std::string("mcore-elf-objcopy: Creating ") +
                                                     c.name + " file " + target + "...\r\n",
                                                 "objcopy: warning: odd section\n"};
            // When the EEPROM run does print something, that text is not shown either, so the
            // noisy case expects no entry for it at all.
            if (eepromSilent) {
                expected.push_back(
                    "mcore-elf-objcopy: Creating EEPROM file .\\Debug\\demo.eep...\r\n");
            }
            for (const char* tail : {"\r\n", FakeTools::kSizeTable,
                                     ".\\Debug\\demo.elf - 0 Error(s),1 Warning(s).\r\n"}) {
                expected.push_back(tail);
            }
            EXPECT_EQ(LinkOutput(), expected) << label;

            // Both conversions are recorded as objcopy, although their replies have separate keys,
            // and the one for the main target comes first.
            std::vector<ToolCall> converts = tools.CallsOf("objcopy");
            ASSERT_EQ(converts.size(), 2u) << label;
            EXPECT_THAT(converts[0].commandLine,
                        HasSubstr(std::string(" -O ") + c.format + " -R .eeprom  " +
                                  "\".\\Debug\\demo.elf\" \"" + target + "\""));
            EXPECT_THAT(converts[1].commandLine,
                        HasSubstr(std::string(" -j .eeprom --set-section-flags=.eeprom=\"alloc,"
                                              "load\" --change-section-lma .eeprom=0 "
                                              "--no-change-warnings -O ") +
                                  c.format + "  \".\\Debug\\demo.elf\" \".\\Debug\\demo.eep\" "));
            EXPECT_TRUE(platform::IsFile(InProject("Debug\\demo") + c.extension)) << label;
        }
    }
}

// The listing is the dump tool's standard output, written by the tool itself into the file.
TEST_F(LinkStepTest, ListingIsTheDumpToolsOutputInAFile) {
    // The dump tool takes no reply from tools: the text it prints and the file where it logs its
    // command line are handed over in environment variables.
    std::string log = InProject("tool.log");
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_LOG", platform::NativePath(log)));
    ASSERT_TRUE(platform::SetEnv("VEXA_FAKE_TOOL_TEXT", "Disassembly of section .text:\n"));
    SetOutput("OutHex", "3");
    EXPECT_EQ(Build(), 1) << Output();
    EXPECT_THAT(
        LinkOutput(),
        ElementsAre("\nLinking...\n", "",
                    "mcore-elf-objdump:Creating objdump file .\\Debug\\demo.obj ...\r\n", "\r\n",
                    FakeTools::kSizeTable, ".\\Debug\\demo.elf - 0 Error(s),0 Warning(s).\r\n"));
    std::string listing;
    ASSERT_TRUE(platform::ReadWholeFile(InProject("Debug\\demo.obj"), listing));
    EXPECT_EQ(listing, "Disassembly of section .text:\n");
    std::string ran;
    ASSERT_TRUE(platform::ReadWholeFile(log, ran));
    // Comparing the whole log also shows that the tool ran just once.
    EXPECT_EQ(ran, "mcore-elf-objdump.exe -x -d .\\Debug\\demo.elf\n");
}

// A dump tool that is there but cannot be started gets a message; the build still succeeds.
TEST_F(LinkStepTest, DumpToolThatCannotStartIsAMessage) {
    // The converter has to be there as well: without it even the listing ends in the missing-tool
    // message and an error, and the message expected here would not come up.
    config().toolchainFolder = InProject("broken");
    WriteFile("broken\\mcore-elf-objcopy.exe", "not a program");
    WriteFile("broken\\mcore-elf-objdump.exe", "not a program");
    SetOutput("OutHex", "3");
    EXPECT_EQ(Build(), 1) << Output();
    EXPECT_THAT(messages, ElementsAre("Objdump error!"));
    EXPECT_EQ(host.output.back(), ".\\Debug\\demo.elf - 0 Error(s),0 Warning(s).\r\n");
}

// The listing is among the kinds because it too depends on objcopy being found, although another
// tool writes it.
TEST_F(LinkStepTest, MissingConverterIsAMessageAndOneError) {
    for (const char* kind : {"1", "2", "3"}) {
        SetOutput("OutHex", kind);
        debug->SetAttributeInt("linkModify", 1);
        config().toolchainFolder = host.folder;  // no tools there
        EXPECT_EQ(Build(), 0) << kind;
        EXPECT_THAT(messages,
                    ElementsAre("没有找到可以使用的VEXAGCC-objcopy工具，不能产生HEX/BIN文件!"));
        EXPECT_EQ(host.output.back(), ".\\Debug\\demo.elf - 1 Error(s),0 Warning(s).\r\n");
        // The link stays marked as due, so the failed conversion does not pass for a finished
        // build.
        EXPECT_EQ(Flag(debug, "linkModify"), 1);
        config().toolchainFolder = FakeToolchainFolder();
    }
}

// The image must exist after the link: a linker that fails without a word still fails the build.
TEST_F(LinkStepTest, ImageThatTheLinkerDidNotWriteCountsOneError) {
    // The exit code stays 0 and nothing is printed, so the absent file is the one sign of failure.
    tools.tools["ld"].writesFiles = false;
    SetOutput("OutHex", "1");
    // A conversion and an after-build command are both asked for, so that the empty call lists
    // below show they were skipped and not merely unset.
    debug->FindChild("VEXA_User")->SetAttribute("AfB", "1,<after>#0,<>");
    EXPECT_EQ(Build(), 0);
    EXPECT_THAT(LinkOutput(),
                ElementsAre("\nLinking...\n", "",
                            "\r\n.\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).\r\n"));
    EXPECT_THAT(tools.CallsOf("user"), IsEmpty());
    EXPECT_THAT(tools.CallsOf("objcopy"), IsEmpty());
}

// A failed link counts each problem the linker names once, and the image it did not write adds
// nothing to them; only a linker that names none gets the line that says so. The texts are those
// of GNU ld 2.40 and arm-none-eabi-ld 2.40, alone and under gcc 12.2.
TEST_F(LinkStepTest, AFailedLinkCountsWhatTheLinkerNamedOnce) {
    struct Case {
        const char* output;
        bool namesNoError;
        int errors;
    };
    const Case cases[] = {
        {"", true, 1},
        {"ld: cannot find -lfoo: No such file or directory\n", false, 1},
        {"/usr/bin/ld: cannot find -lfoo: No such file or directory\n"
         "collect2: error: ld returned 1 exit status\n",
         false, 1},
        {"arm-none-eabi-ld: a.elf section `.bss' will not fit in region `RAM'\n"
         "arm-none-eabi-ld: region `RAM' overflowed by 40 bytes\n",
         false, 1},
        {"ld: u.o: in function `_start':\n"
         "u.c:(.text+0x5): undefined reference to `f'\n"
         "ld: u.c:(.text+0xa): undefined reference to `g'\n",
         false, 2},
    };
    tools.tools["ld"].writesFiles = false;
    tools.tools["ld"].exitCode = 1;
    for (const Case& c : cases) {
        tools.tools["ld"].output = c.output;
        debug->SetAttributeInt("linkModify", 1);
        EXPECT_EQ(Build(), 0) << c.output;
        EXPECT_EQ(Output().find("names no error") != std::string::npos, c.namesNoError) << c.output;
        EXPECT_EQ(host.output.back(), "\r\n.\\Debug\\demo.elf not create - " +
                                          std::to_string(c.errors) + " Error(s),0 Warning(s).\r\n")
            << c.output;
    }
}

// The two commands run in order, and the failure of the second is shown but changes neither the
// error count nor the result.
TEST_F(LinkStepTest, AfBRunsAfterASuccessfulLinkBeforeTheSizeTable) {
    debug->FindChild("VEXA_User")->SetAttribute("AfB", "1,<after>#1,<again>");
    tools.userCommands["after"].output = "done\r\n";
    tools.userCommands["again"].exitCode = 5;
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(LinkOutput(),
                ElementsAre("\nLinking...\n", "", "User Command #1:after\r\n", "done\r\n",
                            "User Command #2:again\r\n",
                            "--- Error: User command terminated,Exit code = 5\n", "\r\n",
                            FakeTools::kSizeTable,
                            "\r\n.\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).\r\n"));
}

// Objects below the project folder reach the linker as absolute paths; with an output path that
// climbs out of the project folder, every "..\" is made absolute instead.
TEST_F(LinkStepTest, LinkListReachesTheLinkerWithAbsolutePaths) {
    EXPECT_EQ(Build(), 1);
    EXPECT_THAT(tools.CallsOf("ld")[0].commandLine,
                HasSubstr(" \"" + InProject("Debug\\main.o") + "\""));

    // With a project folder C:\work\demo, leaf is demo, outside is C:\work\demo-out and the output
    // name becomes ..\demo-out\fw.
    std::string leaf = host.folder.substr(host.folder.rfind('\\') + 1);
    std::string outside = host.folder + "-out";
    SetOutput("OutName", ("1,..\\" + leaf + "-out\\fw").c_str());
    EXPECT_EQ(Build(), 1) << Output();
    // The ".." stays inside the path: the project folder is put in front of it without resolving
    // it.
    EXPECT_THAT(tools.CallsOf("ld")[0].commandLine,
                HasSubstr(" \"" + host.folder + "\\..\\" + leaf + "-out\\main.o\""));
    EXPECT_TRUE(platform::IsFile(outside + "\\fw.elf"));
    // The folder lies beside the project folder, not in it, so the test clears it away itself.
    RemoveTree(outside);
}

// The section addresses reach the linker as the linker page stores them: a configuration
// without "bss" gets no -Tbss, and ld places .bss after .data.
TEST_F(LinkStepTest, TheLinkerGetsABssAddressOnlyWhenOneIsStored) {
    ProjectElement* linker = debug->FindChild("VEXA_Linker");
    linker->SetAttribute("Rom", "0x00010000");
    linker->SetAttribute("Ram", "0x20000000");
    ASSERT_EQ(linker->GetAttribute("bss"), nullptr);
    EXPECT_EQ(Build(), 1) << Output();
    const std::string withoutBss = tools.CallsOf("ld")[0].commandLine;
    EXPECT_THAT(withoutBss, HasSubstr(" -Ttext 0x00010000 -Tdata 0x20000000 "));
    EXPECT_THAT(withoutBss, Not(HasSubstr("-Tbss")));

    linker->SetAttribute("bss", "0x20004000");
    debug->SetAttribute("linkModify", "1");
    EXPECT_EQ(Build(), 1) << Output();
    EXPECT_THAT(tools.CallsOf("ld")[0].commandLine, HasSubstr(" -Tbss 0x20004000"));
}

// HEX output and an after-build command are switched on to show that a library build ignores them.
// The archiver gets the object by its relative path, unlike the linker.
TEST_F(LinkStepTest, LibraryIsArchivedWithoutConversionSizeOrAfB) {
    SetOutput("OutType", "2");
    SetOutput("OutHex", "1");
    debug->FindChild("VEXA_User")->SetAttribute("AfB", "1,<after>#0,<>");
    EXPECT_EQ(Build(), 1) << Output();
    EXPECT_THAT(host.output, Not(testing::Contains("\nLinking...\n")));
    auto at = std::find(host.output.begin(), host.output.end(), "Creating Library...\n");
    ASSERT_NE(at, host.output.end());
    EXPECT_THAT(std::vector<std::string>(at, host.output.end()),
                ElementsAre("Creating Library...\n", "",
                            ".\\Debug\\demo.a - 0 Error(s),0 Warning(s).\r\n"));
    std::vector<ToolCall> archives = tools.CallsOf("ar");
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_THAT(archives[0].commandLine,
                EndsWith(" -r \".\\Debug\\demo.a\"  \".\\Debug\\main.o\""));
    // Counting all calls rules out size, objcopy and user commands at once.
    EXPECT_EQ(tools.calls.size(), 2u) << "compile and archive only";
    EXPECT_TRUE(platform::IsFile(InProject("Debug\\demo.a")));
}

// An output type that is neither image nor library runs no tool and has no output file to show.
TEST_F(LinkStepTest, OtherOutputTypesRunNothingAndFail) {
    SetOutput("OutType", "0");
    EXPECT_EQ(Build(), 0);
    EXPECT_EQ(tools.calls.size(), 1u) << "the compile only";
    // This is the whole output: it has no result line with counts, so the return value and the
    // flag are what tell of the failure.
    EXPECT_THAT(host.output,
                ElementsAre("---------- Build Project: demo, Target: Debug ----------\r\n",
                            "Compiling \"src\\main.c\" ...\r\n", "", ""));
    EXPECT_EQ(Flag(debug, "linkModify"), 1);
}

}  // namespace
