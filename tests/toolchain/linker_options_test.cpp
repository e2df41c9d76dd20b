#include <gtest/gtest.h>

#include <string>

#include "toolchain/sample_project.h"

namespace {

using Values = SampleProject::Values;

// The blank at the end belongs to --cref; together with the one that starts the next part it gives
// two blanks. With "List" at "1,0" both --cref and that blank are gone.
const std::string kMap = " -Map=\".\\Debug\\demo.map\" --cref ";
const std::string kImage = " -o \".\\Debug\\demo.elf\" (*.obj)";
// Big-endian libraries lie in a big folder below each of the two little-endian ones, so the byte
// order changes the search folders as well as -EB or -EL.
const std::string kBigFolders =
    " -L \"C:\\Vexa\\lib\\gcc\\mcore-elf\\4.6.0\\big\" -L \"C:\\Vexa\\mcore-elf\\lib\\big\"";
const std::string kLittleFolders =
    " -L \"C:\\Vexa\\lib\\gcc\\mcore-elf\\4.6.0\" -L \"C:\\Vexa\\mcore-elf\\lib\"";
// The options of a new configuration.
const std::string kNew = " -EB" + kMap + kImage + kBigFolders + " -lgcc";

struct LinkerCase {
    const char* name;
    // The core Z1 adds a third folder, again below big for big-endian, and puts -lext before
    // -lgcc. Z5 adds nothing here, although the compiler and assembler have an option for it.
    Values target;
    // "UseDef" 1 ignores the script and the addresses; otherwise "Sct" wins over the addresses.
    // Those need both "Rom" and "Ram", and "bss" counts just with them. A key that is present but
    // empty still counts as given. Lists are split at bars if there are some, else at semicolons,
    // so "a;b|c" names two files.
    Values linker;
    // The part of "OutName" after the comma names both files: "1,.\out\fw" gives .\out\fw.map and
    // .\out\fw.elf. Without a comma the sample's default name stays.
    Values output;
    std::string expected;
};

TEST(LinkerOptions, EveryRuleInItsPlace) {
    const LinkerCase cases[] = {
        {"new configuration", {}, {}, {}, kNew},
        {"little-endian",
         {{"Big_endian", "0"}},
         {},
         {},
         " -EL" + kMap + kImage + kLittleFolders + " -lgcc"},
        {"Z1, big-endian",
         {{"DEV_NAME", "Z1"}},
         {},
         {},
         " -EB" + kMap + kImage + kBigFolders +
             " -L \"C:\\Vexa\\lib\\gcc\\mcore-elf\\4.6.0\\big\\Z1\" -lext -lgcc"},
        {"Z1, little-endian",
         {{"DEV_NAME", "Z1"}, {"Big_endian", "0"}},
         {},
         {},
         " -EL" + kMap + kImage + kLittleFolders +
             " -L \"C:\\Vexa\\lib\\gcc\\mcore-elf\\4.6.0\\Z1\" -lext -lgcc"},
        {"Z5 links like any other core", {{"DEV_NAME", "Z5"}}, {}, {}, kNew},
        {"options before and entry symbol",
         {},
         {{"Misc", "-nostartfiles"}, {"Seg", "_start"}},
         {},
         " -EB -nostartfiles -e _start" + kMap + kImage + kBigFolders + " -lgcc"},
        {"options after the objects",
         {},
         {{"Misc_end", "--gc-sections"}},
         {},
         " -EB" + kMap + kImage + " --gc-sections" + kBigFolders + " -lgcc"},
        {"line breaks in the options before and after the objects are blanks",
         {},
         {{"Misc", "-nostartfiles\r\n-a\n-b"}, {"Misc_end", "--gc-sections\r-q\r\n"}},
         {},
         " -EB -nostartfiles -a -b" + kMap + kImage + " --gc-sections -q " + kBigFolders +
             " -lgcc"},
        {"map without cross reference",
         {},
         {{"List", "1,0"}},
         {},
         " -EB -Map=\".\\Debug\\demo.map\"" + kImage + kBigFolders + " -lgcc"},
        {"cross reference needs the map",
         {},
         {{"List", "0,1"}},
         {},
         " -EB" + kImage + kBigFolders + " -lgcc"},
        {"one number is no map setting",
         {},
         {{"List", "1"}},
         {},
         " -EB" + kImage + kBigFolders + " -lgcc"},
        {"chosen output name",
         {},
         {},
         {{"OutName", "1,.\\out\\fw"}},
         " -EB -Map=\".\\out\\fw.map\" --cref  -o \".\\out\\fw.elf\" (*.obj)" + kBigFolders +
             " -lgcc"},
        {"output name without a comma",
         {},
         {},
         {{"OutName", "fw"}},
         " -EB -Map=\".\\Debug\\demo.map\" --cref  -o \".\\Debug\\demo.elf\" (*.obj)" +
             kBigFolders + " -lgcc"},
        {"missing output name", {}, {}, {{"OutName", nullptr}}, kNew},
        {"script", {}, {{"Sct", "c:\\p\\x.ld"}}, {}, "-T \"c:\\p\\x.ld\"" + kNew},
        {"section addresses",
         {},
         {{"Rom", "0x00000000"}, {"Ram", "0x20000000"}, {"bss", "0x20001000"}},
         {},
         " -Ttext 0x00000000 -Tdata 0x20000000  -EB" + kMap + " -Tbss 0x20001000" + kImage +
             kBigFolders + " -lgcc"},
        {"addresses without bss",
         {},
         {{"Rom", "0x0"}, {"Ram", "0x1"}},
         {},
         " -Ttext 0x0 -Tdata 0x1 " + kNew},
        {"empty addresses still count",
         {},
         {{"Rom", ""}, {"Ram", ""}, {"bss", ""}},
         {},
         " -Ttext  -Tdata   -EB" + kMap + " -Tbss " + kImage + kBigFolders + " -lgcc"},
        {"text address alone counts for nothing", {}, {{"Rom", "0x0"}, {"bss", "0x2"}}, {}, kNew},
        {"script wins over addresses",
         {},
         {{"Sct", "a.ld"}, {"Rom", "0x0"}, {"Ram", "0x1"}},
         {},
         "-T \"a.ld\"" + kNew},
        {"default script ignores script and addresses",
         {},
         {{"UseDef", "1"}, {"Sct", "a.ld"}, {"Rom", "0x0"}, {"Ram", "0x1"}},
         {},
         kNew},
        {"library files",
         {},
         {{"Lib", "a.a|b.a|"}},
         {},
         " -EB" + kMap + kImage + " \"a.a\" \"b.a\"" + kBigFolders + " -lgcc"},
        {"library files with semicolons",
         {},
         {{"Lib", "a.a;b.a"}},
         {},
         " -EB" + kMap + kImage + " \"a.a\" \"b.a\"" + kBigFolders + " -lgcc"},
        {"bars win over semicolons",
         {},
         {{"Lib", "a;b|c"}},
         {},
         " -EB" + kMap + kImage + " \"a;b\" \"c\"" + kBigFolders + " -lgcc"},
        // The second byte of 億 is a "|" and that of 奬 a "\\" in code page 936.
        {"library files in folders named with double-byte characters",
         {},
         {{"Lib", "C:\\億\\a.a;C:\\奬\\b.a"}},
         {},
         " -EB" + kMap + kImage + " \"C:\\億\\a.a\" \"C:\\奬\\b.a\"" + kBigFolders + " -lgcc"},
        {"library folders",
         {},
         {{"Libpath", "C:\\l1|.\\l2"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -L \"C:\\l1\" -L \".\\l2\" -lgcc"},
        {"library folders with semicolons",
         {},
         {{"Libpath", "C:\\l1;"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -L \"C:\\l1\" -lgcc"},
        {"C and maths libraries",
         {},
         {{"Lib_cm", "1,1,0,0,0,0"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -lc -lm -lgcc"},
        {"every standard library",
         {},
         {{"Lib_cm", "1,1,1,1,1,1"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -lc -lg -lm -lcmb -lsim -lnosys -lgcc"},
        {"missing numbers count as 0",
         {},
         {{"Lib_cm", "0,0,1"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -lnosys -lgcc"},
        {"junk stops the numbers",
         {},
         {{"Lib_cm", "1,x,1,1,1,1"}},
         {},
         " -EB" + kMap + kImage + kBigFolders + " -lc -lgcc"},
        {"values other than 1", {}, {{"Lib_cm", "2,-1,99999999999,0,0,0"}}, {}, kNew},
    };
    for (const LinkerCase& c : cases) {
        SampleProject p;
        p.Set(p.configuration, c.target);
        p.Set(p.linker(), c.linker);
        p.Set(p.output(), c.output);
        EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, p.linker(), p.output()), c.expected)
            << c.name;
    }
}

// The external RAM region for data or heap: "UseDef" 1, "Code" X,Y.
TEST(LinkerOptions, ExternalRamPlacement) {
    struct Case {
        const char* name;
        const char* useDefault;
        // The first number must be 1 to choose external RAM. The second places data and heap (0),
        // data alone (1) or the heap alone (2); other values place nothing.
        const char* code;
        // Regions are separated by #. In each, the first field is 1 if the region is enabled, the
        // second its start and the third its length, both in hexadecimal with or without 0x.
        const char* xram;
        // Stands between the byte order and the map option. It is empty when nothing is placed,
        // and the rest of the text then stays as usual.
        std::string placement;
    };
    // The second region is the enabled one. Its start 0x100 is added to 0x800000, giving 0x800100,
    // and the last address is 0x800100 + 0x1000 - 1 = 0x8010FF.
    const char* kSecond = "0,0x0,0x0,0#1,0x100,0x1000,0#0,0,0,0";
    // The first enabled region with a length is used, so one of length 0 gives way to the region
    // at 0x40000, which becomes 0x840000. Sums are kept to 32 bits: 0x800000 + 0xFFFFFFFF wraps to
    // 0x7FFFFF, and a length of 2 then ends at 0x800000.
    const Case cases[] = {
        {"data and heap", "1", "1,0", kSecond,
         " --section-start .data=0x800100 --defsym=__heap_end=0x8010FF "},
        {"data only", "1", "1,1", kSecond, " --section-start .data=0x800100 "},
        {"heap only", "1", "1,2", kSecond,
         " --defsym=__heap_start=0x800100 --defsym=__heap_end=0x8010FF "},
        {"other use", "1", "1,3", kSecond, ""},
        {"negative use", "1", "1,-1", kSecond, ""},
        {"external RAM not chosen", "1", "0,0", kSecond, ""},
        {"one number", "1", "1", kSecond, ""},
        {"no default script", "0", "1,0", kSecond, ""},
        {"no region enabled", "1", "1,1", "0,0x100,0x1000,0#0,0x100,0x1000,0#0,0,0,0", ""},
        {"a region without length is skipped", "1", "1,1", "1,0x100,0x0,0#0,0,0,0#1,0x40000,0x10,1",
         " --section-start .data=0x840000 "},
        {"addresses without 0x", "1", "1,0", "1,100,200,0#0,0,0,0#0,0,0,0",
         " --section-start .data=0x800100 --defsym=__heap_end=0x8002FF "},
        {"wide addresses", "1", "1,2", "1,0x01000000,0x10,0#0,0,0,0#0,0,0,0",
         " --defsym=__heap_start=0x1800000 --defsym=__heap_end=0x180000F "},
        {"addresses wrap at 32 bits", "1", "1,0", "1,0xFFFFFFFF,0x2,0#0,0,0,0#0,0,0,0",
         " --section-start .data=0x7FFFFF --defsym=__heap_end=0x800000 "},
        {"short region list", "1", "1,0", "1,0x10", ""},
        {"missing region list", "1", "1,0", nullptr, ""},
    };
    for (const Case& c : cases) {
        SampleProject p;
        p.Set(p.configuration, {{"XRAM", c.xram}});
        p.Set(p.linker(), {{"UseDef", c.useDefault}, {"Code", c.code}});
        EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, p.linker(), p.output()),
                  " -EB" + c.placement + kMap + kImage + kBigFolders + " -lgcc")
            << c.name;
    }
}

TEST(LinkerOptions, MakefileModeNamesTheMapAfterTheProjectAndLeavesOutTheImage) {
    SampleProject p;
    // A script and trailing options are set to show that they still apply in this form; what
    // changes is the map's name and the missing -o part.
    p.Set(p.linker(), {{"Sct", "x.ld"}, {"Misc_end", "-q"}});
    EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, p.linker(), p.output(),
                                 LinkerOptionsForm::Makefile),
              "-T \"x.ld\" -EB -Map=$(PROJECT).map --cref  (*.obj) -q" + kBigFolders + " -lgcc");
}

// Each call leaves out a different element while the other two are present, so each is shown to be
// required by itself.
TEST(LinkerOptions, NothingWithoutAnyOfTheThreeElements) {
    SampleProject p;
    EXPECT_EQ(BuildLinkerOptions(p.config, nullptr, p.linker(), p.output()), "");
    EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, nullptr, p.output()), "");
    EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, p.linker(), nullptr), "");
}

TEST(LinkerOptions, LibraryFoldersLieBesideTheToolchainsBin) {
    SampleProject p;
    // A folder without a backslash has nothing above it, so the root is empty and the library
    // folders start with a backslash.
    p.config.toolchainFolder = "bin";
    EXPECT_EQ(BuildLinkerOptions(p.config, p.configuration, p.linker(), p.output()),
              " -EB" + kMap + kImage +
                  " -L \"\\lib\\gcc\\mcore-elf\\4.6.0\\big\" -L \"\\mcore-elf\\lib\\big\" -lgcc");
}

}  // namespace
