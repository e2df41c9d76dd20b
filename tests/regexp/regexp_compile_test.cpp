/*
 * Compiles patterns and checks the result from the outside: the error message, the bytes of the
 * finished program, and now and then a search that proves the program usable. Tables of patterns
 * cover the messages and the layout; separate tests cover the size limit, group numbering and the
 * length argument. An expression object keeps its program from one Compile to the next, so in the
 * tests that compile repeatedly on the fixture's object the order of the calls is part of what is
 * tested.
 */
#include <string>
#include <vector>

#include "regexp/regexp_fixture.h"

namespace {

using Bytes = std::vector<int>;

// Widening the bytes to int lets them be compared with opcodes and printed as numbers. Nothing
// checks n against the program's size, so it must not be larger.
Bytes ProgramPrefix(const CRegExp& re, std::size_t n) {
    return Bytes(re.Program().begin(), re.Program().begin() + n);
}

std::string Repeat(std::string_view part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) {
        s += part;
    }
    return s;
}

TEST_F(RegExpTest, EveryFailureHasItsMessage) {
    struct Case {
        std::string pattern;
        bool caseSensitive;
        bool plainParentheses;
        const char* message;
    };
    // Some rows depend on details. In "[]" the bracket right after "[" is a member, so the class
    // stays open, and in "[a\\]" the escape does the same. Without case sensitivity 61 letters
    // fill 61 * 33 = 2013 bytes, which is past 2006, so the 62nd cannot start. Ten "(" report too
    // many pairs rather than an unmatched one, because the tenth group is refused as soon as it
    // opens.
    const Case cases[] = {
        {Repeat("a", 1005), true, true, "Pattern too long"},
        {Repeat("a", 62), false, true, "Pattern too long"},  // each letter is a 33-byte class
        {"[abc", true, true, "Missing ]"},
        {"[", true, true, "Missing ]"},
        {"[^", true, true, "Missing ]"},
        {"[]", true, true, "Missing ]"},
        {"[a-", true, true, "Missing ]"},
        {"[a\\", true, true, "Missing ]"},
        {"[a\\]", true, true, "Missing ]"},
        {"*a", true, true, "Empty closure"},
        {"+a", true, true, "Empty closure"},
        {"^*", true, true, "Illegal closure"},
        {"^+", true, true, "Illegal closure"},
        {"(*", true, true, "Illegal closure"},
        {"(a)*", true, true, "Illegal closure"},
        {"(a)+", true, true, "Illegal closure"},
        {"\\<*", true, true, "Illegal closure"},
        {"a\\>*", true, true, "Illegal closure"},
        {"(a)\\1*", true, true, "Illegal closure"},
        {"(a)\\1+", true, true, "Illegal closure"},
        {"\\<\\>", true, true, "Null pattern inside \\<\\>"},
        {"(a\\1)", true, true, "Cyclical reference"},
        {"\\(a\\1\\)", true, false, "Cyclical reference"},
        {"\\1", true, true, "Undetermined reference"},
        {"(a)\\2", true, true, "Undetermined reference"},
        {Repeat("(", 10), true, true, "Too many () pairs"},
        {Repeat("(a)", 10), true, true, "Too many () pairs"},
        {Repeat("\\(a\\)", 10), true, false, "Too many \\(\\) pairs"},
        {"()", true, true, "Null pattern inside ()"},
        {"a(()", true, true, "Null pattern inside ()"},
        {"\\(\\)", true, false, "Null pattern inside \\(\\)"},
        {")", true, true, "Unmatched )"},
        {"(a))", true, true, "Unmatched )"},
        {"a\\)", true, false, "Unmatched \\)"},
        {"(a", true, true, "Unmatched ("},
        {"((a)", true, true, "Unmatched ("},
        {"\\(a", true, false, "Unmatched \\("},
    };
    for (const Case& c : cases) {
        CRegExp fresh(&types);
        // A working program is compiled first, so that the checks below show the failure has wiped
        // it: the final search for "x" would succeed if the old program were still in place.
        ASSERT_EQ(fresh.Compile("x", 1, true, true), nullptr);
        const char* message = fresh.Compile(c.pattern.data(), static_cast<int>(c.pattern.size()),
                                            c.caseSensitive, c.plainParentheses);
        ASSERT_NE(message, nullptr) << c.pattern;
        EXPECT_STREQ(message, c.message) << c.pattern;
        EXPECT_FALSE(fresh.IsCompiled()) << c.pattern;
        EXPECT_EQ(fresh.Program()[0], kOpEnd) << c.pattern;
        const TextCharSource x("x", 1);
        EXPECT_FALSE(fresh.Execute(x, 0, 1)) << c.pattern;
    }
}

