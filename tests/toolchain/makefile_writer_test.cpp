#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "support/fake_host.h"
#include "toolchain/makefile_names.h"
#include "toolchain/makefile_sources.h"
#include "toolchain/sample_project.h"

namespace {

using Values = SampleProject::Values;

// A golden Makefile of this folder, read in the host's path form.
std::string Golden(const std::string& name) {
    // The folder macro's value gets the drive in front and its slashes turned, so a folder
    // /t/golden gives Z:\t\golden\makefile_hex.mk.
    std::string path = "Z:" + std::string(VEXA_GOLDEN_FOLDER) + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::string text;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
    return text;
}

// The sample project in a temporary project folder, with sources of every kind.
class MakefileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the path matters here: demo.prj itself is never created, but its folder decides
        // where the Makefile goes, and Written() looks for it there.
        p.config.projectFile = folder + "\\demo.prj";
        ProjectElement* src = p.AddGroup("src");
        p.AddFile(".\\src\\main.c", "1", src);
        p.AddFile(".\\src\\board.cpp", "3", src);
        p.AddFile(".\\src\\start.S", "2", src);
        p.AddFile(".\\inc\\board.h", "4");
        p.AddFile(".\\lib\\libdrv.a", "10");
        p.AddFile(".\\obj\\crc.o", "11");
        // Added to the src group after files outside it, so the order of the tree and that of
        // config.files differ: util.c is fourth in its group but seventh in the list. Moving this
        // line changes what the golden files are compared with.
        p.AddFile(".\\src\\util.c", "1", src);
        p.AddFile(".\\boot\\vectors.S", "2");
        p.AddFile(".\\readme.txt", "12");
        // A null type leaves the type attribute off the element altogether, which is a different
        // case from an unknown type.
        p.AddFile(".\\notes", nullptr);
    }
    void TearDown() override { RemoveTree(folder); }

    // A Z5 configuration with listings of both tools and an Intel HEX image.
    void SetIntelHexImage() {
        p.Set(p.configuration, {{"DEV_NAME", "Z5"}, {"F_CPU", "1"}, {"CLK", "20.000000"}});
        p.Set(p.c(), {{"Def", "DEBUG VERSION=2"},
                      {"Inc", ".\\inc|C:\\sdk\\include"},
                      {"Misc", "-ffunction-sections"},
                      {"Opt", "2"},
                      {"Code", "0"},
                      {"Language", "1,0,0,0,0,1"},
                      {"List", "1"}});
        p.Set(p.assembler(),
              {{"Def", "ASM"}, {"Inc", ".\\inc"}, {"Code", "0,0,0,1"}, {"List", "1"}});
        p.Set(p.linker(), {{"Sct", ".\\demo.ld"}, {"Lib_cm", "1,1,0,0,0,0"}});
        p.Set(p.output(), {{"OutHex", "1"}});
    }

    // Writes the Makefile anew from the project's present state, so a test can change a value and
    // call this again. The result of WriteMakefile is dropped; tests that need it call
    // WriteMakefile themselves.
    std::string Written() {
        WriteMakefile(p.config, disk, p.configuration);
        std::string text;
        platform::ReadWholeFile(folder + "\\Makefile", text);
        return text;
    }

    // The line that starts with name, without its line end; empty when there is none.
    std::string Line(const std::string& text, const std::string& name) {
        // The search includes the line end before the name, so a name in the middle of a line is
        // not found, and neither is one on the very first line. The name is only a prefix, and the
        // first line that starts with it wins.
        std::size_t at = text.find("\r\n" + name);
        if (at == std::string::npos) {
            return {};
        }
        at += 2;
        // In "a\r\nTARGET = x\r\n" the match is at 1, at becomes 3 and the next line end is at 13,
        // so 10 characters are taken. Without a further line end the count is huge and substr
        // stops at the end of the text. Trailing blanks are kept, and some tests expect them.
        return text.substr(at, text.find("\r\n", at) - at);
    }

    std::string folder = MakeTempFolder("vexa-makefile-");
    SampleProject p;
    platform::RealFileSystem disk;
};

