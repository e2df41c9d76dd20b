#include "regexp/diagnostic_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The patterns, template and keywords the build passes.
constexpr const char* kLinePattern = "^[^\n]*\n";
// Group 1 is the file name and must end in a non-digit, group 2 is the line number, and group 3 is
// the rest including the line feed. For a.h:5:2: the name cannot be a.h:5, as that ends in a
// digit, so the groups are a.h, 5 and :2: and so on. A line without a line feed cannot match.
constexpr const char* kLocationPattern = "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)";
// Puts the number in parentheses: main.c, 12 and ": error: x" become main.c(12): error: x.
constexpr const char* kReplacement = "\\1(\\2)\\3";

// What one run gave, copied out so that it outlives the filter and its text buffer.
struct Filtered {
    bool ran = false;
    std::string result;
    int errors = 0;
    int warnings = 0;
};

// Filters a copy of text in a buffer of exactly its size, so that reading past it shows.
Filtered Filter(const std::string& text, const std::string& base = "c:\\w\\proj") {
    // Unlike a std::string, this array has no zero after the last byte, so a memory checker can
    // report a read one past the end.
    auto copy = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), copy.get());
    DiagnosticFilter filter(copy.get(), static_cast<int>(text.size()), base);
    Filtered f;
    f.ran = filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:");
    f.result = filter.Result();
    f.errors = filter.Errors();
    f.warnings = filter.Warnings();
    return f;
}

TEST(CharacterTypes, WordModeMakesLettersDigitsAndHighBytesWords) {
    struct Case {
        int c;
        int word;
        int plain;
    };
    // The values sit on both sides of each border, such as / and 0, 9 and :, Z and [, 127 and 128,
    // so a range that is off by one fails. Blanks and line breaks are the same in both modes;
    // outside word mode what would be a word character becomes "other".
    const Case cases[] = {
        {0, kBlankCharacter, kBlankCharacter},
        {9, kBlankCharacter, kBlankCharacter},
        {10, kLineBreakCharacter, kLineBreakCharacter},
        {13, kLineBreakCharacter, kLineBreakCharacter},
        {31, kBlankCharacter, kBlankCharacter},
        {32, kBlankCharacter, kBlankCharacter},
        {'!', kOtherCharacter, kOtherCharacter},
        {'/', kOtherCharacter, kOtherCharacter},
        {'0', kWordCharacter, kOtherCharacter},
        {'9', kWordCharacter, kOtherCharacter},
        {':', kOtherCharacter, kOtherCharacter},
        {'@', kOtherCharacter, kOtherCharacter},
        {'A', kWordCharacter, kOtherCharacter},
        {'Z', kWordCharacter, kOtherCharacter},
        {'[', kOtherCharacter, kOtherCharacter},
        {'_', kWordCharacter, kOtherCharacter},
        {'`', kOtherCharacter, kOtherCharacter},
        {'a', kWordCharacter, kOtherCharacter},
        {'z', kWordCharacter, kOtherCharacter},
        {'{', kOtherCharacter, kOtherCharacter},
        {127, kOtherCharacter, kOtherCharacter},
        {128, kWordCharacter, kOtherCharacter},
        {255, kWordCharacter, kOtherCharacter},
    };
    const CharacterTypeTable word = MakeCharacterTypes(true);
    const CharacterTypeTable plain = MakeCharacterTypes(false);
    for (const Case& c : cases) {
        EXPECT_EQ(word[c.c], c.word) << c.c;
        EXPECT_EQ(plain[c.c], c.plain) << c.c;
    }
}

