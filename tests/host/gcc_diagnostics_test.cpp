#include "gcc_diagnostics.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// The project folder below the start folder, and beside it.
TEST(GccDiagnostics, LocationsBecomeGccsWithThePathsOfThisMachine) {
    const std::string start = platform::FullPath(platform::TempFolder() + "\\work");
    const DiagnosticsForm form{start + "\\demo", start, false};
    const std::string native = platform::NativePath(start);
    const char separator = native.find('\\') != std::string::npos ? '\\' : '/';
    auto spelt = [&](std::string text) {
        for (char& c : text) {
            c = c == '/' ? separator : c;
        }
        return text;
    };
    auto below = [&](const std::string& path) { return spelt("demo/" + path); };
    const std::string outside = platform::FullPath(platform::TempFolder() + "\\x.h");
    struct Case {
        std::string text;
        std::string shown;
    } const cases[] = {
        {"src\\main.c(12):5: error: 'x' undeclared\n",
         below("src/main.c") + ":12:5: error: 'x' undeclared\n"},
        {"src\\main.c(3): warning: unused\r\n", below("src/main.c") + ":3: warning: unused\r\n"},
        {".\\boot.s(7): Error: junk\n", below("boot.s") + ":7: Error: junk\n"},
        {start + "\\other\\a.h(1): note: here\n", spelt("other/a.h") + ":1: note: here\n"},
        {outside + "(4): error: there\n", platform::NativePath(outside) + ":4: error: there\n"},
        {"    2 |   return x(1):;\n", "    2 |   return x(1):;\n"},
        {"Compiling \"src\\main.c\" ...\r\n", "Compiling \"src\\main.c\" ...\r\n"},
        {"Result: 1 Error(s),0 Warning(s).\r\n", "Result: 1 Error(s),0 Warning(s).\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InGccForm(c.text, form), c.shown) << c.text;
    }
}

TEST(GccDiagnostics, ColoursAsGccDoes) {
    const std::string start = platform::FullPath(platform::TempFolder());
    const DiagnosticsForm form{start, start, true};
    EXPECT_EQ(InGccForm("a.c(2):5: error: bad\n", form),
              "\033[01ma.c:2:5:\033[m\033[K \033[01;31merror:\033[m\033[K bad\n");
    EXPECT_EQ(InGccForm("a.c(2): warning: odd\n", form),
              "\033[01ma.c:2:\033[m\033[K \033[01;35mwarning:\033[m\033[K odd\n");
}

}  // namespace