TEST_F(MakefileWriter, IntelHexImage) {
    SetIntelHexImage();
    EXPECT_EQ(Written(), Golden("makefile_hex.mk"));
}

// Covers the other image kind together with linker settings the hex test leaves alone: libraries,
// library folders, closing options and an output name of its own.
TEST_F(MakefileWriter, BinaryImage) {
    p.Set(p.configuration,
          {{"DEV_NAME", "Z1"}, {"Big_endian", "0"}, {"XRAM", "1,0x0,0x8000,0#0,0,0,0#0,0,0,0"}});
    p.Set(p.c(), {{"Opt", "4"}});
    p.Set(p.linker(), {{"UseDef", "1"},
                       {"Code", "1,2"},
                       {"Lib", "libx.a|liby.a"},
                       {"Libpath", ".\\lib"},
                       {"Misc_end", "--gc-sections"},
                       {"Lib_cm", "0,0,1,0,0,0"},
                       {"List", "1,0"}});
    p.Set(p.output(), {{"OutHex", "2"}, {"OutName", "1,.\\out\\firmware"}, {"Debug", "0"}});
    EXPECT_EQ(Written(), Golden("makefile_bin.mk"));
}

TEST_F(MakefileWriter, NoConversion) {
    p.Set(p.configuration, {{"Big_endian", "1"}});
    p.Set(p.linker(), {{"Rom", "0x00000000"}, {"Ram", "0x20000000"}});
    // Read once and used for all five comparisons: the project with its default OutHex must give
    // the same text as each value in the loop.
    const std::string golden = Golden("makefile_plain.mk");
    EXPECT_EQ(Written(), golden);
    // A listing image (3), or a value that is no number, converts nothing either.
    for (const char* kind : {"3", "-1", "x", static_cast<const char*>(nullptr)}) {
        p.Set(p.output(), {{"OutHex", kind}});
        EXPECT_EQ(Written(), golden) << (kind != nullptr ? kind : "absent");
    }
}

TEST_F(MakefileWriter, ReplacesAnExistingFile) {
    const std::string path = folder + "\\Makefile";
    // The old content is made large so that a write that did not cut the file first would leave a
    // tail of x behind.
    ASSERT_TRUE(platform::WriteWholeFile(path, std::string(20000, 'x')));
    // Looks for a run of 100 x, enough to find a leftover tail while a stray x in a normal
    // Makefile does no harm.
    EXPECT_EQ(Written().find('x' + std::string(99, 'x')), std::string::npos);
    std::string text;
    platform::ReadWholeFile(path, text);
    EXPECT_EQ(text.substr(0, 3), "###");
}

TEST_F(MakefileWriter, WritesNothingWhereNoFileCanBeOpened) {
    // The project folder does not exist.
    p.config.projectFile = folder + "\\gone\\demo.prj";
    EXPECT_FALSE(WriteMakefile(p.config, disk, p.configuration));
    EXPECT_FALSE(platform::PathExists(folder + "\\gone"));
    // "Makefile" is a folder.
    p.config.projectFile = folder + "\\demo.prj";
    ASSERT_TRUE(platform::MakeFolder(folder + "\\Makefile"));
    const platform::Result<void> written = WriteMakefile(p.config, disk, p.configuration);
    EXPECT_FALSE(written);
#ifndef _WIN32
    EXPECT_EQ(written.Why(), "cannot write Makefile: Is a directory");
#endif
    EXPECT_TRUE(platform::IsFolder(folder + "\\Makefile"));
    // No project folder at all: nothing lands in the root of the drive.
    const bool rootHadOne = platform::PathExists("\\Makefile");
    p.config.projectFile = "demo.prj";
    EXPECT_FALSE(WriteMakefile(p.config, disk, p.configuration));
    EXPECT_EQ(platform::PathExists("\\Makefile"), rootHadOne);
}

