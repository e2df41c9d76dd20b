/*
 * Checks SplitText against a table, comparing whole vectors so that the number and order of pieces
 * count too.
 */
#include "toolchain/toolchain_record.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

// A separator at the end opens no further piece: "a|b|" gives two, and "||" gives two empty ones,
// one before each bar.
TEST(SplitText, KeepsEmptyPiecesButNotAnEmptyTail) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    const Case cases[] = {
        {"", "|", {}},
        {"abc", "|", {"abc"}},
        {"a|b", "|", {"a", "b"}},
        {"a|b|", "|", {"a", "b"}},
        {"|a||b", "|", {"", "a", "", "b"}},
        {"||", "|", {"", ""}},
        {"A|x|y|inc1?inc2|bin1?bin2|z*B|x|y||binB|z",
         "*",
         {"A|x|y|inc1?inc2|bin1?bin2|z", "B|x|y||binB|z"}},
        {"a<>b<>", "<>", {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitText(c.text, c.separator), c.pieces) << c.text;
    }
}

}  // namespace