TEST_F(RegExpTest, AClosureFollowsOnlyWhatItCanRepeat) {
    struct Case {
        const char* pattern;
        bool caseSensitive;
        const char* message;
    };
    // A closure may follow an item that matches one character, or another closure, as in "a+*".
    // Anchors, word tests, groups and references are refused as illegal, while a closure with
    // nothing at all before it gets the other message, "Empty closure".
    const Case cases[] = {
        {".*", true, nullptr},
        {"a*", true, nullptr},
        {"a*", false, nullptr},
        {"[ab]*", true, nullptr},
        {"[^a]+", true, nullptr},
        {"\\n*", true, nullptr},
        {"a**", true, nullptr},
        {"a+*", true, nullptr},
        {"a*+", true, nullptr},
        {"$*", true, nullptr},  // "$" not last: the character
        {"^*", true, "Illegal closure"},
        {"(*", true, "Illegal closure"},
        {"(a)*", true, "Illegal closure"},
        {"\\<*", true, "Illegal closure"},
        {"a\\>*", true, "Illegal closure"},
        {"(a)\\1*", true, "Illegal closure"},
        {"*", true, "Empty closure"},
        {"+", true, "Empty closure"},
    };
    for (const Case& c : cases) {
        const char* message = Compile(c.pattern, c.caseSensitive);
        if (c.message == nullptr) {
            EXPECT_EQ(message, nullptr) << c.pattern << ": " << (message ? message : "");
            EXPECT_TRUE(re.IsCompiled()) << c.pattern;
        } else {
            EXPECT_STREQ(message, c.message) << c.pattern;
        }
    }
}

TEST_F(RegExpTest, ProgramsFollowTheLayout) {
    struct Case {
        const char* pattern;
        bool plainParentheses;
        Bytes program;
    };
    // A closure holds a copy of its item and ends with its own kOpEnd, which is why "a*" finishes
    // with two of them. "a+" is the item once and then the closure over it, so at least one "a" is
    // required. A second star adds nothing: "a**" gives the same bytes as "a*". A backslash that
    // ends the pattern stands for itself.
    const Case cases[] = {
        {"a", true, {kOpChr, 'a', kOpEnd}},
        {".", true, {kOpAny, kOpEnd}},
        {"^a$", true, {kOpBol, kOpChr, 'a', kOpEol, kOpEnd}},
        {"a^$b", true, {kOpChr, 'a', kOpChr, '^', kOpChr, '$', kOpChr, 'b', kOpEnd}},
        {"a*", true, {kOpClo, kOpChr, 'a', kOpEnd, kOpEnd}},
        {"a**", true, {kOpClo, kOpChr, 'a', kOpEnd, kOpEnd}},
        {"a+", true, {kOpChr, 'a', kOpClo, kOpChr, 'a', kOpEnd, kOpEnd}},
        {"(a)\\1", true, {kOpBot, 1, kOpChr, 'a', kOpEot, 1, kOpRef, 1, kOpEnd}},
        {"\\(a\\)", false, {kOpBot, 1, kOpChr, 'a', kOpEot, 1, kOpEnd}},
        {"\\(a\\)", true, {kOpChr, '(', kOpChr, 'a', kOpChr, ')', kOpEnd}},
        {"(a)", false, {kOpChr, '(', kOpChr, 'a', kOpChr, ')', kOpEnd}},
        {"\\<a\\>", true, {kOpBow, kOpChr, 'a', kOpEow, kOpEnd}},
        {"\\a\\b\\f\\n\\r\\t\\v\\.\\q",
         true,
         {kOpChr, 7, kOpChr, 8, kOpChr, 12, kOpChr, 10, kOpChr, 13, kOpChr, 9, kOpChr, 11, kOpChr,
          '.', kOpChr, 'q', kOpEnd}},
        {"a\\", true, {kOpChr, 'a', kOpChr, '\\', kOpEnd}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Compile(c.pattern, true, c.plainParentheses), nullptr) << c.pattern;
        // Each expected program includes its last kOpEnd, so equal prefixes also show that the
        // program stops there.
        EXPECT_EQ(ProgramPrefix(re, c.program.size()), c.program) << c.pattern;
    }
}

