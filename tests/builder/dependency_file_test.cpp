#include "builder/dependency_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;

// A path exists here unless it contains "missing". The "TOOLS" prefix marks the names that went
// through the second callback.
std::optional<Names> Parse(std::string_view text, std::string_view source = "main.c") {
    return ParseDependencyText(
        text, source,
        [](const std::string& path) { return path.find("missing") == std::string::npos; },
        [](const std::string& path) { return "TOOLS" + path; });
}

// The make syntax that compilers write, case by case: the text, the source's name, and the
// prerequisites read for it ("-" alone: none, since no rule lists the source).
struct SyntaxCase {
    const char* name;
    const char* text;
    const char* source;
    Names prerequisites;
};

const Names kNone{"-"};

const SyntaxCase kSyntaxCases[] = {
    {"one line", "main.o: main.c a.h b.h\n", "main.c", {"a.h", "b.h"}},
    {"continued with LF", "main.o: main.c \\\n a.h \\\n b.h\n", "main.c", {"a.h", "b.h"}},
    {"continued with CR LF", "main.o: main.c \\\r\n a.h \\\r\n b.h\r\n", "main.c", {"a.h", "b.h"}},
    {"a continued empty line", "main.o: main.c \\\n \\\n a.h\n", "main.c", {"a.h"}},
    {"no line end at the end", "main.o: main.c \\\n a.h", "main.c", {"a.h"}},
    {"runs of blanks and tabs", "main.o:  \t main.c   a.h \t  \n\n  \n", "main.c", {"a.h"}},
    {"tabs between names", "main.o:\tmain.c\ta.h\n", "main.c", {"a.h"}},
    {"an escaped blank", "main.o: main.c my\\ file.h\n", "main.c", {"my file.h"}},
    {"two escaped blanks", "main.o: main.c a\\ \\ b.h\n", "main.c", {"a  b.h"}},
    {"an escaped blank that opens a name", "main.o: main.c \\ lead.h\n", "main.c", {" lead.h"}},
    {"a backslash before an escaped blank",
     "main.o: main.c dir\\\\\\ b.h\n",
     "main.c",
     {"dir\\ b.h"}},
    {"two backslashes before an escaped blank",
     "main.o: main.c d\\\\\\\\\\ b.h\n",
     "main.c",
     {"d\\\\ b.h"}},
    {"backslashes that end a name", "main.o: main.c dir\\\\ b.h\n", "main.c", {"dir\\\\", "b.h"}},
    {"an escaped tab", "main.o: main.c ta\\\tb.h\n", "main.c", {"ta\tb.h"}},
    {"an escaped hash", "main.o: main.c ha\\#sh.h\n", "main.c", {"ha#sh.h"}},
    {"a backslash before an escaped hash", "main.o: main.c a\\\\#.h\n", "main.c", {"a\\#.h"}},
    {"a doubled dollar", "main.o: main.c h$$d.h\n", "main.c", {"h$d.h"}},
    {"two doubled dollars", "main.o: main.c $$$$.h\n", "main.c", {"$$.h"}},
    {"a dollar alone stays", "main.o: main.c h$d.h\n", "main.c", {"h$d.h"}},
    {"a comment", "# written by the compiler\nmain.o: main.c a.h # the end\n", "main.c", {"a.h"}},
    {"-MP rules are not prerequisites", "main.o: main.c a.h\n\na.h:\n", "main.c", {"a.h"}},
    {"-MP rules with CR LF",
     "main.o: main.c a.h \\\r\n b.h\r\n\r\na.h:\r\n\r\nb.h:\r\n",
     "main.c",
     {"a.h", "b.h"}},
    {"a later rule of the same target", "foo.o: foo.c x.h\nfoo.o: y.h\n", "foo.c", {"x.h", "y.h"}},
    {"a rule of another target", "foo.o: foo.c x.h\nbar.o: y.h\n", "foo.c", {"x.h"}},
    {"two targets", "main.o main.d: main.c a.h\nmain.d: extra.h\n", "main.c", {"a.h", "extra.h"}},
    {"a double colon", "main.o:: main.c a.h\n", "main.c", {"a.h"}},
    {"a colon inside a prerequisite", "main.o: main.c odd:name.h\n", "main.c", {"odd:name.h"}},
    {"the source's name inside the target's folder",
     "C:\\Users\\anna.chen\\prj\\Debug\\a.o: src\\a.c inc\\b.h\n",
     "a.c",
     {"inc\\b.h"}},
    {"drives in targets and prerequisites",
     "c:\\w\\main.o: c:\\w\\main.c C:/v/include/x.h\n",
     "main.c",
     {"C:\\v\\include\\x.h"}},
    {"a target of one letter", "a: a.c b.h\n", "a.c", {"b.h"}},
    {"folders, with slashes",
     "Debug/main.o: ../src/main.c ../inc/a.h\n",
     "main.c",
     {"..\\inc\\a.h"}},
    {"a source with a blank", "my\\ main.o: my\\ main.c x.h\n", "my main.c", {"x.h"}},
    {"a source with a dollar",
     "dollar$$.o: dollar$$.c h$$d.h zzz.h\n",
     "dollar$.c",
     {"h$d.h", "zzz.h"}},
    {"a source with a hash", "hash\\#.o: hash\\#.c \\\n zzz.h\n", "hash#.c", {"zzz.h"}},
    {"a missing name ends nothing",
     "main.o: main.c missing.h a.h\n",
     "main.c",
     {"missing.h", "a.h"}},
    {"the source as a target only", "main.c: a.h\n", "main.c", kNone},
    {"the source's name inside another name", "xmain.o: xmain.c a.h\n", "main.c", kNone},
    {"no colon, no rule", "main.c a.h\n", "main.c", kNone},
    {"an empty text", "", "main.c", kNone},
};