// After the number and comma, the stored path is cut at its last backslash: the part before it
// becomes OUTPUT, the part after it plus ".elf" becomes TARGET. A path ending in a backslash
// therefore has an empty name, and one without a backslash gets "." as its folder. With no path,
// or no key at all, the name is demo and the folder is Debug below the project folder.
TEST_F(MakefileWriter, OutputNameAndFolder) {
    struct Case {
        const char* outName;
        std::string target;
        // A std::string because some expected folders contain the temporary folder, known only at
        // run time.
        std::string output;
    };
    const Case cases[] = {
        {"0,.\\Debug\\demo", "TARGET = demo.elf", "OUTPUT = .\\Debug"},
        {"1,C:\\out\\fw", "TARGET = fw.elf", "OUTPUT = C:\\out"},
        {"1,.\\a\\b\\", "TARGET = .elf", "OUTPUT = .\\a\\b"},
        {"1,fw", "TARGET = fw.elf", "OUTPUT = ."},
        {"0,", "TARGET = demo.elf", "OUTPUT = " + folder + "\\Debug"},
        {"0", "TARGET = demo.elf", "OUTPUT = " + folder + "\\Debug"},
        {nullptr, "TARGET = demo.elf", "OUTPUT = " + folder + "\\Debug"},
    };
    for (const Case& c : cases) {
        // A null outName makes Set remove the key, which covers the "absent" row.
        p.Set(p.output(), {{"OutName", c.outName}});
        std::string text = Written();
        EXPECT_EQ(Line(text, "TARGET"), c.target) << (c.outName ? c.outName : "absent");
        EXPECT_EQ(Line(text, "OUTPUT"), c.output) << (c.outName ? c.outName : "absent");
    }
}

TEST_F(MakefileWriter, WithoutOutputSection) {
    p.Set(p.c(), {{"List", "1"}});
    ProjectElement* output = p.output();
    p.configuration->DetachChild(output);
    ProjectElement::Delete(output);
    std::string text = Written();
    EXPECT_EQ(text.find("FLASH_FLAGS ="), std::string::npos);
    EXPECT_EQ(text.find("EEPROM_FLAGS ="), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n##production flags for HEX/BIN file.\r\n\r\n## Objects that"),
              std::string::npos);
    EXPECT_EQ(Line(text, "all :"), "all : $(TARGET)");
    EXPECT_EQ(Line(text, "LDFLAGS"), "LDFLAGS = ");
    // No listing without the output section; the compiler's flags are still there.
    EXPECT_EQ(Line(text, "CFLAGS"),
              "CFLAGS = " + std::string(kToolchainInclude) + " -O0 -mbig-endian  -Wall -c -MD");
}

TEST_F(MakefileWriter, MissingSectionsLeaveTheirFlagsEmpty) {
    for (const char* name : {"VEXA_CParam", "VEXA_AsmParam", "VEXA_Linker"}) {
        ProjectElement* section = p.configuration->FindChild(name);
        p.configuration->DetachChild(section);
        ProjectElement::Delete(section);
    }
    std::string text = Written();
    EXPECT_EQ(Line(text, "CFLAGS"), "CFLAGS = ");
    EXPECT_EQ(Line(text, "ASFLAGS"), "ASFLAGS = ");
    EXPECT_EQ(Line(text, "LDFLAGS"), "LDFLAGS = ");
    // The output section is still there, so this line is written; the two blanks at its end are
    // part of the expected text.
    EXPECT_EQ(Line(text, "FLASH_FLAGS"), "FLASH_FLAGS =  ");
}

// A line break in an option field separates two options; in the file every line ends in CR LF.
TEST_F(MakefileWriter, LineFeedsInStoredValuesGetCarriageReturnsToo) {
    p.Set(p.c(), {{"Misc", "-a\n-b"}});
    std::string text = Written();
    EXPECT_NE(Line(text, "CFLAGS = ").find(" -a -b "), std::string::npos);
    std::size_t bare = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            ++bare;
        }
    }
    EXPECT_EQ(bare, 0u);
}

