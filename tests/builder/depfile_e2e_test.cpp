// Header changes in a real build whose compiler writes its dependency files with -MP, for sources
// and headers whose names the make syntax escapes, in a project folder whose name holds a
// source's name ("anna.chen" holds "a.c"): each change compiles exactly the sources that include
// the header, and their objects hold the header's new text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class DependencyFileE2eTest : public testing::Test {
protected:
    void SetUp() override {
        project.Write("inc\\h$d.h", Define("HD", "hd-1"));
        project.Write("inc\\zzz.h", Define("ZZ", "zz-1"));
        project.Write("inc\\b.h", Define("BB", "bb-1"));
        project.Write("src\\startup.s", "\t.text\n\t.globl _start\n_start:\n\t.long 0\n");
        project.Write(
            "src\\a.c",
            "#include \"b.h\"\nconst char a_text[] = BB;\nint main(void) { return 0; }\n");
        // h$d.h comes before zzz.h, so a misread h$d.h must not hide zzz.h.
        project.Write(
            "src\\dollar$.c",
            "#include \"h$d.h\"\n#include \"zzz.h\"\nconst char dollar_text[] = HD ZZ;\n");
        project.Write("src\\hash#.c",
                      "#include \"zzz.h\"\n#include \"b.h\"\nconst char hash_text[] = ZZ BB;\n");
        for (const char* source :
             {"src\\startup.s", "src\\a.c", "src\\dollar$.c", "src\\hash#.c"}) {
            project.Add(source);
        }
        project.Set("config/VEXA_CParam", "Inc", ".\\inc|");
        project.Set("config/VEXA_CParam", "Misc", "-MP");
    }

    static std::string Define(const std::string& name, const std::string& value) {
        return "#define " + name + " \"" + value + "\"\n";
    }

    std::string BuildOk() const {
        LodestarResult result = project.Build();
        EXPECT_EQ(result.status, 0) << result;
        return result.output;
    }

    std::string Object(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(project.InProject("Debug\\" + name), bytes)) << name;
        return bytes;
    }

    E2eProject project{"anna.chen"};
};

TEST_F(DependencyFileE2eTest, EachHeaderChangeCompilesExactlyItsDependents) {
    EXPECT_THAT(CompiledIn(BuildOk()), ElementsAre(".\\src\\startup.s", ".\\src\\a.c",
                                                   ".\\src\\dollar$.c", ".\\src\\hash#.c"));
    EXPECT_THAT(CompiledIn(BuildOk()), ElementsAre()) << "all up to date";
    // The recorded prerequisites are the headers by their own names, and no -MP rule.
    LodestarResult deps = project.Run({"deps", ".\\src\\dollar$.c"});
    EXPECT_EQ(deps.status, 0) << deps;
    EXPECT_THAT(LinesOf(deps.output), ElementsAre(HasSubstr("h$d.h"), HasSubstr("zzz.h"))) << deps;

    struct Case {
        const char* header;
        const char* name;
        const char* value;
        Strings compiled;
        // An object and the text it must hold afterwards.
        std::vector<std::pair<const char*, const char*>> objects;
    };
    const Case cases[] = {
        {"inc\\h$d.h", "HD", "hd-2", {".\\src\\dollar$.c"}, {{"dollar$.o", "hd-2zz-1"}}},
        {"inc\\zzz.h",
         "ZZ",
         "zz-2",
         {".\\src\\dollar$.c", ".\\src\\hash#.c"},
         {{"dollar$.o", "hd-2zz-2"}, {"hash#.o", "zz-2bb-1"}}},
        {"inc\\b.h",
         "BB",
         "bb-2",
         {".\\src\\a.c", ".\\src\\hash#.c"},
         {{"a.o", "bb-2"}, {"hash#.o", "zz-2bb-2"}}},
    };
    for (const Case& c : cases) {
        project.Write(c.header, Define(c.name, c.value));
        project.Touch(c.header);
        const std::string output = BuildOk();
        EXPECT_THAT(CompiledIn(output), ElementsAreArray(c.compiled)) << c.header << output;
        EXPECT_THAT(LinesOf(output), Contains("Linking...")) << c.header;
        for (const auto& [object, text] : c.objects) {
            EXPECT_NE(Object(object).find(text), std::string::npos)
                << c.header << ": " << object << " holds no \"" << text << "\"";
        }
        project.Age(c.header);  // Touch put it ahead of the clock
        EXPECT_THAT(CompiledIn(BuildOk()), ElementsAre()) << c.header << ": all up to date";
    }
}

}  // namespace
