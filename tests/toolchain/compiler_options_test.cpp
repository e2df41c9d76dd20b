#include <gtest/gtest.h>

#include <string>

#include "config/settings_keys.h"
#include "toolchain/sample_project.h"

namespace {

// The options of a new configuration after the built-in include folder.
const std::string kTail = " -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD";

using Values = SampleProject::Values;

// One configuration-level case: edits of the configuration, its C section and its output
// section, and the whole option text.
struct ConfigurationCase {
    // Streamed into the failure message, since the loop would otherwise not show which case
    // failed.
    const char* name;
    // "DEV_NAME" is matched exactly, so "z5" adds nothing. With "F_CPU" at 1 the clock in "CLK" is
    // cut to whole MHz and multiplied by 1000000: 7.3728 gives 7000000UL. 5000 gives 5000000000UL,
    // which needs more than 32 bits, and 1e300 is held at 9200000000000000000UL. A missing or
    // unreadable clock gives 0UL. An unreadable "Big_endian" counts as 0, hence little-endian.
    Values target;
    // "Opt" 4 and 5 both give -Os, other numbers are written in decimal, and 99999999999 is held
    // at 2147483647. "Code" 0 to 3 selects gnu99, c99, gnu89 or c89; other numbers add no -std,
    // but a missing key reads as 0 and so gives gnu99. "List" asks for a listing when its number
    // is exactly 1, so "1;" does and "2" does not.
    Values c;
    // Without "Debug", or with it at 0, -gdwarf-2 is left out. The listing folder is the part of
    // "OutList" after the comma; when there is none the folder is empty, and the listing becomes
    // \main.lst.
    Values output;
    // The complete text, including the doubled blanks that some parts leave around them, for
    // example before the first -D and before -Wall.
    std::string expected;
};

TEST(CompilerOptions, ConfigurationLevel) {
    const std::string I = kToolchainInclude;
    const ConfigurationCase cases[] = {
        {"new configuration", {}, {}, {}, I + kTail},
        {"Z1 with symbols",
         {{"DEV_NAME", "Z1"}},
         {{"Def", "A B=1"}, {"Opt", "2"}, {"Code", "0"}},
         {},
         " -mno-div  -DA -DB=1" + I + " -gdwarf-2 -O2 -std=gnu99 -mbig-endian  -Wall -c -MD"},
        {"Z5", {{"DEV_NAME", "Z5"}}, {}, {}, " -mz5" + I + kTail},
        {"Z3 adds nothing", {{"DEV_NAME", "Z3"}}, {}, {}, I + kTail},
        {"core names are exact", {{"DEV_NAME", "z5"}}, {}, {}, I + kTail},
        {"repeated blanks in symbols", {}, {{"Def", " A  B "}}, {}, "  -DA -DB" + I + kTail},
        {"blank symbols only", {}, {{"Def", "  "}}, {}, I + kTail},
        {"clock definition",
         {{"F_CPU", "1"}, {"CLK", "20.000000"}},
         {{"Def", "A"}},
         {},
         "  -DA -DF_CPU=20000000UL" + I + kTail},
        {"clock keeps whole MHz",
         {{"F_CPU", "1"}, {"CLK", "7.3728"}},
         {},
         {},
         " -DF_CPU=7000000UL" + I + kTail},
        {"clock beyond 32 bits",
         {{"F_CPU", "1"}, {"CLK", "5000"}},
         {},
         {},
         " -DF_CPU=5000000000UL" + I + kTail},
        {"huge clock is held",
         {{"F_CPU", "1"}, {"CLK", "1e300"}},
         {},
         {},
         " -DF_CPU=9200000000000000000UL" + I + kTail},
        {"negative huge clock is held",
         {{"F_CPU", "1"}, {"CLK", "-1e300"}},
         {},
         {},
         " -DF_CPU=-9200000000000000000UL" + I + kTail},
        {"clock that is no number",
         {{"F_CPU", "1"}, {"CLK", "fast"}},
         {},
         {},
         " -DF_CPU=0UL" + I + kTail},
        {"missing clock", {{"F_CPU", "1"}, {"CLK", nullptr}}, {}, {}, " -DF_CPU=0UL" + I + kTail},
        {"F_CPU other than 1", {{"F_CPU", "2"}}, {}, {}, I + kTail},
        {"include list",
         {},
         {{"Inc", ".\\inc|C:\\lib\\inc"}},
         {},
         "  -I\".\\inc\" -I\"C:\\lib\\inc\"" + I + kTail},
        {"include list with semicolons", {}, {{"Inc", "a;b"}}, {}, "  -I\"a\" -I\"b\"" + I + kTail},
        {"other options keep their blank",
         {},
         {{"Misc", "-ffast-math"}},
         {},
         I + " -ffast-math  -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD"},
        {"line breaks in other options are blanks",
         {},
         {{"Misc", "-fa\r\n-fb\n-fc\r-fd"}},
         {},
         I + " -fa -fb -fc -fd  -gdwarf-2 -O0 -mbig-endian  -Wall -c -MD"},
        {"no debug information", {}, {}, {{"Debug", "0"}}, I + " -O0 -mbig-endian  -Wall -c -MD"},
        {"debug key missing", {}, {}, {{"Debug", nullptr}}, I + " -O0 -mbig-endian  -Wall -c -MD"},
        {"optimisation 1", {}, {{"Opt", "1"}}, {}, I + " -gdwarf-2 -O1 -mbig-endian  -Wall -c -MD"},
        {"optimisation 3", {}, {{"Opt", "3"}}, {}, I + " -gdwarf-2 -O3 -mbig-endian  -Wall -c -MD"},
        {"optimisation 4 is for size",
         {},
         {{"Opt", "4"}},
         {},
         I + " -gdwarf-2 -Os -mbig-endian  -Wall -c -MD"},
        {"optimisation 5 is for size",
         {},
         {{"Opt", "5"}},
         {},
         I + " -gdwarf-2 -Os -mbig-endian  -Wall -c -MD"},
        {"other optimisation values in decimal",
         {},
         {{"Opt", "-1"}},
         {},
         I + " -gdwarf-2 -O-1 -mbig-endian  -Wall -c -MD"},
        {"optimisation with junk",
         {},
         {{"Opt", "2x"}},
         {},
         I + " -gdwarf-2 -O2 -mbig-endian  -Wall -c -MD"},
        {"huge optimisation",
         {},
         {{"Opt", "99999999999"}},
         {},
         I + " -gdwarf-2 -O2147483647 -mbig-endian  -Wall -c -MD"},
        {"missing optimisation", {}, {{"Opt", nullptr}}, {}, I + kTail},
        {"c99", {}, {{"Code", "1"}}, {}, I + " -gdwarf-2 -O0 -std=c99 -mbig-endian  -Wall -c -MD"},
        {"gnu89",
         {},
         {{"Code", "2"}},
         {},
         I + " -gdwarf-2 -O0 -std=gnu89 -mbig-endian  -Wall -c -MD"},
        {"c89", {}, {{"Code", "3"}}, {}, I + " -gdwarf-2 -O0 -std=c89 -mbig-endian  -Wall -c -MD"},
        {"standard 5 adds nothing", {}, {{"Code", "5"}}, {}, I + kTail},
        {"negative standard adds nothing", {}, {{"Code", "-3"}}, {}, I + kTail},
        {"missing standard is gnu99",
         {},
         {{"Code", nullptr}},
         {},
         I + " -gdwarf-2 -O0 -std=gnu99 -mbig-endian  -Wall -c -MD"},
        {"little-endian",
         {{"Big_endian", "0"}},
         {},
         {},
         I + " -gdwarf-2 -O0 -mlittle-endian  -Wall -c -MD"},
        {"big-endian", {{"Big_endian", "1"}}, {}, {}, I + kTail},
        {"byte order that is no number",
         {{"Big_endian", "no"}},
         {},
         {},
         I + " -gdwarf-2 -O0 -mlittle-endian  -Wall -c -MD"},
        {"every language flag",
         {},
         {{"Language", "1,1,1,1,1,1"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -funsigned-char -funsigned-bitfields -fpack-struct "
             "-fshort-enums -Wstrict-prototypes -c -MD"},
        {"unsigned char",
         {},
         {{"Language", "1,0,0,0,0,0"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -funsigned-char  -Wall -c -MD"},
        {"short enums",
         {},
         {{"Language", "0,0,1,0,0,0"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -fshort-enums  -Wall -c -MD"},
        {"packed structures",
         {},
         {{"Language", "0,0,0,1,0,0"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -fpack-struct  -Wall -c -MD"},
        {"warnings index 1",
         {},
         {{"Language", "0,0,0,0,1,0"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -c -MD"},
        {"short language value",
         {},
         {{"Language", "1"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -funsigned-char -c -MD"},
        {"language with junk",
         {},
         {{"Language", "0,1,x,1"}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -funsigned-bitfields -c -MD"},
        {"empty language", {}, {{"Language", ""}}, {}, I + " -gdwarf-2 -O0 -mbig-endian -c -MD"},
        {"missing language",
         {},
         {{"Language", nullptr}},
         {},
         I + " -gdwarf-2 -O0 -mbig-endian -c -MD"},
        {"listing", {}, {{"List", "1"}}, {}, I + kTail + " -Wa,-adhlns=\".\\Debug\\main.lst\""},
        {"listing into a chosen folder",
         {},
         {{"List", "1"}},
         {{"OutList", "1,C:\\lists"}},
         I + kTail + " -Wa,-adhlns=\"C:\\lists\\main.lst\""},
        {"listing folder too short",
         {},
         {{"List", "1"}},
         {{"OutList", "0"}},
         I + kTail + " -Wa,-adhlns=\"\\main.lst\""},
        {"listing folder missing",
         {},
         {{"List", "1"}},
         {{"OutList", nullptr}},
         I + kTail + " -Wa,-adhlns=\"\\main.lst\""},
        {"listing flag other than 1", {}, {{"List", "2"}}, {}, I + kTail},
        {"negative listing flag", {}, {{"List", "-1"}}, {}, I + kTail},
        {"listing flag with junk",
         {},
         {{"List", "1;"}},
         {},
         I + kTail + " -Wa,-adhlns=\".\\Debug\\main.lst\""},
        {"listing flag missing", {}, {{"List", nullptr}}, {}, I + kTail},
    };
    for (const ConfigurationCase& c : cases) {
        SampleProject p;
        p.Set(p.configuration, c.target);
        p.Set(p.c(), c.c);
        p.Set(p.output(), c.output);
        EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), "main.o"),
                  c.expected)
            << c.name;
    }
}

}  // namespace

// A file in group "inner" inside group "outer", each level with a section of its own holding the
// values that the settings pages write first.
struct NestedFile {
    // Works from the outside in, because each element is added to a parent that must already
    // exist. The file-level values are written afterwards, so a new tree inherits everything from
    // the configuration.
    NestedFile() {
        outer = p.AddGroup("outer");
        inner = p.AddGroup("inner", outer);
        file = p.AddFile(".\\src\\main.c", "1", inner);
        file->SetAttribute("Output", "main.o");
        fileSection = FileSection(file);
        innerSection = FileSection(inner);
        outerSection = FileSection(outer);
    }

    static ProjectElement* FileSection(ProjectElement* parent) {
        ProjectElement* section = SampleProject::Section(parent, "VEXA_CParam");
        // These are the inherit values: 5 for "Opt" and "Code", 2 for each "Language" field, and
        // empty texts that add nothing. "List" is left unset, which lets the configuration decide
        // on the listing until a test sets it here.
        SampleProject::Set(section, {{"Opt", "5"},
                                     {"Code", "5"},
                                     {"Def", ""},
                                     {"uDef", ""},
                                     {"Inc", ""},
                                     {"Misc", ""},
                                     {"Language", "2,2,2,2,2,2"}});
        return section;
    }

    // The options as the compile step asks for them.
    std::string CompileOptions() {
        // The stored section is both the section read and its owner, so the walk to the groups can
        // start from its place in the tree. The file is passed as context where a
        // configuration-level call passes the output section.
        return BuildCompilerOptions(p.config, fileSection, fileSection, file, "main.o");
    }

    // The pointers below refer to elements of this project's tree, so a test that deletes one has
    // to detach it first and not use it again.
    SampleProject p;
    ProjectElement* outer;
    ProjectElement* inner;
    ProjectElement* file;
    ProjectElement* fileSection;
    ProjectElement* innerSection;
    ProjectElement* outerSection;
};

// GoogleTest constructs the fixture anew for each test, so each one starts with a tree that
// inherits everywhere. Inheriting from NestedFile lets the test bodies use its members directly.
class FileLevelCompilerOptions : public ::testing::Test, protected NestedFile {};

// The 5 in "Opt" is passed over at three levels and the configuration's own value gives -O0. Were
// it taken as a value at file level, the text would hold -Os.
TEST_F(FileLevelCompilerOptions, TakesTheConfigurationWhereEveryLevelInherits) {
    EXPECT_EQ(CompileOptions(), kToolchainInclude + kTail);
}

// Unlike the numeric choices, texts do not stop at the nearest level: each level adds its own
// part. The outer group sets just "Def", and its empty "Inc" and "Misc" leave no empty option
// behind.
TEST_F(FileLevelCompilerOptions, TextsAreJoinedNearestFirst) {
    p.Set(fileSection, {{"Def", "X"}, {"Inc", "f"}, {"Misc", "-fx"}});
    p.Set(innerSection, {{"Def", "Y"}, {"Inc", "g"}, {"Misc", "-fy"}});
    p.Set(outerSection, {{"Def", "W"}});
    p.Set(p.c(), {{"Def", "Z"}, {"Inc", "h"}, {"Misc", "-fz"}});
    EXPECT_EQ(CompileOptions(), "  -DX -DY -DW -DZ  -I\"f\" -I\"g\" -I\"h\"" +
                                    std::string(kToolchainInclude) + " -fx -fy -fz " + kTail);
}

// The first field is 2 at file level, so the configuration's 1 gives -funsigned-char. The second
// field is the file's own 1 and beats the configuration's 0. The fifth falls through to the
// configuration's 0, which keeps -Wall.
TEST_F(FileLevelCompilerOptions, LanguageFlagsInheritFieldByField) {
    p.Set(fileSection, {{"Language", "2,1,2,2,2,2"}});
    p.Set(p.c(), {{"Language", "1,0,0,0,0,0"}});
    EXPECT_EQ(CompileOptions(),
              kToolchainInclude + std::string(" -gdwarf-2 -O0 -mbig-endian -funsigned-char "
                                              "-funsigned-bitfields  -Wall -c -MD"));
}

TEST_F(FileLevelCompilerOptions, NumericChoicesTakeTheNearestLevelThatSetsThem) {
    struct Case {
        const char* name;
        // The edits run from the nearest level to the farthest. An empty set leaves the inherit
        // values at the three inner levels and the sample project's values at the configuration.
        SampleProject::Values file, inner, outer, configuration;
        std::string expected;
    };
    const std::string I = kToolchainInclude;
    // The walk ends at the first value that is not the inherit value: 5, 1, 3, 2 from file to
    // configuration gives -O1. An absent "Opt" reads as 0, which is a value, so it hides the
    // configuration's 2 and gives -O0. If the configuration holds 5 as well, no level is left to
    // ask and the result is -Os. For "Language", "1" over "2,2,2,1" over "0,0,0,0,1,1" takes field
    // one from the file, field four from the inner group and the rest from the configuration.
    const Case cases[] = {
        {"own optimisation",
         {{"Opt", "3"}},
         {},
         {},
         {{"Opt", "1"}},
         I + " -gdwarf-2 -O3 -mbig-endian  -Wall -c -MD"},
        {"folder's optimisation",
         {},
         {{"Opt", "1"}},
         {{"Opt", "3"}},
         {{"Opt", "2"}},
         I + " -gdwarf-2 -O1 -mbig-endian  -Wall -c -MD"},
        {"outer folder's optimisation",
         {},
         {},
         {{"Opt", "3"}},
         {{"Opt", "2"}},
         I + " -gdwarf-2 -O3 -mbig-endian  -Wall -c -MD"},
        {"an absent key reads as 0", {}, {{"Opt", nullptr}}, {}, {{"Opt", "2"}}, I + kTail},
        {"inherited everywhere is for size",
         {},
         {},
         {},
         {{"Opt", "5"}},
         I + " -gdwarf-2 -Os -mbig-endian  -Wall -c -MD"},
        {"own standard",
         {{"Code", "1"}},
         {},
         {},
         {},
         I + " -gdwarf-2 -O0 -std=c99 -mbig-endian  -Wall -c -MD"},
        {"configuration's standard",
         {},
         {},
         {},
         {{"Code", "3"}},
         I + " -gdwarf-2 -O0 -std=c89 -mbig-endian  -Wall -c -MD"},
        {"folder's standard beats the configuration's",
         {},
         {{"Code", "2"}},
         {},
         {{"Code", "3"}},
         I + " -gdwarf-2 -O0 -std=gnu89 -mbig-endian  -Wall -c -MD"},
        {"missing fields of a level leave the flags to the next",
         {{"Language", "1"}},
         {{"Language", "2,2,2,1"}},
         {},
         {{"Language", "0,0,0,0,1,1"}},
         I + " -gdwarf-2 -O0 -mbig-endian -funsigned-char -fpack-struct -Wstrict-prototypes -c "
             "-MD"},
        {"a flag that is set stops inheriting",
         {{"Language", "0,0,0,0,1,0"}},
         {},
         {},
         {{"Language", "1,1,1,1,0,1"}},
         I + " -gdwarf-2 -O0 -mbig-endian -c -MD"},
    };
    for (const Case& c : cases) {
        // A tree of its own for each case; the fixture's single tree would carry edits from one
        // case to the next.
        NestedFile tree;
        tree.p.Set(tree.fileSection, c.file);
        tree.p.Set(tree.innerSection, c.inner);
        tree.p.Set(tree.outerSection, c.outer);
        tree.p.Set(tree.p.c(), c.configuration);
        EXPECT_EQ(tree.CompileOptions(), c.expected) << c.name;
    }
}

TEST_F(FileLevelCompilerOptions, WalkEndsAtTheFirstFolderWithoutASection) {
    // Detached before it is deleted, so that the group keeps no pointer to a destroyed element.
    inner->DetachChild(innerSection);
    ProjectElement::Delete(innerSection);
    // Neither value may show up in the result: without a section on the inner group the walk goes
    // straight to the configuration, which supplies -DZ and -O2. The outer group is not reached
    // although its section is still there.
    p.Set(outerSection, {{"Def", "Y"}, {"Opt", "3"}});
    p.Set(p.c(), {{"Def", "Z"}, {"Opt", "2"}});
    EXPECT_EQ(CompileOptions(), "  -DZ" + std::string(kToolchainInclude) +
                                    " -gdwarf-2 -O2 -mbig-endian  -Wall -c -MD");
}

TEST_F(FileLevelCompilerOptions, TargetListingAndDebugComeFromTheCurrentConfiguration) {
    // "CLK" is not edited, so the expected 20000000UL comes from the sample project's own clock of
    // 20 MHz.
    p.Set(p.configuration, {{"DEV_NAME", "Z1"}, {"Big_endian", "0"}, {"F_CPU", "1"}});
    p.Set(p.c(), {{"List", "1"}});
    // The file-level call is not given this output section, so the missing -gdwarf-2 shows that
    // "Debug" was looked up in the current configuration.
    p.Set(p.output(), {{"Debug", "0"}});
    EXPECT_EQ(CompileOptions(), " -mno-div -DF_CPU=20000000UL" + std::string(kToolchainInclude) +
                                    " -O0 -mlittle-endian  -Wall -c -MD"
                                    " -Wa,-adhlns=\".\\Debug\\main.lst\"");
    // The file's own "List" wins over the configuration's.
    p.Set(fileSection, {{"List", "0"}});
    EXPECT_EQ(CompileOptions().find("-adhlns"), std::string::npos);
}

TEST_F(FileLevelCompilerOptions, PreviewOfADetachedCopyMergesWhatTheCompileStepMerges) {
    p.Set(fileSection, {{"Def", "X"}, {"Opt", "5"}});
    p.Set(innerSection, {{"Def", "Y"}, {"Opt", "1"}});
    p.Set(p.c(), {{"Def", "Z"}});
    // Taken before any copy is made, as the reference for the preview. "Opt" 5 on the file passes
    // to the inner group's 1, so the text holds a joined and an inherited value from the group.
    const std::string compiled = CompileOptions();
    // These two checks make sure that the reference really contains merged values; otherwise two
    // texts that both lack the groups' part would pass as equal.
    ASSERT_NE(compiled.find("-DX -DY -DZ"), std::string::npos);
    ASSERT_NE(compiled.find(" -O1"), std::string::npos);

    // The settings page: a deep copy of the file as context, the stored section as owner and its
    // working copy as section.
    ProjectElement* context = file->Clone();
    // A clone has no place in the tree, so neither copy can lead to the groups. The stored section
    // passed as owner supplies that path, while the values are read from the working copy.
    ProjectElement* working = fileSection->Clone();
    EXPECT_EQ(BuildCompilerOptions(p.config, working, fileSection, context, "main.o"), compiled);
    // An edit on the working copy shows at once.
    working->SetAttribute("Opt", "3");
    EXPECT_NE(BuildCompilerOptions(p.config, working, fileSection, context, "main.o").find(" -O3"),
              std::string::npos);
    // The clones are not part of the project's tree, so the test deletes them itself.
    ProjectElement::Delete(working);
    ProjectElement::Delete(context);

    // A group's page walks from above the group.
    ProjectElement* groupCopy = inner->Clone();
    // The group's own Y must appear once and be followed by W from the outer group and Z from the
    // configuration. Starting the walk at the group itself would add Y a second time.
    p.Set(outerSection, {{"Def", "W"}});
    EXPECT_NE(BuildCompilerOptions(p.config, innerSection, innerSection, groupCopy, "*.o")
                  .find("  -DY -DW -DZ"),
              std::string::npos);
    ProjectElement::Delete(groupCopy);
}

// A null owner must not be taken for the configuration. While section and file are still in the
// tree, the result equals that of the normal call, with the inner group's Y included.
TEST_F(FileLevelCompilerOptions, AbsentOwnerIsFileLevel) {
    p.Set(fileSection, {{"Def", "X"}});
    p.Set(innerSection, {{"Def", "Y"}});
    EXPECT_EQ(BuildCompilerOptions(p.config, fileSection, nullptr, file, "main.o"),
              CompileOptions());
    // A loose copy with a detached context reaches only the configuration.
    ProjectElement* loose = fileSection->Clone();
    ProjectElement* context = file->Clone();
    p.Set(p.c(), {{"Def", "Z"}});
    // The first ten characters are two blanks, -DX, a blank, -DZ and a blank. They show that the
    // file's symbol is followed directly by the configuration's, without the inner group's Y
    // between them.
    EXPECT_EQ(BuildCompilerOptions(p.config, loose, nullptr, context, "main.o").substr(0, 10),
              "  -DX -DZ ");
    ProjectElement::Delete(loose);
    ProjectElement::Delete(context);
}

TEST(CompilerOptions, NothingWithoutSectionOrCurrentConfiguration) {
    SampleProject p;
    EXPECT_EQ(BuildCompilerOptions(p.config, nullptr, p.configuration, p.output(), "main.o"), "");

    // The current configuration must be a "Configuration" element.
    ProjectElement* other = ProjectElement::Create("Other");
    // Given a name as a configuration has, so that the kind of element is what rules it out.
    other->SetAttribute("Name", "Debug");
    p.config.configurations = {other};
    EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), "main.o"), "");
    // The list still holds this pointer until it is cleared below, so no options may be built
    // between the two steps.
    ProjectElement::Delete(other);

    p.config.configurations.clear();
    EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), "main.o"), "");
}

TEST(CompilerOptions, MakefileFormOfTheListing) {
    SampleProject p;
    p.Set(p.c(), {{"List", "1"}});
    for (const char* empty : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), empty),
                  kToolchainInclude + kTail + " -Wa,-adhlns=$(@:.o=.lst)");
    }
}

TEST(CompilerOptions, NoOutputSectionMeansNoListingAndNoDebugInformation) {
    SampleProject p;
    p.Set(p.c(), {{"List", "1"}});
    ProjectElement* output = p.output();
    // Both steps are needed before the call: detaching takes the section out of the configuration,
    // so it cannot be found there either, and deleting then frees it.
    p.configuration->DetachChild(output);
    ProjectElement::Delete(output);
    // "List" is 1, yet no listing appears, because its folder would come from the output section.
    // "Debug" belongs to that section too, so -gdwarf-2 is absent.
    EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, nullptr, "main.o"),
              kToolchainInclude + std::string(" -O0 -mbig-endian  -Wall -c -MD"));
}

TEST(CompilerOptions, ToolchainRootIsTheFolderAboveBin) {
    struct Case {
        const char* compiler;
        const char* include;
    };
    // The program name and the folder holding it are cut off, whatever that folder is called:
    // C:\gcc\tools\mcore-elf-gcc.exe gives C:\gcc. The path with two bin folders shows that the
    // cut is made from the end. A name without a folder, or an empty path, leaves an empty root,
    // so the include folder starts with a backslash.
    const Case cases[] = {
        {"C:\\Vexa\\bin\\mcore-elf-gcc.exe", " -I\"C:\\Vexa\\mcore-elf\\include\""},
        {"C:\\bin\\x\\bin\\mcore-elf-gcc.exe", " -I\"C:\\bin\\x\\mcore-elf\\include\""},
        {"C:\\gcc\\tools\\mcore-elf-gcc.exe", " -I\"C:\\gcc\\mcore-elf\\include\""},
        {"mcore-elf-gcc.exe", " -I\"\\mcore-elf\\include\""},
        {"", " -I\"\\mcore-elf\\include\""},
    };
    for (const Case& c : cases) {
        SampleProject p;
        p.config.compilerPath = c.compiler;
        EXPECT_EQ(BuildCompilerOptions(p.config, p.c(), p.configuration, p.output(), "main.o"),
                  c.include + kTail)
            << c.compiler;
    }
}