// The Makefile's commands name files unquoted, so a name that make or its shell would read as
// syntax is refused with one line, and no Makefile is written; names of the code page's bytes
// and the usual punctuation stand as they are.
TEST_F(MakefileWriter, NamesThatMakeOrItsShellWouldReadAreRefused) {
    struct Case {
        const char* where;  // "file", "project", "image", "include", "library", "script"
        std::string name;
        char refused;  // 0: the Makefile is written
    };
    const Case cases[] = {
        {"file", ".\\src\\a;touch INJECTED;.c", ';'},
        {"file", ".\\src\\$(shell id).c", '$'},
        {"file", ".\\src\\d\"q.c", '"'},
        {"file", ".\\my src\\a.c", ' '},
        {"file", ".\\src\\a#b.c", '#'},
        {"file", ".\\src\\a`id`.c", '`'},
        {"project", "de(mo", '('},
        {"image", "1,.\\Debug\\a&b", '&'},
        {"include", ".\\inc|$(x)|", '$'},
        {"library", ".\\lib\\a|b>c|", '>'},
        {"script", ".\\l'd", '\''},
        {"file", "~\\a.c", '~'},
        {"file", ".\\src\\主程序.c", 0},
        {"file", ".\\src\\a+b-c_d~1,e=f@g^h.c", 0},
        {"include", ".\\inc;C:\\sdk\\inc", 0},
    };
    for (const Case& c : cases) {
        SampleProject p;
        p.config.projectFile = folder + "\\demo.prj";
        const std::string where = c.where;
        if (where == "file") {
            p.AddFile(c.name.c_str(), "1");
        } else if (where == "project") {
            p.config.projectName = c.name;
        } else if (where == "image") {
            p.Set(p.output(), {{"OutName", c.name.c_str()}});
        } else if (where == "include") {
            p.Set(p.c(), {{"Inc", c.name.c_str()}});
        } else if (where == "library") {
            p.Set(p.linker(), {{"Lib", c.name.c_str()}});
        } else {
            p.Set(p.linker(), {{"Sct", c.name.c_str()}});
        }
        platform::RemoveFile(folder + "\\Makefile");
        const platform::Result<void> result = WriteMakefile(p.config, disk, p.configuration);
        if (c.refused == 0) {
            EXPECT_TRUE(result) << c.name;
            EXPECT_EQ(result.Why(), "") << c.name;
            continue;
        }
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(platform::PathExists(folder + "\\Makefile")) << c.name;
        EXPECT_NE(result.Why().find(std::string("holds '") + c.refused + "'"), std::string::npos)
            << result.Why();
        EXPECT_EQ(result.Why().find('\n'), std::string::npos) << "one line";
    }
}

// make writes an object, a dependency file and a listing for a source, each named after the
// object, never after the source by its suffix: none of them is ever a source, whatever the
// extension. Sources of every extension become objects; those without a fixed rule get one.
TEST(MakefileSources, WhatMakeWritesForASourceIsNamedAfterItsObject) {
    struct Case {
        const char* path;
        const char* type;
        const char* object;
        const char* dependency;  // "" for an assembler source, which writes none
        const char* listing;
        const char* rule;  // the rule it adds: extension and tool; "" for none
    };
    const Case cases[] = {
        {"src\\startup.s", "2", "src\\startup.o", "", "src\\startup.lst", ""},
        {".\\src\\start.S", "2", ".\\src\\start.o", "", ".\\src\\start.lst", ""},
        {"src\\main.c", "1", "src\\main.o", "src\\main.d", "src\\main.lst", ""},
        {"src\\board.cpp", "3", "src\\board.o", "src\\board.d", "src\\board.lst", "cpp CC"},
        {"src\\Upper.C", "1", "src\\Upper.o", "src\\Upper.d", "src\\Upper.lst", "C CC"},
        {"boot\\vectors.asm", "2", "boot\\vectors.o", "", "boot\\vectors.lst", "asm AS"},
        {"v1.2\\crt0.s", "2", "v1.2\\crt0.o", "", "v1.2\\crt0.lst", ""},
        {"v1.2\\plain", "1", "v1.2\\plain.o", "v1.2\\plain.d", "v1.2\\plain.lst", ""},
    };
    for (const Case& c : cases) {
        SampleProject p;
        p.AddFile(c.path, c.type);
        MakefileSources lists = ListMakefileSources(p.config.files, true, true, HostSpelling);
        EXPECT_EQ(lists.refusal, "") << c.path;
        EXPECT_EQ(lists.objects, std::string(" ") + c.object) << c.path;
        EXPECT_EQ(lists.linkList, lists.objects) << c.path;
        EXPECT_EQ(lists.dependencies, *c.dependency ? std::string(" ") + c.dependency : "")
            << c.path;
        EXPECT_EQ(lists.listings, std::string(" ") + c.listing) << c.path;
        for (const std::string& made : {lists.objects, lists.dependencies, lists.listings}) {
            EXPECT_NE(made, std::string(" ") + c.path);
        }
        std::string rule;
        for (const MakefileRule& r : lists.rules) {
            rule += r.extension + (r.assembler ? " AS" : " CC");
        }
        EXPECT_EQ(rule, c.rule) << c.path;
        // A tool without a listing: no listing is named.
        EXPECT_EQ(ListMakefileSources(p.config.files, false, false, HostSpelling).listings, "");
    }
}