TEST(ClassifyLine, TheFirstRuleThatAppliesCounts) {
    struct Case {
        const char* line;
        LineKind kind;
    };
    // The order can be read from lines that hold two keywords. "warning: see Error codes" is an
    // error, so Error is looked for before the warnings; "warning: undefined behaviour" is a
    // warning, so words like undefined count only after them.
    const Case cases[] = {
        {"main.c(12): error: x undeclared\n", LineKind::kError},
        {"make: *** [all] Error 2\n", LineKind::kError},
        {"a.c(3): warning: z\n", LineKind::kWarning},
        {"Warning: section overlaps\n", LineKind::kWarning},
        {"a.c(3): warning: see Error codes\n", LineKind::kError},
        {"main.o: undefined reference to `f'\n", LineKind::kError},
        {"unknown type name\n", LineKind::kError},
        {"illegal instruction\n", LineKind::kError},
        {"fatal: no input files\n", LineKind::kError},
        {"a.c(3): warning: undefined behaviour\n", LineKind::kWarning},
        {"collect2: ld returned 1 exit status\n", LineKind::kPlain},
        {"ERROR warning error\n", LineKind::kPlain},  // case matters: no "error:" here
        {"", LineKind::kPlain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyLine(c.line, "error:", "warning:"), c.kind) << c.line;
    }
    // The s suffix keeps the zero byte in the string, and the keyword behind it must still be
    // found.
    EXPECT_EQ(ClassifyLine("x\0error:"s, "error:", "warning:"), LineKind::kError);
    // The keywords are arguments and not fixed: here "oops" alone makes the line an error.
    EXPECT_EQ(ClassifyLine("oops\n", "oops", "warning:"), LineKind::kError);
}

// Every word is found at every position of a line, among characters that begin and end words
// too, with keywords that let the search skip (all at least three characters) and ones that
// do not: the same kind as a plain search for each word, first rule first.
TEST(ClassifyLine, FindsEveryWordWhereverItStands) {
    const std::pair<std::string_view, std::string_view> keywords[] = {
        {"error:", "warning:"}, {"E", "W"}, {"oops", "warn"}, {"", "warning:"}, {"err", "wa"}};
    const std::string_view fillers[] = {"x", "ar", "rror", "Erro", "fata", "nin", "ill", ":"};
    auto reference = [](std::string_view line, std::string_view error, std::string_view warning) {
        auto has = [&](std::string_view word) { return line.find(word) != std::string_view::npos; };
        if (has(error) || has("Error")) {
            return LineKind::kError;
        }
        if (has(warning) || has("Warning")) {
            return LineKind::kWarning;
        }
        return has("undefined") || has("unknow") || has("illegal") || has("fatal")
                   ? LineKind::kError
                   : LineKind::kPlain;
    };
    std::uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (const auto& [error, warning] : keywords) {
        const LineClassifier classifier(error, warning);
        const std::string_view words[] = {error,       "Error",  warning,   "Warning",
                                          "undefined", "unknow", "illegal", "fatal"};
        for (int round = 0; round < 3000; ++round) {
            std::string line;
            const std::size_t before = next() % 12;
            while (line.size() < before) {
                line += fillers[next() % std::size(fillers)];
            }
            if (round % 4 != 0) {
                line += words[next() % std::size(words)];
            }
            const std::size_t after = next() % 12;
            for (std::size_t end = line.size() + after; line.size() < end;) {
                line += fillers[next() % std::size(fillers)];
            }
            ASSERT_EQ(classifier.Classify(line), reference(line, error, warning))
                << '"' << line << "\" with \"" << error << "\", \"" << warning << '"';
        }
    }
}

TEST(FixRelativePath, FoldersAreResolvedAgainstTheBase) {
    struct Case {
        const char* line;
        const char* base;
        const char* fixed;
    };
    const Case cases[] = {
        {"..\\src\\a.c(3): warning: z\n", "c:\\w\\proj", "c:\\w\\src\\a.c(3): warning: z\n"},
        {".\\a.c(7): error: y\n", "c:\\w\\proj", "c:\\w\\proj\\a.c(7): error: y\n"},
        {"In file included from .\\inc\\a.h(3):\n", "c:\\w\\proj", "c:\\w\\proj\\inc\\a.h(3):\n"},
        {"x ..\\a.c\n", "c:\\w\\proj", "c:\\w\\a.c\n"},
        {"..\\..\\lib\\x.c(3): error: q\n", "c:\\w\\proj", "c:\\lib\\x.c(3): error: q\n"},
        {"..\\..\\..\\x.c\n", "c:\\w\\proj", "c:\\x.c\n"},  // no folder above the drive
        {"..\\a.c\n", "proj", "proja.c\n"},                 // a base without "\" is the parent
        {".\\a.c\n", "", "\\a.c\n"},
        {"main.c(1): error: e\n", "c:\\w\\proj", "main.c(1): error: e\n"},
        {"a.c(1): see .\\b.h\n", "c:\\w\\proj", "c:\\w\\proj\\b.h\n"},
        {"..\\a.c(1): see .\\b.h\n", "c:\\w\\proj", "c:\\w\\proj\\b.h\n"},
        {"", "c:\\w", ""},
    };
    for (const Case& c : cases) {
        // The function changes its argument in place, so it gets a copy of the literal.
        std::string line = c.line;
        FixRelativePath(line, c.base);
        EXPECT_EQ(line, c.fixed) << c.line;
    }
}

