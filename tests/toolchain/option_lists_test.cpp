#include "toolchain/option_lists.h"

#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char* input;
    const char* expected;
};

TEST(FormatDefineList, EverySymbolBecomesADefinition) {
    const ListCase cases[] = {
        {"", ""},
        {"A", " -DA"},
        {"A B=1", " -DA -DB=1"},
        {"A  B", " -DA -DB"},  // repeated blanks give nothing
        {" A ", " -DA"},       // leading and trailing blanks too
        {"   ", ""},
        {"X=\"s t\"", " -DX=\"s -Dt\""},  // blanks cut even inside quotes
        {"A\tB", " -DA\tB"},              // only blanks separate
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(FormatDefineList(c.input), c.expected) << '"' << c.input << '"';
    }
}

TEST(FormatIncludeList, ItemsEndInABarOrASingleItemListsFoldersWithSemicolons) {
    const ListCase cases[] = {
        {"", ""},
        {"c:\\a|c:\\b|", " -I\"c:\\a\" -I\"c:\\b\""},
        {"c:\\a;c:\\b|", " -I\"c:\\a\" -I\"c:\\b\""},
        {"c:\\a|", " -I\"c:\\a\""},
        {"c:\\a|c:\\b", " -I\"c:\\a\""},   // text after the last "|" is ignored
        {"a||b|", " -I\"a\" -I\"b\""},     // empty items name no folder
        {"a|b;c|", " -I\"a\" -I\"b;c\""},  // ";" splits only a single item
        {"a;;b|", " -I\"a\" -I\"b\""},
        {"|", ""},
        {"a;|", " -I\"a\""},
        {"c:\\a", " -I\"c:\\a\""},  // no closing "|": nothing is cut off
        {"|a|", " -I\"a\""},
        // The second byte of 奬 is a "\\" and that of 億 a "|" in code page 936.
        {".\\奬|.\\億|", " -I\".\\奬\" -I\".\\億\""},
        {"c:\\億;c:\\奬|", " -I\"c:\\億\" -I\"c:\\奬\""},
        {"c:\\億\\a|", " -I\"c:\\億\\a\""},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(FormatIncludeList(c.input), c.expected) << '"' << c.input << '"';
    }
}

TEST(JoinQuotedList, EveryPieceIsQuotedAndEmptyPiecesAreLeftOut) {
    struct Case {
        const char* list;
        const char* prefix;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {"", " ", '|', ""},
        {"a.a", " ", '|', " \"a.a\""},
        {"a.a|b.a|", " ", '|', " \"a.a\" \"b.a\""},  // the stored form
        {"a.a|b.a", " ", '|', " \"a.a\" \"b.a\""},
        {"a.a;b.a", " ", ';', " \"a.a\" \"b.a\""},
        {"a.a;b.a", " ", '|', " \"a.a;b.a\""},
        {"|", " ", '|', ""},
        {"c:\\l1||c:\\l2", " -L ", '|', " -L \"c:\\l1\" -L \"c:\\l2\""},
        {"x", "", '|', "\"x\""},
        // The second byte of 奬 is a "\\" and that of 億 a "|" in code page 936.
        {"c:\\億\\a.a|c:\\奬\\b.a|", " ", '|', " \"c:\\億\\a.a\" \"c:\\奬\\b.a\""},
        {"c:\\奬|c:\\億|", " -L ", '|', " -L \"c:\\奬\" -L \"c:\\億\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinQuotedList(c.list, c.prefix, c.separator), c.expected)
            << '"' << c.list << "\" with '" << c.separator << "'";
    }
}

}  // namespace
