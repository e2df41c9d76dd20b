// Command lines split and quoted with the Windows C runtime's rules.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using Elements = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Elements elements;
};

// Holds no state of its own; each row of the table runs as a separate test, so one failing line
// does not hide the others.
class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheElementsTheRuntimeGives) {
    EXPECT_EQ(platform::SplitCommandLine(GetParam().line), GetParam().elements)
        << "command line: " << GetParam().line;
}

// In arguments, backslashes are special only in front of a quote: an even number gives half as
// many and the quote groups, an odd number gives half, rounded down, and a literal quote. So
// a\\\"b with three backslashes becomes a\"b, while "a\\" ends its quoted part after one backslash
// and b is an element of its own. Inside quotes, a doubled quote gives one quote and the quoted
// part goes on, so "a""b" becomes a"b.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"prog", {"prog"}},
        SplitCase{"prog a b", {"prog", "a", "b"}},
        SplitCase{"  prog \t a\tb  ", {"prog", "a", "b"}},
        // The program name: quotes group, backslashes are literal even before a quote.
        SplitCase{R"("C:\Program Files\x.exe" arg)", {R"(C:\Program Files\x.exe)", "arg"}},
        SplitCase{R"("C:\dir\" x)", {R"(C:\dir\)", "x"}},
        SplitCase{R"(C:\a"b c"d e)", {R"(C:\ab cd)", "e"}},
        // Arguments.
        SplitCase{R"(prog "a b" c)", {"prog", "a b", "c"}},
        SplitCase{R"(prog a"b c"d)", {"prog", "ab cd"}},
        SplitCase{R"(prog "" x)", {"prog", "", "x"}}, SplitCase{R"(prog "")", {"prog", ""}},
        SplitCase{R"(prog "unterminated arg)", {"prog", "unterminated arg"}},
        SplitCase{R"(prog a\\b \\server\share)", {"prog", R"(a\\b)", R"(\\server\share)"}},
        SplitCase{R"(prog a\)", {"prog", R"(a\)"}}, SplitCase{R"(prog a\"b)", {"prog", R"(a"b)"}},
        SplitCase{R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
        SplitCase{R"(prog "a\\" b)", {"prog", R"(a\)", "b"}},
        SplitCase{R"(prog "a\\\\" b)", {"prog", R"(a\\)", "b"}},
        SplitCase{R"(prog "a\\\"" b)", {"prog", R"(a\")", "b"}},
        SplitCase{R"(prog "a""b")", {"prog", R"(a"b)"}},
        SplitCase{R"(prog """")", {"prog", R"(")"}},
        SplitCase{R"(prog "a ""b"" c")", {"prog", R"(a "b" c)"}},
        // Nothing a shell would read means anything here.
        SplitCase{"prog x;rm -rf y $(echo hi) `id` a|b>c",
                  {"prog", "x;rm", "-rf", "y", "$(echo", "hi)", "`id`", "a|b>c"}}));

class QuoteArgumentTest : public ::testing::TestWithParam<const char*> {};

// The exact quoted form is left open; what counts is that SplitCommandLine undoes it.
TEST_P(QuoteArgumentTest, SplitGivesTheArgumentBack) {
    const std::string argument = GetParam();
    // The leading prog keeps the argument away from the different rules for the program name. The
    // trailing next shows quoting that does not close: if a final backslash escaped the closing
    // quote, next would be swallowed into the argument.
    const std::string line = "prog " + platform::QuoteArgument(argument) + " next";
    EXPECT_EQ(platform::SplitCommandLine(line), (Elements{"prog", argument, "next"}))
        << "command line: " << line;
}

// The empty argument must be quoted, or it would vanish from the line. In a\\"b the two
// backslashes stand before a quote, so inside the quoted form they are doubled and one more
// escapes the quote, five in all.
INSTANTIATE_TEST_SUITE_P(Table, QuoteArgumentTest,
                         ::testing::Values("plain", "", "a b", "a\tb", R"(quote"d)", R"(")", R"(\)",
                                           R"(trail\)", R"(trail space\ )", R"(two\\ slashes\\)",
                                           R"(\\server\share)", R"(a\\"b)", R"(a\"b)", R"("a b")",
                                           "x;rm -rf y", "$(echo hi)", "%PATH%",
                                           "\xe4\xb8\xad\xe6\x96\x87"));

struct QuotedCase {
    const char* text;
    const char* quoted;
};

class QuotedTextTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTextTest, DoublesOnlyTheBackslashesBeforeAQuote) {
    EXPECT_EQ(platform::QuotedText(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Table, QuotedTextTest,
                         ::testing::Values(QuotedCase{"", R"("")"}, QuotedCase{"a b", R"("a b")"},
                                           QuotedCase{R"(C:\dir\file.c)", R"("C:\dir\file.c")"},
                                           QuotedCase{R"(dir\)", R"("dir\\")"},
                                           QuotedCase{R"(\\)", R"("\\\\")"},
                                           QuotedCase{R"(a\\b\)", R"("a\\b\\")"},
                                           QuotedCase{R"(a"b)", R"("a\"b")"},
                                           QuotedCase{R"(a\"b\)", R"("a\\\"b\\")"}));

// The round trip would also hold if everything were quoted; here the text itself must stay
// unchanged, backslashes included.
TEST(QuoteArgument, LeavesPlainArgumentsAsTheyAre) {
    EXPECT_EQ(platform::QuoteArgument("-O2"), "-O2");
    EXPECT_EQ(platform::QuoteArgument(R"(C:\dir\file.c)"), R"(C:\dir\file.c)");
}

// As the first element, the quoted path is read by the program name's rules, where backslashes are
// literal. Its backslashes must therefore not be doubled, and the blank must not split it.
TEST(QuoteArgument, ProgramPathWithBlanksComesBackAsTheProgram) {
    const std::string program = R"(C:\Program Files\Vexa\bin\gcc.exe)";
    const Elements elements =
        platform::SplitCommandLine(platform::QuoteArgument(program) + " -c a.c");
    EXPECT_EQ(elements, (Elements{program, "-c", "a.c"}));
}

TEST(QuoteArgument, ManyArgumentsJoinedComeBackInOrder) {
    const Elements arguments = {"prog", "a b", R"(c\)", "", R"(d"e)", R"(f\\"g)"};
    std::string line;
    for (const std::string& argument : arguments) {
        // The blank goes between elements, not in front of the first, which has to be read as the
        // program name.
        line += (line.empty() ? "" : " ") + platform::QuoteArgument(argument);
    }
    EXPECT_EQ(platform::SplitCommandLine(line), arguments) << line;
}

}  // namespace