// The linker gets the objects and the user's libraries and objects in the file list's order, as
// the build links them; an extension gets one rule however many sources have it.
TEST(MakefileSources, TheLinkListKeepsTheFileListsOrder) {
    SampleProject p;
    p.AddFile(".\\obj\\crt0.o", "11");
    p.AddFile(".\\src\\start.s", "2");
    p.AddFile(".\\lib\\libdrv.a", "10");
    p.AddFile(".\\src\\a.cpp", "3");
    p.AddFile(".\\inc\\a.h", "4");
    p.AddFile(".\\src\\b.cpp", "3");
    MakefileSources lists = ListMakefileSources(p.config.files, false, true, HostSpelling);
    EXPECT_EQ(lists.c, " .\\src\\a.cpp .\\src\\b.cpp");
    EXPECT_EQ(lists.assembler, " .\\src\\start.s");
    EXPECT_EQ(lists.linkOnly, " .\\obj\\crt0.o .\\lib\\libdrv.a");
    EXPECT_EQ(lists.objects, " .\\src\\start.o .\\src\\a.o .\\src\\b.o");
    EXPECT_EQ(lists.linkList,
              " .\\obj\\crt0.o .\\src\\start.o .\\lib\\libdrv.a .\\src\\a.o "
              ".\\src\\b.o");
    EXPECT_EQ(lists.dependencies, " .\\src\\a.d .\\src\\b.d");
    EXPECT_EQ(lists.listings, " .\\src\\start.lst");
    ASSERT_EQ(lists.rules.size(), 1u);
    EXPECT_EQ(lists.rules[0].extension, "cpp");
}

// The pattern rules choose the tool by the extension: a source of the other kind would be built
// with the wrong tool, so the Makefile is refused with one line and not written.
TEST_F(MakefileWriter, ASourceThatItsExtensionsRuleWouldBuildWithTheOtherToolIsRefused) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> files;
        const char* says;
    };
    const Case cases[] = {
        {{{".\\src\\boot.c", "2"}},
         "\".\\src\\boot.c\" is an assembler source, but make builds the \".c\" files with the C "
         "compiler."},
        {{{".\\src\\start.s", "1"}}, "builds the \".s\" files with the assembler."},
        {{{".\\src\\start.S", "3"}}, "builds the \".S\" files with the assembler."},
        {{{".\\src\\a.asm", "2"}, {".\\src\\b.asm", "1"}},
         "\".\\src\\b.asm\" is a C source, but make builds the \".asm\" files with the "
         "assembler."},
    };
    for (const Case& c : cases) {
        SampleProject p;
        p.config.projectFile = folder + "\\demo.prj";
        for (const auto& [path, type] : c.files) {
            p.AddFile(path, type);
        }
        platform::RemoveFile(folder + "\\Makefile");
        const platform::Result<void> result = WriteMakefile(p.config, disk, p.configuration);
        EXPECT_FALSE(result) << c.says;
        EXPECT_THAT(result.Why(), ::testing::StartsWith("Makefile not written: "));
        EXPECT_THAT(result.Why(), ::testing::HasSubstr(c.says));
        EXPECT_FALSE(platform::PathExists(folder + "\\Makefile")) << c.says;
    }
}