// Character c is bit c % 8 of byte c / 8 in the set that follows the opcode. 'A' is 65, so 65 / 8
// gives byte 8 and the remainder 1 gives mask 2.
TEST_F(RegExpTest, AClassIsA256BitSet) {
    ASSERT_EQ(Compile("[AH]"), nullptr);
    Bytes expected(1 + CRegExp::kSetSize + 1, 0);
    expected[0] = kOpCcl;
    expected[1 + 'A' / 8] = 1 << ('A' % 8);   // byte 8, mask 2
    expected[1 + 'H' / 8] |= 1 << ('H' % 8);  // byte 9, mask 1
    expected.back() = kOpEnd;
    EXPECT_EQ(ProgramPrefix(re, expected.size()), expected);

    ASSERT_EQ(Compile("[^A]"), nullptr);
    for (std::size_t i = 0; i < CRegExp::kSetSize; ++i) {
        // Negation flips the whole set: byte 8 loses only mask 2, and 0xFF - 2 = 0xFD. Byte 0 is
        // full as well, so "[^A]" accepts a zero character.
        EXPECT_EQ(re.Program()[1 + i], i == 8 ? 0xFD : 0xFF) << i;
    }
}

TEST_F(RegExpTest, WithoutCaseSensitivityEveryCharacterIsAClass) {
    // Even the digit, which has no other case, takes the 33 bytes of a class. The second item
    // therefore starts at 33 and the end stands at 66.
    ASSERT_EQ(Compile("a1", false), nullptr);
    const auto program = re.Program();
    ASSERT_EQ(program[0], kOpCcl);
    EXPECT_EQ(program[1 + 'a' / 8], 1 << ('a' % 8));
    EXPECT_EQ(program[1 + 'A' / 8], 1 << ('A' % 8));
    ASSERT_EQ(program[33], kOpCcl);
    EXPECT_EQ(program[33 + 1 + '1' / 8], 1 << ('1' % 8));
    EXPECT_EQ(program[66], kOpEnd);
}

// The program holds 2048 bytes; a pattern character starts only while at most 2006 are in use.
TEST_F(RegExpTest, TheProgramLimitHoldsAtItsEdges) {
    EXPECT_EQ(Compile(Repeat("a", 1003)), nullptr);  // 2006 bytes before the end
    EXPECT_EQ(Compile(Repeat("a", 1004)), nullptr);  // the last character starts at 2006
    // The 1005th letter would start after 1004 * 2 = 2008 bytes, which is over 2006.
    EXPECT_STREQ(Compile(Repeat("a", 1005)), "Pattern too long");

    // The largest step from 2006 bytes on: "+" after a class adds 35 bytes.
    std::string longest = ".";
    // One byte for ".", 986 * 2 = 1972 for the letters and 33 for the class make 2006. The "+"
    // then adds an opcode, a 33-byte copy of the class and an end, so the program's own end lands
    // on 2041, still inside the 2048 bytes.
    longest += Repeat("b", 986);
    longest += "[a]+";
    ASSERT_EQ(Compile(longest), nullptr);
    EXPECT_EQ(re.Program()[2006], kOpClo);
    EXPECT_EQ(re.Program()[2006 + 1 + 33], kOpEnd);  // the closure's end
    EXPECT_EQ(re.Program()[2006 + 35], kOpEnd);      // the program's end
    std::string text = "x";
    text += Repeat("b", 986);
    text += "aaa";
    EXPECT_EQ(Search(text), (Found{0, static_cast<int>(text.size())}));

    // A pattern far beyond the limit, of every kind of item, fails without running past it.
    for (std::string_view item : {"a", "[a]", "(a)", "\\<a\\>", "a+", ".*"}) {
        CRegExp other(&types);
        const std::string pattern = Repeat(item, 4000);
        // Plain parentheses are off, so "(a)" is three ordinary characters here. As a real group
        // it would fail at the tenth pair, with another message, long before the program is full.
        const char* message =
            other.Compile(pattern.data(), static_cast<int>(pattern.size()), false, false);
        EXPECT_STREQ(message, "Pattern too long") << item;
    }
}

