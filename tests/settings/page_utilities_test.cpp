// The utilities the pages share: numbers, define texts, and the forms of project paths.
#include <gtest/gtest.h>

#include "settings/number_text.h"
#include "settings/path_forms.h"
#include "settings/symbol_text.h"

namespace {

// The second argument picks the error code of a text that can't be read: 4 for 0 and 5 for 1. It
// does not choose the number base, which follows from the "0x" prefix alone.
TEST(ParseNumber, HexadecimalWithPrefixOrDecimal) {
    struct Case {
        const char* text;
        int which;
        int result;
        std::uint32_t value;  // out, which starts at 7
    };
    // Signs, leading blanks and trailing letters make the whole text invalid; no part of it is
    // taken. An empty text returns 0 like a success yet leaves the value alone, so the result by
    // itself does not tell a caller that a number was read.
    const Case cases[] = {
        {"0x1A", 0, 0, 26},
        {"26", 0, 0, 26},
        {"0X1f", 0, 0, 31},
        {"0xFFFFFFFF", 1, 0, 0xFFFFFFFFu},
        {"0x00000000FF", 1, 0, 255},  // leading zeros do not make it too long
        {"4294967295", 0, 0, 4294967295u},
        {"", 1, 0, 7},  // nothing to read: unchanged
        {"0x", 1, 5, 7},
        {"12k", 0, 4, 7},
        {" 12", 0, 4, 7},
        {"-1", 1, 5, 7},
        {"0x1g", 1, 5, 7},
        // Too large for 32 bits.
        {"0x100000000", 1, 5, 7},
        {"4294967296", 0, 4, 7},
        {"99999999999999999999999", 1, 5, 7},
    };
    for (const Case& c : cases) {
        // No row's text means 7, so finding 7 afterwards proves that the output was not written.
        std::uint32_t value = 7;
        EXPECT_EQ(ParseNumber(c.text, c.which, &value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(SymbolText, RemovesEveryCharacterThatIsNoSymbolWholeAndNamesEachOnce) {
    struct Case {
        std::string text;
        std::vector<std::string> refused;
        std::string after;
    };
    const Case cases[] = {
        {"USE_CLK _PLLCON E234", {}, "USE_CLK _PLLCON E234"},
        {"", {}, ""},
        {"A\tB\r\nC", {}, "A\tB\r\nC"},
        {"A=1 B", {"="}, "A1 B"},
        {"A=1=2-", {"=", "-"}, "A12"},                  // all of them, each named once
        {"X" + std::string("源") + "Y", {"源"}, "XY"},  // a character of several bytes goes whole
        {std::string("源") + "=", {"源", "="}, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(RemoveNonSymbolCharacters(text), c.refused) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
    EXPECT_EQ(SymbolTextMessage({"=", "源"}),
              "输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON E234\r\n不能输入的字符：= 源");
}

TEST(PathForms, ProjectRelativeKeepsPathsOutsideTheFolder) {
    const char* project = "C:\\p\\x.prj";
    struct Case {
        const char* path;
        const char* relative;
    };
    // The project folder has to match as a whole folder name: C:\pp starts with the same letters
    // as C:\p but is left alone. The folder itself becomes ".\".
    const Case cases[] = {
        {"C:\\p\\src\\a.s", ".\\src\\a.s"}, {"C:\\p", ".\\"},
        {"C:\\pp\\a.s", "C:\\pp\\a.s"},     {"c:\\p\\a.s", "c:\\p\\a.s"},  // case-sensitive
        {"D:\\x\\a.s", "D:\\x\\a.s"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        MakeProjectRelative(path, project);
        EXPECT_EQ(path, c.relative) << c.path;
    }
    std::string path = "C:\\p\\a.s";
    // A project path without a folder gives nothing to be relative to, and the path stays
    // absolute.
    MakeProjectRelative(path, "x.prj");
    EXPECT_EQ(path, "C:\\p\\a.s");
}

TEST(PathForms, ProjectAbsoluteJoinsBelowTheProjectFolder) {
    const char* project = "C:\\p\\x.prj";
    EXPECT_EQ(MakeProjectAbsolute(".\\src\\a.s", project), "C:\\p\\src\\a.s");
    EXPECT_EQ(MakeProjectAbsolute("lib\\a.a", project), "C:\\p\\lib\\a.a");
    EXPECT_EQ(MakeProjectAbsolute("D:\\x\\a.s", project), "D:\\x\\a.s");
    // Each ".." climbs one folder from the project's own: C:\p goes up to C:\, and p\src\a.s is
    // then joined below that.
    EXPECT_EQ(MakeProjectAbsolute("..\\p\\src\\a.s", project), "C:\\p\\src\\a.s");
    EXPECT_EQ(MakeProjectAbsolute("..\\..\\a.s", "C:\\w\\p\\x.prj"), "C:\\a.s");
    // Without a project folder the result is empty, unlike MakeProjectRelative, which keeps the
    // path it was given.
    EXPECT_EQ(MakeProjectAbsolute(".\\a.s", "x.prj"), "");
    EXPECT_EQ(MakeProjectAbsolute(".\\a.s", ""), "");
}

TEST(PathForms, RelativePathsGoUpByWholeFolders) {
    struct Case {
        const char* project;
        const char* path;
        const char* relative;
    };
    const Case cases[] = {
        {"C:\\p\\q\\x.prj", "C:\\p\\q\\src", ".\\src"},
        {"C:\\p\\q\\x.prj", "C:\\p\\q", "."},
        {"C:\\p\\q\\x.prj", "C:\\p\\r\\x", "..\\r\\x"},
        {"C:\\p\\q\\x.prj", "C:\\a\\b", "..\\..\\a\\b"},
        {"C:\\p\\q\\x.prj", "C:/p/q/src/a.c", ".\\src\\a.c"},
        {"C:/p/q/x.prj", "C:\\p\\q\\src", ".\\src"},
        // Whole folder names: C:\pp is no folder below C:\p.
        {"C:\\p\\x.prj", "C:\\pp\\x", "..\\pp\\x"},
        {"C:\\p\\q\\x.prj", "C:\\p\\qq\\x", "..\\qq\\x"},
        {"C:\\p\\q\\x.prj", "D:\\x\\y", "D:\\x\\y"},
        {"C:\\p\\q\\x.prj", "c:\\p\\q\\src", "c:\\p\\q\\src"},  // case-sensitive
        // The second byte of 奬 is a "\\" and that of 億 a "|" in code page 936.
        {"C:\\p\\奬\\x.prj", "C:\\p\\r", "..\\r"},
        {"C:\\p\\奬\\x.prj", "C:\\p\\奬\\src", ".\\src"},
        {"C:\\億\\奬\\x.prj", "C:\\億\\a", "..\\a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeRelativePath(c.path, c.project), c.relative) << c.project << " " << c.path;
    }
}

}  // namespace