// "make clean" removes what the rules make, and only that: the listings only when a tool writes
// them, the converted image of the configuration's kind, the map file only when the linker
// writes one.
TEST_F(MakefileWriter, CleanRemovesWhatTheRulesMakeAndNothingElse) {
    struct Case {
        const char* outHex;
        const char* linkerList;
        const char* cList;
        const char* asmList;
        const char* clean;
        const char* listings;
    };
    const Case cases[] = {
        {"1", "1,0", "1", "1",
         "\t-rm -f $(OBJ) $(DEP) $(LST) $(TARGET) $(PROJECT).hex $(PROJECT).eep $(PROJECT).map",
         "LST =  .\\src\\main.lst .\\src\\board.lst .\\src\\start.lst .\\src\\util.lst "
         ".\\boot\\vectors.lst"},
        {"2", "0,0", "0", "1",
         "\t-rm -f $(OBJ) $(DEP) $(LST) $(TARGET) $(PROJECT).bin $(PROJECT).eep",
         "LST =  .\\src\\start.lst .\\boot\\vectors.lst"},
        {"0", "0,1", "1", "0", "\t-rm -f $(OBJ) $(DEP) $(LST) $(TARGET)",
         "LST =  .\\src\\main.lst .\\src\\board.lst .\\src\\util.lst"},
        {"3", "1,1", "0", "0", "\t-rm -f $(OBJ) $(DEP) $(LST) $(TARGET) $(PROJECT).map", "LST = "},
    };
    for (const Case& c : cases) {
        p.Set(p.output(), {{"OutHex", c.outHex}});
        p.Set(p.linker(), {{"List", c.linkerList}});
        p.Set(p.c(), {{"List", c.cList}});
        p.Set(p.assembler(), {{"List", c.asmList}});
        std::string text = Written();
        EXPECT_EQ(Line(text, "\t-rm"), c.clean) << c.outHex << " " << c.linkerList;
        EXPECT_EQ(Line(text, "LST ="), c.listings) << c.cList << c.asmList;
        EXPECT_EQ(text.find("dep/"), std::string::npos);
        EXPECT_EQ(Line(text, "-include"), "-include $(DEP)");
    }
}

TEST(ShellWord, AWordReachesTheShellAsItIs) {
    struct Case {
        const char* word;
        const char* written;
    };
    const Case cases[] = {
        {"-I/work/inc", "-I/work/inc"},
        {"-Wl,--gc-sections", "-Wl,--gc-sections"},
        {"-DV=1.2+x@y%z", "-DV=1.2+x@y%z"},
        {"/opt/主程序/a.c", "/opt/主程序/a.c"},
        {"-DNAME=a b", "'-DNAME=a b'"},
        {"-DS=\"x\"", "'-DS=\"x\"'"},
        {"it's", "'it'\\''s'"},
        {"-adhlns=$(@:.o=.lst)", "'-adhlns=$(@:.o=.lst)'"},
        {"a;b", "'a;b'"},
        {"~/x", "'~/x'"},
        {"C:\\x", "'C:\\x'"},
        {"", "''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellWord(c.word), c.written) << c.word;
    }
}

#ifndef _WIN32

// The native form: this machine's paths and the tools' file names, and every option as the
// build's tool gets it, quoted for the shell; the rest as the build writes it. Into the file
// asked for; the project folder's Makefile is left alone.
TEST_F(MakefileWriter, NativeFormNamesThisMachinesPathsAndTools) {
    platform_test::ScopedEnv driveC{"LODESTAR_DRIVE_C", "/opt/drive-c"};
    SetIntelHexImage();
    p.Set(p.c(), {{"Misc", "-ffunction-sections -DNAME=\"a b\""}});
    const std::string file = folder + "\\linux.mk";
    ASSERT_TRUE(WriteMakefile(p.config, disk, p.configuration, MakefileForm::Native, file));
    EXPECT_FALSE(platform::PathExists(folder + "\\Makefile"));
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(file, text));
    EXPECT_EQ(text, Golden("makefile_native.mk"));
}

#endif

}  // namespace