TEST_F(RegExpTest, NineGroupsAndTheirReferences) {
    // Each reference consumes the one letter its group matched, so nine letters and their mirror
    // image make 18. Group n covers the single position n - 1.
    ASSERT_EQ(Compile("(a)(b)(c)(d)(e)(f)(g)(h)(i)\\9\\8\\7\\6\\5\\4\\3\\2\\1"), nullptr);
    EXPECT_EQ(Search("abcdefghiihgfedcba"), (Found{0, 18}));
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(re.GroupStart(n), n - 1);
        EXPECT_EQ(re.GroupEnd(n), n);
    }
    // A reference to a group that is open but not the innermost one is allowed.
    EXPECT_EQ(Compile("(a(b\\1))"), nullptr);
}

TEST_F(RegExpTest, AnEmptyPatternKeepsThePreviousProgram) {
    // A null pattern and a zero length each ask for the previous program on their own, and with
    // none compiled yet both report an error.
    EXPECT_STREQ(re.Compile(nullptr, 3, true, true), "No previous regular expression");
    EXPECT_STREQ(re.Compile("a", 0, true, true), "No previous regular expression");

    ASSERT_EQ(Compile("b+"), nullptr);
    EXPECT_EQ(re.Compile(nullptr, 0, true, true), nullptr);
    // With a length of 0 the pointer is not what counts: "zz" is ignored and "b+" stays in force,
    // as the search below shows.
    EXPECT_EQ(re.Compile("zz", 0, true, true), nullptr);
    EXPECT_TRUE(re.IsCompiled());
    EXPECT_EQ(Search("abb"), (Found{1, 2}));

    // After a failure there is no previous program any more.
    EXPECT_STREQ(Compile("(b"), "Unmatched (");
    EXPECT_EQ(Search("abb"), kNoMatch);
    EXPECT_STREQ(re.Compile(nullptr, 0, true, true), "No previous regular expression");
}

TEST_F(RegExpTest, ANegativeLengthCompilesTheEmptyProgram) {
    ASSERT_EQ(Compile("a"), nullptr);
    // Unlike 0, a negative length does not keep the previous program. It replaces it with one that
    // is only an end marker, which counts as compiled but finds nothing, not even an empty match.
    EXPECT_EQ(re.Compile("a", -1, true, true), nullptr);
    EXPECT_TRUE(re.IsCompiled());
    EXPECT_EQ(re.Program()[0], kOpEnd);
    EXPECT_EQ(Search("a"), kNoMatch);
}

TEST_F(RegExpTest, OnlyTheGivenLengthOfThePatternCounts) {
    const char pattern[] = "ab$c";
    ASSERT_EQ(re.Compile(pattern, 2, true, true), nullptr);
    EXPECT_EQ(ProgramPrefix(re, 5), (Bytes{kOpChr, 'a', kOpChr, 'b', kOpEnd}));
    // "$" that ends the given length is the end of the text, whatever follows in memory.
    ASSERT_EQ(re.Compile(pattern, 3, true, true), nullptr);
    EXPECT_EQ(ProgramPrefix(re, 6), (Bytes{kOpChr, 'a', kOpChr, 'b', kOpEol, kOpEnd}));
    // A zero byte inside the pattern is a character of its own; "$" before it is the end.
    const char withZero[] = {'a', '$', '\0', 'b'};
    // "$" counts as the end when the next byte is zero, even though the length says more follows.
    // The bytes after it are still compiled, as ordinary characters.
    ASSERT_EQ(re.Compile(withZero, 4, true, true), nullptr);
    EXPECT_EQ(ProgramPrefix(re, 7), (Bytes{kOpChr, 'a', kOpEol, kOpChr, 0, kOpChr, 'b'}));
}

TEST_F(RegExpTest, TheClassBufferIsEmptyAfterAFailedClass) {
    EXPECT_STREQ(Compile("[xyz"), "Missing ]");
    // This must reuse the object whose class has just failed: if the bits of x, y and z were left
    // over, "[a]" would accept them too.
    ASSERT_EQ(Compile("[a]"), nullptr);
    EXPECT_EQ(Search("x"), kNoMatch);
    EXPECT_EQ(Search("a"), (Found{0, 1}));
}

}  // namespace
