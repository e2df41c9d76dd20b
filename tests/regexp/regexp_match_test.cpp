/*
 * Runs compiled patterns over texts and checks where the match starts, how long it is and which
 * bounds the groups hold. Most tests are tables whose rows are compiled one after another on the
 * fixture's expression, so a row also runs on an object that earlier rows have used. The fixture's
 * Search executes twice, the direct reading last, so group bounds read afterwards belong to that
 * run. Later tests narrow the range, move it outside the text and push it to the limits of int.
 */
#include <climits>
#include <string>

#include "regexp/regexp_fixture.h"

namespace {

// The two flags come last and have defaults, so a row names them only when it differs from a
// case-sensitive search with plain parentheses. A found length of 0 is a real, empty match,
// whereas kNoMatch has a length of -1.
struct MatchCase {
    std::string pattern;
    std::string text;
    Found found;
    bool caseSensitive = true;
    bool plainParentheses = true;
};

class RegExpMatchTest : public RegExpTest {
protected:
    // The ASSERT leaves only this function, so a row that does not compile is reported and the
    // caller's loop goes on with the next one. A search that finds nothing must not raise a match
    // fault either.
    void Check(const MatchCase& c) {
        ASSERT_EQ(Compile(c.pattern, c.caseSensitive, c.plainParentheses), nullptr) << c.pattern;
        EXPECT_EQ(Search(c.text), c.found) << "pattern " << c.pattern << " over " << c.text;
        EXPECT_FALSE(re.MatchFault()) << c.pattern;
    }
};

// The s suffix keeps a zero byte in the string; a plain "\0" would arrive as an empty text. Start
// positions run from left to right and the first success wins: "a*" over "baa" is the empty match
// at 0, not the longer run at 1. Over an empty text "a*" finds nothing, as no position lies below
// the end, yet "^$" does match there.
TEST_F(RegExpMatchTest, EachSyntaxElement) {
    using namespace std::string_literals;
    // As a signed byte \xff is -1, so the range from \x01 to \xff runs backwards and leaves out
    // \x80. The range from \x80 to \x01 goes from -128 to 1: it holds \x90 and 0 but not "A",
    // which is 65. "(a*)b\\1" over "aaba" fails at 0, where the group takes two letters and only
    // one follows the "b"; from 1 the group is a single "a" and the match is "aba".
    const MatchCase cases[] = {
        // any character
        {"a.c", "abc", {0, 3}},
        {"a.c", "ac", kNoMatch},
        {".", "", kNoMatch},
        // the search start and end
        {"^ab", "abab", {0, 2}},
        {"^b", "ab", kNoMatch},
        {"a^b", "a^b", {0, 3}},
        {"b$", "abb", {2, 1}},
        {"a$", "ab", kNoMatch},
        {"a$b", "a$b", {0, 3}},
        {"$", "hello", {5, 0}},
        {"^$", "", {0, 0}},
        // classes
        {"[abc]", "xxb", {2, 1}},
        {"[^abc]", "abd", {2, 1}},
        {"[a-c]", "b", {0, 1}},
        {"[a-c]", "d", kNoMatch},
        {"[a-c-e]", "d", {0, 1}},
        {"[c-a]", "b", kNoMatch},
        {"[c-a]", "c", {0, 1}},
        {"[]a]", "]", {0, 1}},
        {"[]a]", "a", {0, 1}},
        {"[^]a]", "]a!", {2, 1}},
        {"[-a]", "-", {0, 1}},
        {"[a-]", "-", {0, 1}},
        {"[\\]]", "]", {0, 1}},
        {"[\\t\\n]", "a\n", {1, 1}},
        {"[\\q]", "q", {0, 1}},
        {"[^a]", "\0"s, {0, 1}},
        {"[^a]", "\n", {0, 1}},
        // ranges compare signed bytes
        {"[\x01-\xff]", "\x80", kNoMatch},
        {"[\x01-\xff]", "\x01", {0, 1}},
        {"[\x80-\x01]", "\x90", {0, 1}},
        {"[\x80-\x01]", "\0"s, {0, 1}},
        {"[\x80-\x01]", "A", kNoMatch},
        // closures
        {"ab*c", "ac", {0, 2}},
        {"ab*c", "abbbc", {0, 5}},
        {"a*", "", kNoMatch},
        {"a*", "baa", {0, 0}},
        {"x**", "xxy", {0, 2}},
        {".*", "abc", {0, 3}},
        {"ab+", "abbb", {0, 4}},
        {"ab+", "a", kNoMatch},
        {"ab*", "a", {0, 1}},
        {"[0-9]+", "ab123c", {2, 3}},
        {"a+*", "aa", {0, 2}},
        // groups and references
        {"(a)(b)\\2", "abb", {0, 3}},
        {"(a)(b)\\2", "abab", kNoMatch},
        {"\\(a\\)\\1", "aa", {0, 2}, true, false},
        {"(a)", "(a)", {0, 3}, true, false},
        {"\\(a\\)", "(a)", {0, 3}, true, true},
        {"(a*)b\\1", "aabaa", {0, 5}},
        {"(a*)b\\1", "aaba", {1, 3}},
        {"(a(b\\1))", "abx", {0, 2}},  // the enclosing group has no end yet: it stands for nothing
        // word boundaries
        {"\\<foo", "a foo", {2, 3}},
        {"\\<foo", "afoo", kNoMatch},
        {"foo\\>", "foo bar", {0, 3}},
        {"foo\\>", "foobar", kNoMatch},
        {"\\<foo\\>", "foo", {0, 3}},
        {"\\<", "  x", {2, 0}},
        {"\\>", "ab ", {2, 0}},
        {"\\>", "ab", kNoMatch},  // only positions below the end are tried
        {"\\<x_1\\>", "(x_1)", {1, 3}},
        {"\\<\xe4\\>", "a \xe4 b", {2, 1}},
        // escapes
        {"\\.", "a.b", {1, 1}},
        {"\\.", "ab", kNoMatch},
        {"a\\tb", "a\tb", {0, 3}},
        {"\\a\\b\\f\\n\\r\\v", "\a\b\f\n\r\v", {0, 6}},
        {"\\*", "a*", {1, 1}},
        {"\\q", "q", {0, 1}},
        {"a\\", "a\\", {0, 2}},
        // case
        {"abc", "ABC", kNoMatch},
        {"abc", "xABC", {1, 3}, false},
        {"ABC", "abc", {0, 3}, false},
        {"[a-c]+", "ABC", {0, 3}, false},
        {"[^a]", "A", kNoMatch, false},
        {"\\A", "a", kNoMatch, false},
        {"\xe4", "\xc4", kNoMatch, false},
        // the first character found first
        {"bc", "babc", {2, 2}},
        {"b", "aaa", kNoMatch},
    };
    for (const MatchCase& c : cases) {
        Check(c);
    }
}

TEST_F(RegExpMatchTest, ClosuresGiveBackUntilTheRestMatches) {
    // A closure first takes as much as it can and then gives back one character at a time. In
    // "a*ab" over "aaab" it takes three letters, returns one, and the rest matches "ab". In
    // "file2:5: error" both colons follow a digit, so no split satisfies the class before the
    // colon.
    const MatchCase cases[] = {
        {"a*ab", "aaab", {0, 4}},
        {"[0-9]*5", "12345", {0, 5}},
        {".*b", "abab", {0, 4}},
        {"a*a*a*b", "aaaa", kNoMatch},
        {"x*y*z", "xxyyyz", {0, 6}},
        {"^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "a.h:5:2: e\n", {0, 11}},
        {"^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "file2:5: error\n", kNoMatch},
    };
    for (const MatchCase& c : cases) {
        Check(c);
    }
    ASSERT_EQ(Compile("^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)"), nullptr);
    ASSERT_EQ(Search("a.h:5:2: e\n"), (Found{0, 11}));
    // The first closure runs to the newline and backs up from there. The colons at 7 and 5 follow
    // digits, so the one at 3, after the "h", is the first that fits.
    EXPECT_EQ(re.GroupEnd(1), 3);    // "a.h"
    EXPECT_EQ(re.GroupStart(2), 4);  // "5"
    EXPECT_EQ(re.GroupEnd(2), 5);
    EXPECT_EQ(re.GroupStart(3), 5);  // ":2: e\n"
}

TEST_F(RegExpMatchTest, TheLocationOfADiagnostic) {
    ASSERT_EQ(Compile("^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)"), nullptr);
    const std::string line = "main.c:12: error: x\n";
    ASSERT_EQ(Search(line), (Found{0, static_cast<int>(line.size())}));
    // Each pair is a start and an exclusive end, with the whole match as group 0. The colon at 16
    // is refused because a space and not a digit follows it, so group 1 ends at 6.
    const int groups[][2] = {{0, 20}, {0, 6}, {7, 9}, {9, 20}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(re.GroupStart(n), groups[n][0]) << n;
        EXPECT_EQ(re.GroupEnd(n), groups[n][1]) << n;
    }
    // Groups that the pattern does not have read as -1 at both ends.
    for (int n = 4; n < CRegExp::kGroupCount; ++n) {
        EXPECT_EQ(re.GroupStart(n), -1) << n;
        EXPECT_EQ(re.GroupEnd(n), -1) << n;
    }
}

// A character that every match holds (outside any closure) is looked for before the matcher runs:
// a text without it, or with it only before the search start, matches nothing, and the groups of
// an earlier match are gone; a closure's own character is no such character.
TEST_F(RegExpMatchTest, ATextWithoutARequiredCharacterMatchesNothing) {
    struct Case {
        const char* pattern;
        const char* text;
        int start;
        Found found;
    };
    const Case cases[] = {
        {"^([^\n]*[^0-9]):([0-9]+)", "make: all\n", 0, kNoMatch},
        {"^([^\n]*[^0-9]):([0-9]+)", "main.c:12", 0, {0, 9}},
        {"x*:y", "xxxy", 0, kNoMatch},
        {"x*:y", "x:y", 0, {0, 3}},
        {"x*:y", "x:y z", 2, kNoMatch},
        {"a*b", "aaa", 0, kNoMatch},
        {"b*", "aaa", 0, {0, 0}},
        {"[ab]c", "bd", 0, kNoMatch},
        {"(a)c", "ab", 0, kNoMatch},
        {"\\<wo", "a wo", 0, {2, 2}},
    };
    for (const Case& c : cases) {
        // This match gives group 1 real bounds before every row. Without it, the check for -1
        // below would pass even if a search that gives up early forgot to clear the groups.
        ASSERT_EQ(Compile("(a)"), nullptr);
        ASSERT_EQ(Search("a"), (Found{0, 1}));
        ASSERT_EQ(Compile(c.pattern), nullptr) << c.pattern;
        EXPECT_EQ(Search(c.text, c.start), c.found) << c.pattern << " over " << c.text;
        if (c.found == kNoMatch) {
            EXPECT_EQ(re.GroupStart(1), -1) << c.pattern;
        }
    }
}

TEST_F(RegExpMatchTest, TheSearchStaysInItsRange) {
    ASSERT_EQ(Compile("b"), nullptr);
    EXPECT_EQ(Search("abab", 2, 4), (Found{3, 1}));
    EXPECT_EQ(Search("abab", 0, 1), kNoMatch);
    ASSERT_EQ(Compile("^b"), nullptr);
    // "^" holds at the search start, wherever that lies in the text. From 2 the anchored pattern
    // is not tried again at 3, although a "b" stands there.
    EXPECT_EQ(Search("abab", 1), (Found{1, 1}));
    EXPECT_EQ(Search("abab", 2), kNoMatch);
    // The search start is where "^" and the word tests see the beginning of the text.
    ASSERT_EQ(Compile("\\<foo"), nullptr);
    EXPECT_EQ(Search("abfoo", 2), (Found{2, 3}));
    ASSERT_EQ(Compile("\\>"), nullptr);
    // At 2 the "b" before the range is not seen, so no word ends there, and the end of "cd" at 5
    // is the end of the range, which is not tried. The added space in the next line moves the end
    // to 6 and makes 5 a candidate.
    EXPECT_EQ(Search("ab cd", 2), kNoMatch);
    EXPECT_EQ(Search("ab cd ", 2), (Found{5, 0}));
    // "$" alone matches at the end of the range, and not at all for an end of -1.
    ASSERT_EQ(Compile("$"), nullptr);
    EXPECT_EQ(Search("hello", 0, 3), (Found{3, 0}));
    EXPECT_EQ(Search("hello", 0, -1), kNoMatch);
    // A character after "$" never matches.
    const char dollarThenZero[] = {'$', '\0'};
    ASSERT_EQ(re.Compile(dollarThenZero, 2, true, true), nullptr);
    EXPECT_EQ(Search(std::string(1, '\0')), kNoMatch);
    // Closures and "." stop at the end of the range; a character compares past it, where the
    // text gives 0.
    ASSERT_EQ(Compile("a.*"), nullptr);
    EXPECT_EQ(Search("abcd", 0, 2), (Found{0, 2}));
    ASSERT_EQ(Compile("ab"), nullptr);
    EXPECT_EQ(Search("ab", 0, 1), (Found{0, 2}));
    ASSERT_EQ(Compile("a[^x]"), nullptr);
    // Position 1 lies past the text and reads as 0, which is not "x". The match is therefore one
    // character longer than the text.
    EXPECT_EQ(Search("a"), (Found{0, 2}));
}

// Outside the text every position reads as 0; the engine's direct reading of a text must agree
// with GetAt there (the fixture compares both ways).
TEST_F(RegExpMatchTest, RangesReachingOutsideTheText) {
    using namespace std::string_literals;
    struct Case {
        std::string pattern;
        std::string text;
        int start;
        int end;
        Found found;
    };
    // Zeros outside the text are matched like other characters. "[^:]*:" from -2 takes two zeros,
    // "ab" and the colon, 5 in all. For "[^a]*\0" over "bb" the closure takes the six positions
    // from -2 to 3 and stops at the end of the range; the zero is then compared at 4 itself, which
    // makes 7.
    const Case cases[] = {
        {"[^:]*:", "ab:cd", -2, 8, {-2, 5}},
        {"[^:]*[^0-9]:", "a1:b:", -2, 8, {3, 2}},
        {"^[^:]*[^0-9]:", "a1:", -2, 8, kNoMatch},
        {"a*\n", "aaa", 0, 6, kNoMatch},
        {"[^x]*y", "ab", 0, 5, kNoMatch},
        {"[^x]*y", "aby", -3, 5, {-3, 6}},
        {"a*\0"s, "aa", 0, 4, {0, 3}},
        {"[^a]*\0"s, "bb", -2, 4, {-2, 7}},
        {"x*b", "ab", -4, 0, kNoMatch},
        {"\\<[a-z]*\\>", "ab cd", 3, 9, {3, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Compile(c.pattern), nullptr) << c.pattern;
        EXPECT_EQ(Search(c.text, c.start, c.end), c.found) << c.pattern << " over " << c.text;
    }
}

TEST_F(RegExpMatchTest, ANewSearchForgetsTheGroupsOfTheLastOne) {
    // "|" is an ordinary character here and not an alternative, so one match fills both groups and
    // the failed search below has something to clear.
    ASSERT_EQ(Compile("(a)|(b)"), nullptr);
    ASSERT_EQ(Search("xa|b"), (Found{1, 3}));
    EXPECT_EQ(Search("zzz"), kNoMatch);
    for (int n = 0; n < CRegExp::kGroupCount; ++n) {
        EXPECT_EQ(re.GroupStart(n), -1) << n;
        EXPECT_EQ(re.GroupEnd(n), -1) << n;
    }
    ASSERT_EQ(Search("a|b"), (Found{0, 3}));
    re.ResetGroups();
    EXPECT_EQ(re.GroupStart(0), -1);
    EXPECT_EQ(re.GroupEnd(2), -1);
}

TEST_F(RegExpMatchTest, UncompiledMatchesNothing) {
    EXPECT_FALSE(re.IsCompiled());
    EXPECT_EQ(Search("anything"), kNoMatch);
}

TEST_F(RegExpMatchTest, WithoutATypeTableNothingIsAWord) {
    // With the fixture's table "\\<" would hold at 0, in front of the "a". Without a table no
    // character belongs to a word, so the test fails at every position.
    CRegExp bare(nullptr);
    ASSERT_EQ(bare.Compile("\\<a", 3, true, true), nullptr);
    const TextCharSource text("a", 1);
    EXPECT_FALSE(bare.Execute(text, 0, 1));
}

TEST_F(RegExpMatchTest, PositionsAtTheEdgesOfTheIntegerRange) {
    // A source that is endless: every position holds "a".
    class Endless final : public CharSource {
    public:
        char GetAt(int) const override { return 'a'; }
    };
    const Endless source;
    ASSERT_EQ(Compile("aa"), nullptr);
    // Both letters match, but the match would end at INT_MAX + 1, which an int cannot hold, so the
    // search must report nothing.
    EXPECT_FALSE(re.Execute(source, INT_MAX - 1, INT_MAX));
    ASSERT_EQ(Compile("^a*b"), nullptr);
    // The closure takes all five letters and gives them back down to INT_MIN, where it has to stop
    // without stepping below the smallest int.
    EXPECT_FALSE(re.Execute(source, INT_MIN, INT_MIN + 5));
    ASSERT_EQ(Compile("^\\>"), nullptr);
    // A word end depends on the character before the position. At INT_MIN there is no such
    // position, and the search start counts as the beginning of the text, so no word ends here.
    EXPECT_FALSE(re.Execute(source, INT_MIN, INT_MIN + 1));
    ASSERT_EQ(Compile("^a*\\<"), nullptr);
    // The range is empty, but an anchored pattern is still tried at its start. The closure takes
    // nothing and a word begins there, so the match is empty and both bounds are INT_MIN.
    ASSERT_TRUE(re.Execute(source, INT_MIN, INT_MIN));
    EXPECT_EQ(re.GroupStart(0), INT_MIN);
    EXPECT_EQ(re.GroupEnd(0), INT_MIN);
}

}  // namespace