TEST(DependencyFile, ReadsEachFormOfTheMakeSyntax) {
    for (const SyntaxCase& c : kSyntaxCases) {
        const std::optional<Names> read = Parse(c.text, c.source);
        EXPECT_EQ(read.value_or(kNone), c.prerequisites) << c.name;
    }
}

TEST(DependencyFile, ReadsContinuationLinesInBothLineEnds) {
    for (const char* text : {"main.o: main.c inc/a.h \\\r\n inc/my\\ file.h \\\r\n b.h\r\n",
                             "main.o: main.c inc/a.h \\\n inc/my\\ file.h \\\n b.h\n"}) {
        EXPECT_THAT(Parse(text).value(), ElementsAre("inc\\a.h", "inc\\my file.h", "b.h")) << text;
    }
}

TEST(DependencyFile, KeepsTheLastCharacterOfEveryNameWithLineFeedsAlone) {
    EXPECT_THAT(Parse("main.o: main.c \\\n a.h \\\n bb.h\n").value(), ElementsAre("a.h", "bb.h"));
}

TEST(DependencyFile, TheSourceIsFoundByItsEscapedNameAmongThePrerequisites) {
    EXPECT_THAT(Parse("my\\ main.o: my\\ main.c x.h\n", "my main.c").value(), ElementsAre("x.h"));
    EXPECT_FALSE(Parse("other.o: other.c x.h\n").has_value());
    EXPECT_FALSE(Parse("").has_value());
}

TEST(DependencyFile, SourceWithoutLineFeedAfterItGivesNoPrerequisites) {
    EXPECT_THAT(Parse("main.o: main.c").value(), ElementsAre());
    // A last line without its line end still counts.
    EXPECT_THAT(Parse("main.o: main.c \\\n a.h").value(), ElementsAre("a.h"));
}

TEST(DependencyFile, AMissingLastNameOnALineIsTheToolchainsOwn) {
    EXPECT_THAT(Parse("main.o: main.c a.h ../lib/missing.h\n").value(),
                ElementsAre("a.h", "TOOLS..\\lib\\missing.h"));
}

TEST(DependencyFile, OddBytesAndHugeLinesStayInBounds) {
    std::string text = "main.o: main.c ";
    text += std::string(1 << 20, 'x');
    text += " \\";
    text += std::string("\0\xff\r\r \\\n", 8);
    EXPECT_TRUE(Parse(text).has_value());
    EXPECT_TRUE(Parse("main.o: main.c\\").has_value());
    EXPECT_TRUE(Parse("main.o: main.c \\\n\\\n \\\r\n").has_value());
    EXPECT_TRUE(Parse("main.o: main.c \\").has_value());
    EXPECT_TRUE(Parse("main.o: main.c \\\\\\").has_value());
}

}  // namespace
