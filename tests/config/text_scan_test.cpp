/*
 * Checks a scanner that reads text by a scanf-like format into typed targets, with std::string for
 * text. It works from left to right, stops at the first part that does not fit and returns the
 * number of values stored, or -1 when the text ends before the first conversion. Targets after the
 * stop keep their values, and callers build their defaults on that. Where the C library leaves a
 * case undefined, such as numbers out of range, the results are fixed here.
 */
#include "config/text_scan.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(TextScan, ReadsRegionListsAndCommands) {
    int e1 = -5, f1 = -5, e2 = -5, f2 = -5;
    std::uint32_t s1 = 7, l1 = 7, s2 = 7, l2 = 7;
    EXPECT_EQ(ScanText("1,100,200,1#0,0x10,0X20,0", "%d,%x,%x,%d#%d,%x,%x,%d", &e1, &s1, &l1, &f1,
                       &e2, &s2, &l2, &f2),
              8);
    EXPECT_EQ(s1, 0x100u);
    EXPECT_EQ(l1, 0x200u);
    EXPECT_EQ(s2, 0x10u);
    EXPECT_EQ(l2, 0x20u);

    int on1 = 0, on2 = 0;
    std::string c1, c2;
    // "%[^>]" stops before the ">", which the format then matches as a literal. The "<" is not in
    // the format, so it stays in the text: "<echo one".
    EXPECT_EQ(ScanText("1,<echo one>#0,<two>", "%d,%[^>]>#%d,%[^>]>", &on1, &c1, &on2, &c2), 4);
    EXPECT_EQ(c1, "<echo one");
    EXPECT_EQ(c2, "<two");
    // The text ends after "#", so just the first number and the first command count, which makes
    // 2.
    EXPECT_EQ(ScanText("1,<echo one>#", "%d,%[^>]>#%d,%[^>]>", &on1, &c1, &on2, &c2), -1 + 3);
}

TEST(TextScan, ShortAndMalformedInputKeepsTheRemainingTargets) {
    int a = 11, b = 22;
    // Nothing but blanks before the first number is the end of the text, -1. A character that is
    // no digit, as in "x", is a mismatch, 0.
    EXPECT_EQ(ScanText("", "%d,%d", &a, &b), -1);
    EXPECT_EQ(ScanText("   ", "%d,%d", &a, &b), -1);
    EXPECT_EQ(ScanText("x", "%d,%d", &a, &b), 0);
    EXPECT_EQ(ScanText("5", "%d,%d", &a, &b), 1);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 22);
    EXPECT_EQ(ScanText("6;7", "%d,%d", &a, &b), 1);
    EXPECT_EQ(ScanText("8,", "%d,%d", &a, &b), 1);
    // A lone sign is no number: 9 is stored and b keeps its 22.
    EXPECT_EQ(ScanText("9,-", "%d,%d", &a, &b), 1);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 22);
    std::string s = "keep";
    EXPECT_EQ(ScanText("<>", "<%[^>]>", &s), 0);  // an empty run is no conversion
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(ScanText("(abc", "(%[^)])", &s), 1);  // the closing bracket is simply missing
    EXPECT_EQ(s, "abc");
}

TEST(TextScan, HugeNumbersSaturate) {
    int value = 0;
    std::uint32_t address = 0;
    EXPECT_EQ(ScanText("99999999999999999999999", "%d", &value), 1);
    // Out-of-range values stop at the limits of the target's type, and the digits are still
    // consumed and counted as one conversion.
    EXPECT_EQ(value, 2147483647);
    EXPECT_EQ(ScanText("-99999999999", "%d", &value), 1);
    EXPECT_EQ(value, -2147483647 - 1);
    EXPECT_EQ(ScanText("fffffffffffff", "%x", &address), 1);
    EXPECT_EQ(address, 0xFFFFFFFFu);
    // TextToInt takes the leading number and ignores what follows, skips leading blanks, and gives
    // 0 when there is no number.
    EXPECT_EQ(TextToInt("12abc"), 12);
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToInt("  -3"), -3);
}