TEST(DiagnosticFilter, RewritesFixesAndCountsEachLine) {
    struct Case {
        std::string text;
        std::string result;
        int errors;
        int warnings;
    };
    // The three steps meet here. In ..\src\a.c:3: warning: z the location becomes a.c(3), the
    // folder becomes c:\w\src, and the line counts as one warning. A name ending in a digit, like
    // file2, does not match the location pattern and keeps its colon form, but is still counted.
    const Case cases[] = {
        {"main.c:12: error: x undeclared\n", "main.c(12): error: x undeclared\n", 1, 0},
        {"..\\src\\a.c:3: warning: z\n", "c:\\w\\src\\a.c(3): warning: z\n", 0, 1},
        {".\\a.c:7: error: y\n", "c:\\w\\proj\\a.c(7): error: y\n", 1, 0},
        {"collect2: ld returned 1 exit status\n", "collect2: ld returned 1 exit status\n", 0, 0},
        {"main.o:main.c:(.text+0x8): undefined reference to `f'\n",
         "main.o:main.c:(.text+0x8): undefined reference to `f'\n", 1, 0},
        {"a.c:1: warning: Error\n", "a.c(1): warning: Error\n", 1, 0},
        {"file2:5: error: e\n", "file2:5: error: e\n", 1, 0},
        {"a.h:5:2: error: e\n", "a.h(5):2: error: e\n", 1, 0},
        {"main.c:12: error: x\r\n", "main.c(12): error: x\r\n", 1, 0},
        {"\n\n", "\n\n", 0, 0},
        // A location never reaches into the next line.
        {"a\n:3: error: e\n", "a\n:3: error: e\n", 1, 0},
        {"x.c\n:12:\n", "x.c\n:12:\n", 0, 0},
        // The last line without a line feed is kept and counted, not rewritten.
        {"main.c:12: error: x", "main.c:12: error: x", 1, 0},
        {"a.c:1: warning: w\nb.c:2: error: e", "a.c(1): warning: w\nb.c:2: error: e", 1, 1},
        {"ok\n.\\b.c:2: warning: w", "ok\nc:\\w\\proj\\b.c:2: warning: w", 0, 1},
        // Any bytes: zero bytes, returns without line feeds, bytes above 127.
        {"a\0b:1: error: e\nc\n"s, "a\0b:1: error: e\nc\n"s, 1, 0},
        {"\0"s, "\0"s, 0, 0},
        {"x.c:1: error: a\rb.c:2: warning: w\r", "x.c:1: error: a\rb.c:2: warning: w\r", 1, 0},
        {"\xd6\xd0.c:3: warning: \xbe\xaf\xb8\xe6\n", "\xd6\xd0.c(3): warning: \xbe\xaf\xb8\xe6\n",
         0, 1},
    };
    for (const Case& c : cases) {
        const Filtered f = Filter(c.text);
        EXPECT_TRUE(f.ran) << c.text;
        EXPECT_EQ(f.result, c.result) << c.text;
        EXPECT_EQ(f.errors, c.errors) << c.text;
        EXPECT_EQ(f.warnings, c.warnings) << c.text;
    }
}

