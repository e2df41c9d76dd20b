#include <gtest/gtest.h>

#include <string>

#include "toolchain/sample_project.h"

namespace {

using Values = SampleProject::Values;

// The listing of start.o in the configuration's listing folder.
const std::string kListing = " -adhlns=\".\\Debug\\start.lst\"";

// The edits are applied over the sample project's values, so an empty set keeps them. A null value
// serves for the cases about a missing key.
struct AssemblerCase {
    const char* name;
    Values target;
    // "Code" holds four numbers: --execstack, -Z, --fatal-warnings and -W. The text puts -W before
    // --fatal-warnings, so the order differs from the fields. With "1,1" no number counts, whereas
    // "1,1,0,0junk" has its four and gives --execstack -Z.
    Values assembler;
    // "OutList" has the folder after its comma: "1,D:\lst" puts the listing at D:\lst\start.lst.
    Values output;
    std::string expected;
};

TEST(AssemblerOptions, ConfigurationLevel) {
    const AssemblerCase cases[] = {
        {"new configuration", {}, {}, {}, " -EB -g -gstabs --noexecstack" + kListing},
        {"little-endian",
         {{"Big_endian", "0"}},
         {},
         {},
         " -EL -g -gstabs --noexecstack" + kListing},
        {"Z5", {{"DEV_NAME", "Z5"}}, {}, {}, " -EB -mz5 -g -gstabs --noexecstack" + kListing},
        {"Z1 adds nothing",
         {{"DEV_NAME", "Z1"}},
         {},
         {},
         " -EB -g -gstabs --noexecstack" + kListing},
        {"symbols, folders and other options in this order",
         {},
         {{"Def", "A B=2"}, {"Inc", ".\\inc|C:\\x"}, {"Misc", "--gdwarf2"}},
         {},
         " -EB  -DA -DB=2  -I\".\\inc\" -I\"C:\\x\" --gdwarf2  -g -gstabs --noexecstack" +
             kListing},
        {"line breaks in other options are blanks",
         {},
         {{"Misc", "--a\r\n--b\n--c\r--d"}},
         {},
         " -EB --a --b --c --d  -g -gstabs --noexecstack" + kListing},
        {"no debug information", {}, {}, {{"Debug", "0"}}, " -EB --noexecstack" + kListing},
        {"executable stack and fatal warnings",
         {},
         {{"Code", "1,0,1,0"}},
         {},
         " -EB -g -gstabs --execstack --fatal-warnings" + kListing},
        {"every flag",
         {},
         {{"Code", "1,1,1,1"}},
         {},
         " -EB -g -gstabs --execstack -Z -W --fatal-warnings" + kListing},
        {"no warnings",
         {},
         {{"Code", "0,0,0,1"}},
         {},
         " -EB -g -gstabs --noexecstack -W" + kListing},
        {"fewer than four numbers count for nothing",
         {},
         {{"Code", "1,1"}},
         {},
         " -EB -g -gstabs --noexecstack" + kListing},
        {"junk after four numbers",
         {},
         {{"Code", "1,1,0,0junk"}},
         {},
         " -EB -g -gstabs --execstack -Z" + kListing},
        {"missing code", {}, {{"Code", nullptr}}, {}, " -EB -g -gstabs --noexecstack" + kListing},
        {"no listing", {}, {{"List", "0"}}, {}, " -EB -g -gstabs --noexecstack"},
        {"listing key missing", {}, {{"List", nullptr}}, {}, " -EB -g -gstabs --noexecstack"},
        {"listing into a chosen folder",
         {},
         {},
         {{"OutList", "1,D:\\lst"}},
         " -EB -g -gstabs --noexecstack -adhlns=\"D:\\lst\\start.lst\""},
    };
    for (const AssemblerCase& c : cases) {
        SampleProject p;
        p.Set(p.configuration, c.target);
        p.Set(p.assembler(), c.assembler);
        p.Set(p.output(), c.output);
        EXPECT_EQ(
            BuildAssemblerOptions(p.config, p.assembler(), p.configuration, p.output(), "start.o"),
            c.expected)
            << c.name;
    }
}

TEST(AssemblerOptions, MakefileFormOfTheListing) {
    SampleProject p;
    EXPECT_EQ(BuildAssemblerOptions(p.config, p.assembler(), p.configuration, p.output(), ""),
              " -EB -g -gstabs --noexecstack -adhlns=$(@:.o=.lst)");
}

TEST(AssemblerOptions, NeedsAnOwnerASectionAndACurrentConfiguration) {
    SampleProject p;
    EXPECT_EQ(BuildAssemblerOptions(p.config, p.assembler(), nullptr, p.output(), "start.o"), "");
    EXPECT_EQ(BuildAssemblerOptions(p.config, nullptr, p.configuration, p.output(), "start.o"), "");
    // Comes last because no later call in this test could give any options: the configuration
    // element still exists and is passed, but the list no longer offers a current one.
    p.config.configurations.clear();
    EXPECT_EQ(
        BuildAssemblerOptions(p.config, p.assembler(), p.configuration, p.output(), "start.o"), "");
}

// A file-level section under the configuration's, each "Code" field inheriting on its own.
TEST(AssemblerOptions, FileLevelCodeInheritsFieldByField) {
    struct Case {
        const char* name;
        const char* fileCode;
        const char* configurationCode;
        std::string expected;
    };
    const Case cases[] = {
        // The page's file-level value of "no warnings" is 2; stored projects may hold 3, the
        // inherit value of the settings table. Both inherit.
        {"file-level defaults", "2,2,2,2", "1,1,1,1",
         " -EB -g -gstabs --execstack -Z -W --fatal-warnings"},
        {"no warnings inherits its off state too", "2,2,2,2", "1,1,1,0",
         " -EB -g -gstabs --execstack -Z --fatal-warnings"},
        {"everything inherited", "2,2,2,3", "1,1,1,1",
         " -EB -g -gstabs --execstack -Z -W --fatal-warnings"},
        {"own values", "0,1,0,1", "1,0,1,0", " -EB -g -gstabs --noexecstack -Z -W"},
        {"short file value", "1", "1,1,1,1", " -EB -g -gstabs --execstack -Z -W --fatal-warnings"},
        {"short configuration value", "2,2,2,3", "1,1", " -EB -g -gstabs --noexecstack"},
    };
    for (const Case& c : cases) {
        SampleProject p;
        ProjectElement* file = p.AddFile(".\\start.S", "2");
        ProjectElement* section = p.Section(file, "VEXA_AsmParam");
        p.Set(section, {{"Def", ""}, {"Code", c.fileCode}, {"Language", "2"}});
        p.Set(p.assembler(), {{"Code", c.configurationCode}, {"List", "0"}});
        EXPECT_EQ(BuildAssemblerOptions(p.config, section, section, file, "start.o"), c.expected)
            << c.name;
    }
}

// Symbols and include folders are joined from the file through its group to the configuration,
// giving -DX -DY -DZ. Neither inner level sets "List", so the configuration's listing applies, and
// the core comes from the configuration too.
TEST(AssemblerOptions, FileLevelTextsAndListing) {
    SampleProject p;
    ProjectElement* group = p.AddGroup("boot");
    ProjectElement* file = p.AddFile(".\\boot\\start.S", "2", group);
    ProjectElement* section = p.Section(file, "VEXA_AsmParam");
    p.Set(section, {{"Def", "X"}, {"Inc", "a"}, {"Code", "2,2,2,2"}});
    p.Set(p.Section(group, "VEXA_AsmParam"), {{"Def", "Y"}, {"Inc", "b"}, {"Code", "2,2,2,2"}});
    p.Set(p.assembler(), {{"Def", "Z"}, {"Misc", "-mcpu"}});
    p.Set(p.configuration, {{"DEV_NAME", "Z5"}});
    EXPECT_EQ(BuildAssemblerOptions(p.config, section, section, file, "start.o"),
              " -EB -mz5  -DX -DY -DZ  -I\"a\" -I\"b\" -mcpu  -g -gstabs --noexecstack" + kListing);
}

}  // namespace