TEST(TextScan, WidthsBoundTheText) {
    std::string kind, path;
    int index = 0;
    EXPECT_EQ(ScanText("(RDI 3),<c:\\d.dll>", "(%[^ ] %d),<%[^>]>", &kind, &index, &path), 3);
    EXPECT_EQ(kind, "RDI");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(path, "c:\\d.dll");
    // The width limits what is stored, not what may be passed in: 259 of the 5000 characters are
    // taken.
    EXPECT_EQ(ScanText(std::string(5000, 'a'), "%259s", &path), 1);
    EXPECT_EQ(path.size(), 259u);
    int first = 0, last = 0;
    // "%i" takes the base from the prefix: 0x10 is 16, 010 is octal and gives 8, and a plain 9 is
    // decimal.
    EXPECT_EQ(ScanText("0x10-0x1f", "%i-%i", &first, &last), 2);
    EXPECT_EQ(first, 16);
    EXPECT_EQ(last, 31);
    EXPECT_EQ(ScanText("010-9", "%i-%i", &first, &last), 2);
    EXPECT_EQ(first, 8);
    double clock = 0;
    EXPECT_EQ(ScanText("12.5", "%lf", &clock), 1);
    EXPECT_DOUBLE_EQ(clock, 12.5);
}

TEST(TextScan, RealNumbersAreReadWholeHoweverLong) {
    struct Case {
        std::string text;
        int read;
        double value;
        int next;
    };
    // The digits run far past what a small number buffer would hold. If a number were cut, its
    // remaining digits would stand where the format wants the comma, and the count would be 1 with
    // next left at -1.
    const Case cases[] = {
        {std::string(400, '0') + "1,7", 2, 1.0, 7},
        {std::string(450, '0') + "2.5,7", 2, 2.5, 7},
        {"3." + std::string(600, '0') + ",7", 2, 3.0, 7},
        {"  " + std::string(1000, '0') + "4,7", 2, 4.0, 7},
    };
    for (const Case& c : cases) {
        double value = -1;
        int next = -1;
        EXPECT_EQ(ScanText(c.text, "%lf,%d", &value, &next), c.read) << c.text.size();
        EXPECT_DOUBLE_EQ(value, c.value) << c.text.size();
        EXPECT_EQ(next, c.next) << c.text.size();
    }
}

#if !defined(_WIN32)
// Against the C library for inputs where its behaviour is defined.
TEST(TextScan, AgreesWithTheCLibrary) {
    const char* formats[] = {"%d,%x,%x,%d#%d,%x,%x,%d", "%d,%d,%d,%d,%d,%d", "%d %d", "%x-%x"};
    const char* inputs[] = {"",        "1",         "1,2,3,4#5,6,7,8",
                            "1,,2",    " 1, 2",     "-1,0x,3",
                            "1#2",     "+5,-6",     "a,b",
                            "12 34",   "0x1f-0x2g", "7,8,9,10,11,12,13",
                            "1, 2 ,3", "0-ff"};
    for (const char* format : formats) {
        for (const char* input : inputs) {
            // Both arrays start at zero, so a field that neither side reached compares equal, and
            // one that a single side wrote shows up unless it wrote zero. Formats with fewer than
            // eight conversions ignore the surplus pointers.
            int ours[8] = {}, theirs[8] = {};
            std::uint32_t* u = reinterpret_cast<std::uint32_t*>(ours);
            (void)u;
            int n1 = std::sscanf(input, format, &theirs[0], &theirs[1], &theirs[2], &theirs[3],
                                 &theirs[4], &theirs[5], &theirs[6], &theirs[7]);
            int n2 = ScanText(input, format, &ours[0], &ours[1], &ours[2], &ours[3], &ours[4],
                              &ours[5], &ours[6], &ours[7]);
            EXPECT_EQ(n1, n2) << format << " on '" << input << "'";
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(ours[i], theirs[i]) << format << " on '" << input << "' field " << i;
            }
        }
    }
}
#endif

}  // namespace