TEST(DiagnosticFilter, ACompilerRunAsTheBuildSeesIt) {
    // Mixes the kinds of line one compiler run gives: an include trace, a location with a column,
    // a line without a number, repeated errors and a linker message.
    const std::string output =
        "In file included from .\\src\\main.c:3:\n"
        ".\\inc\\board.h:12:5: warning: \"LED\" redefined\n"
        ".\\src\\main.c: In function 'main':\n"
        ".\\src\\main.c:20: error: 'x' undeclared (first use in this function)\n"
        ".\\src\\main.c:20: error: (Each undeclared identifier is reported only once\n"
        "collect2: ld returned 1 exit status\n";
    // The include trace loses its introduction, because the path replaces all text up to it. The
    // column after board.h:12 stays behind the parentheses, giving (12):5:.
    const Filtered f = Filter(output, "z:\\work\\demo");
    EXPECT_EQ(f.result,
              "z:\\work\\demo\\src\\main.c(3):\n"
              "z:\\work\\demo\\inc\\board.h(12):5: warning: \"LED\" redefined\n"
              "z:\\work\\demo\\src\\main.c: In function 'main':\n"
              "z:\\work\\demo\\src\\main.c(20): error: 'x' undeclared (first use in this "
              "function)\n"
              "z:\\work\\demo\\src\\main.c(20): error: (Each undeclared identifier is reported "
              "only once\n"
              "collect2: ld returned 1 exit status\n");
    // Both lines with "error:" count, including the explanatory second one, while the linker
    // message has no keyword and adds nothing.
    EXPECT_EQ(f.errors, 2);
    EXPECT_EQ(f.warnings, 1);
}

// The include chain of the next diagnostic ends the quote of the one before: it is a place.
TEST(DiagnosticFilter, AnIncludeChainAfterAQuotedSourceIsAPlaceToo) {
    const Filtered f = Filter(
        ".\\src\\main.c:20:3: error: 'x' undeclared\n"
        "   20 |   x = 1;\n"
        "      |   ^\n"
        "In file included from .\\src\\other.c:4:\n"
        ".\\inc\\board.h:12:5: warning: \"LED\" redefined\n",
        "z:\\work\\demo");
    EXPECT_EQ(f.result,
              "z:\\work\\demo\\src\\main.c(20):3: error: 'x' undeclared\n"
              "   20 |   x = 1;\n"
              "      |   ^\n"
              "z:\\work\\demo\\src\\other.c(4):\n"
              "z:\\work\\demo\\inc\\board.h(12):5: warning: \"LED\" redefined\n");
    EXPECT_EQ(f.errors, 1);
    EXPECT_EQ(f.warnings, 1);
}

// A line counts as the tool printed it: the project folder that replaces the start of the line
// neither adds a keyword nor takes one away.
TEST(DiagnosticFilter, TheProjectFolderDoesNotChangeTheCounts) {
    // The base folder contains "Error", which would make this plain line an error if it were
    // classified after the path was inserted.
    Filtered f = Filter(".\\src\\main.c: In function 'main':\n", "c:\\Errors\\proj");
    EXPECT_EQ(f.result, "c:\\Errors\\proj\\src\\main.c: In function 'main':\n");
    EXPECT_EQ(f.errors, 0);
    // The opposite case: inserting the path cuts off "gcc: error:", so the keyword is gone from
    // the result, but the line still counts as an error.
    f = Filter("gcc: error: .\\src\\x.c: No such file or directory\n");
    EXPECT_EQ(f.result, "c:\\w\\proj\\src\\x.c: No such file or directory\n");
    EXPECT_EQ(f.errors, 1);
}

TEST(DiagnosticFilter, WithoutTextThereIsNoResult) {
    struct Case {
        const char* text;
        int length;
    };
    // A null pointer, a zero length and a negative length are treated alike, even when the pointer
    // leads to real text.
    const Case cases[] = {{nullptr, 5}, {"", 0}, {"abc\n", 0}, {"abc\n", -4}};
    for (const Case& c : cases) {
        DiagnosticFilter filter(c.text, c.length, "c:\\w");
        // Without text there is not even an initial result buffer, and the later calls must cope
        // with that.
        EXPECT_EQ(filter.ResultCapacity(), 0u) << c.length;
        EXPECT_FALSE(filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"))
            << c.length;
        EXPECT_EQ(filter.Result(), "") << c.length;
        EXPECT_EQ(filter.Errors() + filter.Warnings(), 0) << c.length;
    }
}

TEST(DiagnosticFilter, BadArgumentsGiveNothing) {
    const std::string text = "main.c:1: error: e\n";
    const char* good[5] = {kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"};
    // Each round replaces one of the five arguments with null. The text holds an error line, so a
    // count of 0 proves that the run was refused before a line was classified.
    for (int missing = 0; missing < 5; ++missing) {
        const char* args[5];
        std::copy(std::begin(good), std::end(good), args);
        args[missing] = nullptr;
        DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), "c:\\w");
        EXPECT_FALSE(filter.Run(args[0], args[1], args[2], args[3], args[4])) << missing;
        EXPECT_EQ(filter.Result(), "") << missing;
        EXPECT_EQ(filter.Errors(), 0) << missing;
    }
    // An open group, an open class and a star with nothing to repeat. Each is tried first as line
    // pattern and then as location pattern.
    for (const char* bad : {"(", "[x", "*"}) {
        DiagnosticFilter lines(text.data(), static_cast<int>(text.size()), "c:\\w");
        EXPECT_FALSE(lines.Run(bad, kLocationPattern, kReplacement, "error:", "warning:"));
        EXPECT_EQ(lines.Result(), "");
        EXPECT_EQ(lines.Errors(), 0);
        DiagnosticFilter location(text.data(), static_cast<int>(text.size()), "c:\\w");
        // The line pattern is good here, so lines could be cut and counted; the bad location
        // pattern must still stop the run before anything is added.
        EXPECT_FALSE(location.Run(kLinePattern, bad, kReplacement, "error:", "warning:"));
        EXPECT_EQ(location.Result(), "");
        EXPECT_EQ(location.Errors(), 0);
    }
}

