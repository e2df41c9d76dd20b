#include "builder/make_rules.h"

#include <gtest/gtest.h>

namespace {

// The rules as one text: "targets: prerequisites" a rule, each name in brackets, a "+" after a
// name that ends its line of the text.
std::string Shown(const std::vector<MakeRule>& rules) {
    std::string shown;
    for (const MakeRule& rule : rules) {
        shown += shown.empty() ? "" : " | ";
        for (const std::string& target : rule.targets) {
            shown += "[" + target + "]";
        }
        shown += ":";
        for (const MakeName& name : rule.prerequisites) {
            shown += "[" + name.text + "]" + (name.endsLine ? "+" : "");
        }
    }
    return shown;
}

TEST(MakeRules, TargetsEndAtTheirColonButNotAtADrivesColon) {
    EXPECT_EQ(Shown(ReadMakeRules("C:\\Users\\anna.chen\\Debug\\a.o: src\\a.c C:/inc/b.h\n")),
              "[C:\\Users\\anna.chen\\Debug\\a.o]:[src\\a.c][C:/inc/b.h]+");
    EXPECT_EQ(Shown(ReadMakeRules("a.o a.d: a.c\n")), "[a.o][a.d]:[a.c]+");
    EXPECT_EQ(Shown(ReadMakeRules("c: x.h\n")), "[c]:[x.h]+");
    // A backslash after a letter and a colon that continues the line is no drive's.
    EXPECT_EQ(Shown(ReadMakeRules("c:\\\n x.h\n")), "[c]:[x.h]+");
}

TEST(MakeRules, EachRuleIsALineAndEachNameKnowsWhetherItEndsItsLine) {
    EXPECT_EQ(Shown(ReadMakeRules("m.o: m.c a.h \\\r\n b.h c.h\r\n\r\na.h:\r\nb.h:\n")),
              "[m.o]:[m.c][a.h]+[b.h][c.h]+ | [a.h]: | [b.h]:");
    EXPECT_EQ(Shown(ReadMakeRules("m.o: m.c \\\n\\\n  a.h")), "[m.o]:[m.c]+[a.h]+");
    // The escapes are undone in targets too; a line without a colon is no rule.
    EXPECT_EQ(Shown(ReadMakeRules("no rule here\nh$$d\\ \\#1.o: x\n")), "[h$d #1.o]:[x]+");
}

}  // namespace