TEST(DiagnosticFilter, UnusualLinePatternsLoseNothingAndReadNothingPastTheText) {
    struct Case {
        const char* linePattern;
        std::string text;
        std::string result;
    };
    // In the first case the pattern takes "a" and then matches nothing in front of the line feed.
    // Taking the rest as one line avoids an endless loop and keeps all the bytes. With "b" on
    // "abcb" the matches at 1 and 3 give "bb", while a and c are skipped.
    const Case cases[] = {
        {"^[^\n]*", "a\nb\n", "a\nb\n"},  // matches without moving on: the rest is one line
        {"^[^\n]*[^a]", "xyz", "xyz"},    // the class takes the 0 after the text
        {"b", "abcb", "bb"},              // what a line pattern skips is left out
        {"$", "ab\n", ""},
    };
    for (const Case& c : cases) {
        // A buffer of the exact size again, as these patterns are the ones that could run past its
        // end.
        auto copy = std::make_unique<char[]>(c.text.size());
        std::copy(c.text.begin(), c.text.end(), copy.get());
        DiagnosticFilter filter(copy.get(), static_cast<int>(c.text.size()), "c:\\w");
        filter.Run(c.linePattern, kLocationPattern, kReplacement, "error:", "warning:");
        EXPECT_EQ(filter.Result(), c.result) << c.linePattern;
    }
}

TEST(DiagnosticFilter, AReplacementTooLongForTheLineLeavesItUnchanged) {
    const std::string text = "main.c:12: error: x\n";
    // 2000 characters of replacement exceed what a rewritten line may take. The line is then kept
    // as it was and the run still succeeds, so a message is not lost or cut short.
    const std::string replacement = std::string(2000, 'R') + "\\1";
    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), "c:\\w");
    EXPECT_TRUE(
        filter.Run(kLinePattern, kLocationPattern, replacement.c_str(), "error:", "warning:"));
    EXPECT_EQ(filter.Result(), text);
    const std::string fits = std::string(1000, 'R') + "\\1";
    DiagnosticFilter other(text.data(), static_cast<int>(text.size()), "c:\\w");
    EXPECT_TRUE(other.Run(kLinePattern, kLocationPattern, fits.c_str(), "error:", "warning:"));
    // The match spans the whole line and the replacement uses only group 1, so the number, the
    // message and the line feed all disappear.
    EXPECT_EQ(other.Result(), std::string(1000, 'R') + "main.c");
}

TEST(DiagnosticFilter, ALineOfAMegabyte) {
    // 1 << 20 is 1048576 characters, so a limit on line length or matching that uses stack for
    // each character would show here.
    const std::string body(1 << 20, 'x');
    // One long line with a line feed and one without: the last is kept by a different rule and
    // must be just as complete.
    const Filtered plain = Filter(body + "\n" + body);
    EXPECT_EQ(plain.result, body + "\n" + body);
    const Filtered located = Filter("main.c:7: warning: " + body + "\n");
    EXPECT_EQ(located.result, "main.c(7): warning: " + body + "\n");
    EXPECT_EQ(located.warnings, 1);
    // Each colon could be the one before the number, but no digit ever follows, so the search has
    // to fail after many candidates and leave the line as it is.
    const Filtered colons = Filter(std::string(1 << 20, ':') + "\n");
    EXPECT_EQ(colons.result.size(), (1u << 20) + 1);
}

TEST(DiagnosticFilter, TheResultGrowsGeometrically) {
    std::string text;
    std::string expected;
    // The expected text is built alongside the input. For i = 7, .\s7.c:7: warning: w7 becomes
    // c:\w\proj\s7.c(7): warning: w7.
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        text += ".\\s" + n + ".c:" + n + ": warning: w" + n + "\n";
        expected += "c:\\w\\proj\\s" + n + ".c(" + n + "): warning: w" + n + "\n";
    }
    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), "c:\\w\\proj");
    // The buffer has its first size from construction on, before a run needs it.
    EXPECT_EQ(filter.ResultCapacity(), DiagnosticFilter::kInitialCapacity);
    ASSERT_TRUE(filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"));
    EXPECT_EQ(filter.Result(), expected);
    EXPECT_EQ(filter.Warnings(), 20000);
    // Doubling from the first size: every size it took was a power of two times that.
    std::size_t capacity = filter.ResultCapacity();
    // Strictly greater, because the buffer holds at least one byte more than the result.
    ASSERT_GT(capacity, expected.size());
    // Halving leads back to exactly the first size if growth was by doubling alone. Growth by a
    // fixed amount or to a tight fit would in general stop at some other value and fail the last
    // check.
    while (capacity > DiagnosticFilter::kInitialCapacity && capacity % 2 == 0) {
        capacity /= 2;
    }
    EXPECT_EQ(capacity, DiagnosticFilter::kInitialCapacity);
}

TEST(DiagnosticFilter, ALineLongerThanTwiceTheResultGrowsItToFit) {
    // A single line of 10001 bytes needs more than one doubling of the buffer can give.
    const std::string text = std::string(10000, 'y') + "\n";
    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), "c:\\w");
    ASSERT_TRUE(filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"));
    EXPECT_EQ(filter.Result(), text);
    // The size is then set by the need and not by doubling: 10001 bytes of text plus one, 10002.
    EXPECT_EQ(filter.ResultCapacity(), text.size() + 1);
}

TEST(DiagnosticFilter, RunningAgainStartsAfresh) {
    const std::string text = "a.c:1: error: e\n";
    DiagnosticFilter filter(text.data(), static_cast<int>(text.size()), "c:\\w");
    ASSERT_TRUE(filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"));
    // The second run must clear the result and the counts first; otherwise the line would appear
    // twice and the errors would be 2.
    ASSERT_TRUE(filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:"));
    EXPECT_EQ(filter.Result(), "a.c(1): error: e\n");
    EXPECT_EQ(filter.Errors(), 1);
}

}  // namespace

namespace {

struct Way {
    const char* location;
    const char* replacement;
    const char* error;
    const char* warning;
};

// Filters text as Filter does, with the line pattern given.
Filtered FilterLines(const std::string& text, const std::string& base, const char* linePattern,
                     const Way& way) {
    auto copy = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), copy.get());
    DiagnosticFilter filter(copy.get(), static_cast<int>(text.size()), base);
    Filtered f;
    f.ran = filter.Run(linePattern, way.location, way.replacement, way.error, way.warning);
    f.result = filter.Result();
    f.errors = filter.Errors();
    f.warnings = filter.Warnings();
    return f;
}

// The filter's lines cut at each line feed, passed over where no check applies, against the
// same lines cut by an expression that means the same and takes every line through every
// check: the same result and counts for every text, base, location pattern and keywords.
void ExpectTheSameEitherWay(const std::string& text, const std::string& base, const Way& way) {
    const Filtered scanned = FilterLines(text, base, kLinePattern, way);
    const Filtered checked = FilterLines(text, base, "^[^\n]*[\n]", way);
    ASSERT_EQ(scanned.ran, checked.ran);
    ASSERT_EQ(scanned.result, checked.result)
        << '"' << text << "\" in \"" << base << "\" with " << way.location;
    ASSERT_EQ(scanned.errors, checked.errors) << '"' << text << '"';
    ASSERT_EQ(scanned.warnings, checked.warnings) << '"' << text << '"';
}

const Way kWays[] = {
    {kLocationPattern, kReplacement, "error:", "warning:"},
    {kLocationPattern, kReplacement, "Fehler", "Warnung"},  // words without a ":"
    {kLocationPattern, kReplacement, "er", "wa"},           // too short to look for
    {kLocationPattern, kReplacement, "", "warning:"},       // every line an error
    {"^([^\n]*)#([0-9]+)([^\n]*\n)", "\\1:\\2\\3", "error:", "warning:"},
    {"[0-9]", "&", "error:", "warning:"},  // no character that every match holds
};
const std::string kBases[] = {"c:\\w\\proj", "c:\\a.\\b", "proj.", "", "c:\\Errors\\x"};

}  // namespace

TEST(DiagnosticFilter, PlainLinesComeOutAsEveryCheckWouldHaveThem) {
    const std::string texts[] = {
        "gcc -c -Wall -I.\\inc -I..\\common\\inc .\\src\\a.c -o .\\Debug\\a.o\n",
        "gcc -c a.c\r\ngcc -c b.c\r\n",
        "gcc -c a.c\ngcc -c b.c",  // no line feed at the end
        "a\0b ..\\c\0.\\d\n\0\n"s,
        // What GCC quotes under a diagnostic stays as it is; a plain line after it does not.
        "a.c:3:5: error: e\n    3 | x ..\\y .\\z\n      |     ^\n+#include <a.h>\n..\\b.c\n",
        "a.c:3: warning: w\n  .\\quoted\n.\\plain\nmake: done\n",
        "..\\..\\..\\..\\x.c\n..\\..\\y\\..\\z\n...\\w\n..\\.\\v\n.\\..\\u\n",
        // Words that appear only once the path is fixed, and ones cut by the fix.
        "gcc .\\Error.c\nx Err..\\or\nWar.\\ning\n.\\fatal\nill..\\egal\n",
        "gcc x.c -Werror -Wall -funit-at-a-time -DFATAL\n",
        "undefined\nunknown\nillegal\nfatal\nError\nWarning\n",
        "ld: a.o: in function `main':\nregion `RAM' overflowed by 4 bytes\ncollect2: error: ld\n",
        "x #12 y\n.\\a#3 b\n",
        std::string(5000, 'x') + " .\\a" + std::string(3000, 'y') + "\n" + std::string(40, '.'),
        std::string(20, '.') + "\\\n" + std::string(17, '\\') + "\n",
        ".\\a .\\b .\\c .\\d .\\e .\\f .\\g .\\h .\\i .\\j ..\\k ..\\l\n",
        "\n\r\n\n",
    };
    for (const Way& way : kWays) {
        for (const std::string& base : kBases) {
            for (const std::string& text : texts) {
                ExpectTheSameEitherWay(text, base, way);
            }
        }
    }
}

// Make logs and compiler output pieced together at random.
TEST(DiagnosticFilter, PiecedLogsComeOutAsEveryCheckWouldHaveThem) {
    const std::string pieces[] = {"gcc -c -Wall -O2 ",
                                  "-I.\\inc ",
                                  "-I..\\common ",
                                  ".\\src\\unit.c ",
                                  "-o .\\Debug\\u.o",
                                  "..\\..\\",
                                  ".\\",
                                  "\\",
                                  ".",
                                  "a.c:12:",
                                  ":3",
                                  " error: ",
                                  " warning: ",
                                  "Error",
                                  "Warning",
                                  "undefined",
                                  "unknow",
                                  "illegal",
                                  "fatal",
                                  "Fehler",
                                  "`f'",
                                  "  12 | ",
                                  "+",
                                  "\n",
                                  "\n",
                                  "\n",
                                  "\r\n",
                                  "\0"s,
                                  "#7",
                                  "In file included from ",
                                  "      |   ^~~"};
    std::uint32_t seed = 5;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        for (std::size_t size = next() % 400; text.size() < size;) {
            text += pieces[next() % std::size(pieces)];
        }
        const Way& way = kWays[round % std::size(kWays)];
        ExpectTheSameEitherWay(text, kBases[next() % std::size(kBases)], way);
    }
}
